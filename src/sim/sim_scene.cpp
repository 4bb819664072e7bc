#include "sim/sim_scene.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int VALUES_AT = 4; // where the values start in a payload of type 90 or 91

struct Answer {
    std::uint8_t p[FRAME_PAYLOAD_MAX];
    int n = 0;
};

// True when a request's payload has the length and the numbers its type
// asks for; an answer of type 90 must fit a frame.
bool well_formed(std::uint8_t type, const std::uint8_t* p, int len) {
    if (len < 1 || p[0] < 1 || p[0] > SIM_SCENES) return false;
    switch (type) {
    case SCENE_MSG_READ_VALUES:
        return len == VALUES_AT && VALUES_AT + 2 * p[1] <= FRAME_PAYLOAD_MAX;
    case SCENE_MSG_WRITE_VALUES:
        return len >= VALUES_AT && len == VALUES_AT + 2 * p[1];
    case SCENE_MSG_READ_TEXT:
        return len == 2 && p[1] < SCENE_TEXT_COUNT;
    case SCENE_MSG_WRITE_TEXT:
        return len >= 2 && p[1] < SCENE_TEXT_COUNT;
    case SCENE_MSG_READ_NAME:
    case SCENE_MSG_COMMIT:
        return len == 1;
    default: // a call, a save, a name: the scene is all it needs
        return true;
    }
}

void call_scene(SimMixer& m, int scene, const SimOut& out) {
    static std::uint16_t ids[PARAM_COUNT], values[PARAM_COUNT];
    int changed = 0;
    SceneImage& slot = m.scenes[scene];
    slot.values[ID_SCENE_NUMBER] = static_cast<std::uint16_t>(scene);
    for (int id = 0; id < PARAM_COUNT; ++id) {
        if (m.values[id] == slot.values[id] || param_is_analyser(static_cast<unsigned>(id)))
            continue;
        m.values[id] = slot.values[id];
        ids[changed] = static_cast<std::uint16_t>(id);
        values[changed++] = m.values[id];
    }
    if (out.others) sim_send_changes(ids, values, changed, out.others, out.user);
}

// The connection's copy of the slot, begun afresh when it held another
// scene or none.
SceneImage& staged(SimMixer& m, SimView& v, int scene) {
    if (!v.stage) v.stage = std::make_unique<SimSceneStage>();
    if (v.stage->scene != scene) {
        v.stage->slot = m.scenes[scene];
        v.stage->scene = scene;
    }
    return v.stage->slot;
}

// The staged slot replaces the slot, if it is the one staged; the stage is
// then spent, so that a repeated commit changes nothing.
void commit(SimMixer& m, SimView& v, int scene) {
    if (!v.stage || v.stage->scene != scene) return;
    m.scenes[scene] = v.stage->slot;
    m.scenes[scene].values[ID_SCENE_NUMBER] = static_cast<std::uint16_t>(scene);
    v.stage->scene = 0;
}

int put_text(std::uint8_t* at, const char* text) {
    const std::size_t n = std::strlen(text);
    std::memcpy(at, text, n);
    return static_cast<int>(n);
}

// Answers a request the slot's content answers, whether or not the
// request is acted on.
void read_slot(const SceneImage& slot, std::uint8_t type, const std::uint8_t* p, Answer& a) {
    switch (type) {
    case SCENE_MSG_READ_VALUES: {
        const unsigned start = be16_at(p + 2);
        std::memcpy(a.p, p, VALUES_AT);
        for (unsigned k = 0; k < p[1]; ++k)
            be16_put(a.p + VALUES_AT + 2 * k, param_valid(start + k) ? slot.values[start + k] : 0);
        a.n = VALUES_AT + 2 * p[1];
        break;
    }
    case SCENE_MSG_READ_TEXT:
        a.p[1] = p[1];
        a.n = 2 + put_text(a.p + 2, slot.texts[p[1]]);
        break;
    case SCENE_MSG_READ_NAME:
        a.n = 1 + put_text(a.p + 1, slot.name);
        break;
    }
}

// Stages an import write, or commits, for a surface that has a view.
void write_stage(SimMixer& m, SimView& v, std::uint8_t type, const std::uint8_t* p, int len) {
    const int scene = p[0];
    switch (type) {
    case SCENE_MSG_WRITE_VALUES: {
        SceneImage& slot = staged(m, v, scene);
        const unsigned start = be16_at(p + 2);
        for (unsigned k = 0; k < p[1]; ++k)
            if (param_valid(start + k)) slot.values[start + k] = be16_at(p + VALUES_AT + 2 * k);
        break;
    }
    case SCENE_MSG_WRITE_TEXT:
        sim_store_name(staged(m, v, scene).texts[p[1]], reinterpret_cast<const char*>(p + 2),
                       len - 2);
        break;
    case SCENE_MSG_WRITE_NAME:
        sim_store_name(staged(m, v, scene).name, reinterpret_cast<const char*>(p + 1), len - 1);
        break;
    case SCENE_MSG_COMMIT:
        commit(m, v, scene);
        break;
    }
}

// Acts on a well-formed request when act is set and builds its answer.
// False when it has none: an import from a surface without a view.
bool serve(SimMixer& m, const std::uint8_t* frame, int n, bool act, const SimOut& out, Answer& a) {
    const std::uint8_t type = frame[2];
    const std::uint8_t* p = frame + 3;
    const int scene = p[0];
    a.p[0] = p[0];
    a.n = 1;
    switch (type) {
    case MSG_SCENE_CALL:
        if (act) call_scene(m, scene, out);
        return true;
    case MSG_SCENE_SAVE:
        if (act) std::memcpy(m.scenes[scene].values, m.values, sizeof m.values);
        a.n = 0; // the answer names no scene
        return true;
    case SCENE_MSG_READ_VALUES:
    case SCENE_MSG_READ_TEXT:
    case SCENE_MSG_READ_NAME:
        read_slot(m.scenes[scene], type, p, a);
        return true;
    }
    if (!out.view) return false;
    if (act) write_stage(m, *out.view, type, p, n - 5);
    if (type == SCENE_MSG_WRITE_VALUES) {
        a.p[1] = 0;
        std::memcpy(a.p + 2, p + 2, 2);
        a.n = 4;
    } else if (type == SCENE_MSG_WRITE_TEXT) {
        a.p[1] = p[1];
        a.n = 2;
    }
    return true;
}

void send_answer(const SimMixer& m, const SimOut& out, std::uint8_t type, const Answer& a) {
    std::uint8_t f[FRAME_MAX];
    const int len = frame_build(f, sizeof f, type, a.p, a.n);
    if (len == 0) return;
    const int late = m.scene_faults.late_ms;
    if (late > 0 && out.later)
        out.later(out.user, f, len, late);
    else if (out.reply)
        out.reply(out.user, f, len);
}

} // namespace

void sim_scene_handle(SimMixer& m, const std::uint8_t* frame, int n, const SimOut& out) {
    if (!well_formed(frame[2], frame + 3, n - 5)) return;
    SimRepeat* repeat = out.view ? &out.view->repeat : nullptr;
    const SimSceneVerdict verdict = sim_fault_verdict(m.scene_faults, repeat, frame, n);
    if (verdict == SIM_SCENE_IGNORE) return;
    Answer a;
    if (!serve(m, frame, n, verdict == SIM_SCENE_ANSWER, out, a)) return;
    if (verdict == SIM_SCENE_MISLEAD) {
        a.p[0] = static_cast<std::uint8_t>(sim_fault_other_scene(frame[3]));
        a.n = std::max(a.n, 1); // a save's answer names one too
    }
    send_answer(m, out, frame[2], a);
}
