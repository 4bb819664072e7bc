/*
 * Answers each frame a surface sends to the simulated mixer. sim_handle_frame switches on the
 * frame type and passes values, requests, names, text commands, panel output, meters, scenes and
 * media to their handlers, which build frames and send them to the sender or to every other
 * surface through SimOut. Written pairs pass through the write faults, the reset check, the
 * sender's view and effect recall before they are stored and told as changes. sim_mixer_init must
 * run first; it keeps only the address of the options, so they must outlive the mixer.
 */
#include "sim/sim_mixer.h"

#include "core/channels/meter_levels.h"
#include "core/params/preset.h"
#include "core/protocol/text_command.h"
#include "core/util/utf8.h"
#include "sim/sim_comp_meter.h"
#include "sim/sim_effect_recall.h"
#include "sim/sim_keys.h"
#include "sim/sim_media.h"
#include "sim/sim_reset.h"
#include "sim/sim_scene.h"
#include "sim/sim_wlan.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Nothing is sent when frame_build gives no positive length or the chosen function is unset.
void send(const SimOut& out, bool reply, std::uint8_t type, const std::uint8_t* payload, int n) {
    std::uint8_t f[FRAME_MAX];
    const int len = frame_build(f, sizeof f, type, payload, n);
    auto fn = reply ? out.reply : out.others;
    if (len > 0 && fn) fn(out.user, f, len);
}

// Text longer than a payload is cut at FRAME_PAYLOAD_MAX bytes with no regard for lines or
// characters, and it always goes to the sender.
void send_text(const SimOut& out, std::uint8_t type, const std::string& text) {
    send(out, true, type, reinterpret_cast<const std::uint8_t*>(text.data()),
         static_cast<int>(std::min<std::size_t>(text.size(), FRAME_PAYLOAD_MAX)));
}

// A scene number or channel index followed by the name and its NUL.
int named_payload(std::uint8_t* p, int index, const char* name) {
    // 'Kick' at index 3 gives 6 bytes: 3, the four letters, and the NUL. p must hold the name's
    // length plus 2.
    p[0] = static_cast<std::uint8_t>(index);
    const int len = static_cast<int>(std::strlen(name));
    std::memcpy(p + 1, name, static_cast<std::size_t>(len) + 1);
    return len + 2;
}

void send_named(const SimOut& out, std::uint8_t type, int index, const char* name) {
    std::uint8_t p[34];
    send(out, true, type, p, named_payload(p, index, name));
}

// Stores pairs and tells the other surfaces, except for the words the
// writer keeps for itself. An effect button recalls its effect memory record
// in the order of the pairs; every surface then hears what it recalled.
void store_and_tell(SimMixer& m, const std::uint8_t* pairs, int count, const SimOut& out) {
    // kept never exceeds count, so the pairs passed in must fit these arrays.
    std::uint16_t ids[FRAME_PAIRS_MAX + 3], values[FRAME_PAIRS_MAX + 3];
    int kept = 0;
    SimEffectChannels recalled = 0;
    for (int k = 0; k < count; ++k) {
        const unsigned id = be16_at(pairs + 4 * k);
        const std::uint16_t value = be16_at(pairs + 4 * k + 2);
        if (!param_valid(id)) continue;
        ++m.writes;
        // Words the view holds go only into the sender's view and are never stored in values or
        // told to others; writing the claim word also runs the media claim.
        if (out.view && sim_view_holds(id)) {
            out.view->values[id - SIM_VIEW_FIRST] = value;
            if (id == SIM_MEDIA_CLAIM) sim_media_claim(m, *out.view, out);
            continue;
        }
        m.values[id] = value;
        ids[kept] = static_cast<std::uint16_t>(id);
        values[kept++] = value;
        // Each channel whose recall succeeds sets its bit, so two writes to one button in a frame
        // recall twice but are told once.
        const int effect = sim_effect_button_channel(id);
        if (effect >= 0 && sim_effect_recall(m, static_cast<unsigned>(effect), value))
            recalled |= 1u << effect;
    }
    // Others hear every kept pair first and then the recalled effects, so a recall is told after
    // the button write that caused it.
    if (out.others && kept > 0) sim_send_changes(ids, values, kept, out.others, out.user);
    if (recalled) sim_effect_tell(m, recalled, out);
}

// Written pairs: each kept as the mixer can hold it, the kept pairs
// acknowledged (but those whose acknowledgement is withheld), then stored.
// The reset word starts a factory reset.
void take_values(SimMixer& m, const std::uint8_t* pairs, int count, std::uint32_t now,
                 const SimOut& out) {
    // Pairs beyond what one frame holds are ignored, so the acknowledgement always fits one frame.
    constexpr int MOST = FRAME_PAYLOAD_MAX / 4; // pairs a frame can hold
    std::uint8_t kept[4 * MOST], ack[4 * MOST];
    count = std::min(count, MOST);
    int acked = 0;
    for (int k = 0; k < count; ++k) {
        const unsigned id = be16_at(pairs + 4 * k);
        be16_put(kept + 4 * k, static_cast<std::uint16_t>(id));
        // The write faults may change the value (clamping); the kept value, not the written one,
        // is acknowledged, checked for a reset and stored.
        const std::uint16_t value = sim_writes_kept(m.write_faults, id, be16_at(pairs + 4 * k + 2));
        be16_put(kept + 4 * k + 2, value);
        sim_reset_written(m, id, value, now);
        // A pair whose acknowledgement is withheld is still stored and told below.
        if (!sim_writes_acknowledged(m.write_faults, id)) continue;
        std::memcpy(ack + 4 * acked++, kept + 4 * k, 4);
    }
    // The sender's acknowledgement goes out before other surfaces hear of the change.
    if (acked > 0) send(out, true, MSG_VALUES, ack, 4 * acked);
    store_and_tell(m, kept, count, out);
}

void answer_requests(const SimMixer& m, const std::uint8_t* ids, int count, std::uint32_t now,
                     const SimOut& out) {
    std::uint8_t p[4 * FRAME_PAIRS_MAX];
    int n = 0;
    for (int k = 0; k < count; ++k) {
        const unsigned id = be16_at(ids + 2 * k);
        be16_put(p + 4 * n, id);
        be16_put(p + 4 * n + 2, sim_value(m, out.view, id, now));
        // Answers go out in frames of at most FRAME_PAIRS_MAX pairs: with 60 a frame, 130
        // identifiers give frames of 60, 60 and 10. A count of 0 sends nothing.
        if (++n == FRAME_PAIRS_MAX || k == count - 1) {
            send(out, true, MSG_REQUEST, p, 4 * n);
            n = 0;
        }
    }
}

std::string key_value(const SimMixer& m, const std::string& key) {
    // The scene key lock is a flag of its own, not a stored key; an unknown key reads as empty.
    if (key == "SCENEKEYLOCK") return m.scene_key_lock ? "ON" : "OFF";
    const auto it = m.keys.find(key);
    return it == m.keys.end() ? "" : it->second;
}

void text_query(SimMixer& m, const char* text, int n, const SimOut& out) {
    TextCommandReader r = text_reader(text, n);
    char key[64], value[64];
    std::string reply;
    // One line for each key asked: CMD echoes its value, secret keys answer empty, and the whole
    // reply goes back in one frame.
    while (text_next_pair(r, key, sizeof key, value, sizeof value)) {
        const std::string k = key;
        if (k == "CMD") {
            reply += "CMD=" + std::string(value) + "\n";
        } else if (sim_keys_secret(k)) {
            reply += k + "=\n"; // never read back
        } else {
            reply += k + "=" + key_value(m, k) + "\n";
        }
    }
    send_text(out, MSG_TEXT_QUERY, reply);
}

void set_lock(SimMixer& m, bool on, const SimOut& out) {
    // The sender and every other surface both hear the new lock as a change.
    m.values[ID_SURFACE_LOCK] = on ? 1 : 0;
    std::uint8_t p[4];
    be16_put(p, ID_SURFACE_LOCK);
    be16_put(p + 2, m.values[ID_SURFACE_LOCK]);
    send(out, true, MSG_CHANGES, p, 4);
    send(out, false, MSG_CHANGES, p, 4);
}

void text_set(SimMixer& m, const char* text, int n, const SimOut& out) {
    const TextCommandReader r = text_reader(text, n);
    char cmd[64], a[64], b[64];
    // A CMD key makes the frame a command; without one, every pair is a key to store.
    if (text_find_value(r, "CMD", cmd, sizeof cmd)) {
        const std::string c = cmd;
        std::string result = "OK";
        if (c == "CHGPWD") {
            text_find_value(r, "PWD", a, sizeof a);
            text_find_value(r, "NEWPWD", b, sizeof b);
            // The password changes only when the old one matches and the new one is not empty.
            if (m.password == a && b[0])
                m.password = b;
            else
                result = "FAIL";
        } else if (c == "CHGLOCK") {
            text_find_value(r, "PWD", a, sizeof a);
            text_find_value(r, "LOCK", b, sizeof b);
            // With the right password, any LOCK value but ON unlocks.
            if (m.password == a)
                set_lock(m, std::strcmp(b, "ON") == 0, out);
            else
                result = "FAIL";
        } else if (c == "FORCELOCK") {
            // With ignore_forcelock set, the answer is still RESULT=OK but nothing locks.
            if (!m.ignore_forcelock) set_lock(m, true, out);
        } else if (c == "SCENEKEYLOCK") {
            text_find_value(r, "SCENEKEYLOCK", a, sizeof a);
            m.scene_key_lock = std::strcmp(a, "ON") == 0;
            // Any value but ON turns the lock off; the answer gives the new state in place of a
            // RESULT line.
            send_text(out, MSG_TEXT_SET,
                      std::string("CMD=SCENEKEYLOCK\nSCENEKEYLOCK=") +
                          (m.scene_key_lock ? "ON" : "OFF"));
            return;
        }
        send_text(out, MSG_TEXT_SET, "CMD=" + c + "\nRESULT=" + result);
        return;
    }
    TextCommandReader walk = r;
    std::string reply;
    while (text_next_pair(walk, a, sizeof a, b, sizeof b)) {
        m.keys[a] = b;
        // Each stored key is echoed, a secret one with an empty value.
        reply += std::string(a) + "=" + (sim_keys_secret(a) ? "" : b) + "\n";
    }
    // The station state is worked out after every key is stored, from the keys and the scan list.
    sim_keys_station(m.keys, m.wlan);
    send_text(out, MSG_TEXT_SET, reply);
}

} // namespace

void sim_store_name(char* dst, const char* src, int n) {
    int len = 0;
    while (len < n && src[len])
        ++len;
    // Counts bytes up to n or the first NUL, then shortens the count so no UTF-8 character is
    // split; dst must hold SCENE_TEXT_SIZE bytes.
    len = utf8_fit(src, len, SCENE_TEXT_SIZE - 1);
    std::memcpy(dst, src, static_cast<std::size_t>(len));
    dst[len] = 0;
}

void sim_mixer_init(SimMixer& m, const SimOptions& o) {
    m.options = &o;
    preset_build(m.values);
    // Slots 1 to SIM_SCENES each start as the preset with their own scene number, empty texts and
    // the name SceneN; slot 0 is not filled here.
    for (int s = 1; s <= SIM_SCENES; ++s) {
        SceneImage& slot = m.scenes[s];
        std::memcpy(slot.values, m.values, sizeof m.values);
        slot.values[ID_SCENE_NUMBER] = static_cast<std::uint16_t>(s);
        std::memset(slot.texts, 0, sizeof slot.texts);
        std::snprintf(slot.name, sizeof slot.name, "Scene%d", s);
    }
    if (o.locked) m.values[ID_SURFACE_LOCK] = 1; // the scenes hold none
    // preset is copied after the lock is set, so a mixer started locked does not count the lock as
    // changed in sim_changed_count.
    std::memcpy(m.preset, m.values, sizeof m.values);
    m.scene_faults = o.scene_faults;
    m.write_faults = o.write_faults;
    sim_panel_init(m.panel, o.panel_drop_echo);
    for (auto& name : m.channel_names)
        name[0] = 0;
    m.password = o.password;
    m.keys = sim_keys_at_start(o);
    m.wlan = o.wlan;
    m.reset.fault = o.reset_fault;
    m.ignore_forcelock = o.ignore_forcelock;
}

std::uint16_t sim_value(const SimMixer& m, const SimView* view, unsigned id, std::uint32_t now_ms) {
    if (!param_valid(id)) return 0;
    // Per-surface words come from the view when one is given; without one they fall through to the
    // shared values.
    if (view && sim_view_holds(id)) return view->values[id - SIM_VIEW_FIRST];
    if (!param_is_analyser(id)) return m.values[id];
    if (id == METER_COMP_ID) return sim_comp_meter(m, now_ms);
    // Two signed-dB meter bytes per word, each a triangle between -60 and
    // +6 dB with its own phase.
    auto level = [&](unsigned phase) {
        // t steps once every 20 ms through 0 to 131, and db rises from -60 at t = 0 to +6 at t =
        // 66, then falls. At now 0 with phase 1, t = 37 and db = -23. Phase differs by id and by
        // byte, so the two bytes and neighbouring meters do not move together.
        const unsigned t = (now_ms / 20 + phase * 37) % 132;
        const int db = -60 + static_cast<int>(t < 66 ? t : 132 - t);
        return static_cast<std::uint8_t>(static_cast<std::int8_t>(db));
    };
    return static_cast<std::uint16_t>(level(2 * id + 1) << 8 | level(2 * id));
}

void sim_send_changes(const std::uint16_t* ids, const std::uint16_t* values, int count,
                      SimSendFn send_fn, void* user) {
    std::uint8_t p[4 * FRAME_PAIRS_MAX], f[FRAME_MAX];
    // send_fn must be set here; a count of 0 sends nothing.
    for (int at = 0; at < count; at += FRAME_PAIRS_MAX) {
        const int n = std::min(FRAME_PAIRS_MAX, count - at);
        for (int k = 0; k < n; ++k) {
            be16_put(p + 4 * k, ids[at + k]);
            be16_put(p + 4 * k + 2, values[at + k]);
        }
        send_fn(user, f, frame_build(f, sizeof f, MSG_CHANGES, p, 4 * n));
    }
}

void sim_set_value(SimMixer& m, ParamId id, std::uint16_t value, SimSendFn send_fn, void* user) {
    m.values[id] = value;
    if (send_fn) sim_send_changes(&id, &value, 1, send_fn, user);
}

const char* sim_set_channel_name(SimMixer& m, int index, const char* text, int n, SimSendFn send_fn,
                                 void* user) {
    // The frame carries the stored, possibly shortened, text, and that same text is returned.
    sim_store_name(m.channel_names[index], text, n);
    std::uint8_t p[34], f[FRAME_MAX];
    const int len = named_payload(p, index, m.channel_names[index]);
    if (send_fn) send_fn(user, f, frame_build(f, sizeof f, MSG_CHANNEL_NAME, p, len));
    return m.channel_names[index];
}

int sim_changed_count(const SimMixer& m) {
    int changed = 0;
    // Only the shared values are compared; words kept in surfaces' views are not counted.
    for (int id = 0; id < PARAM_COUNT; ++id)
        if (m.values[id] != m.preset[id]) ++changed;
    return changed;
}

void sim_handle_frame(SimMixer& m, const std::uint8_t* frame, int n, std::uint32_t now,
                      const SimOut& out) {
    // The frame is taken to have three bytes before the payload and two after, with the type in
    // byte 2, so n bytes carry n - 5 payload bytes.
    const std::uint8_t* p = frame + 3;
    const int len = n - 5; // payload bytes
    switch (frame[2]) {
    case MSG_HANDSHAKE: {
        // 0, the device code high byte then low, the device type, and 0; then the device name cut
        // to 31 bytes plus its NUL, at most 37 of the 40 bytes.
        std::uint8_t a[40] = {0, static_cast<std::uint8_t>(m.options->device_code >> 8),
                              static_cast<std::uint8_t>(m.options->device_code),
                              m.options->device_type, 0};
        const std::string name = key_value(m, "DEVNAME").substr(0, 31);
        std::memcpy(a + 5, name.c_str(), name.size() + 1);
        send(out, true, MSG_HANDSHAKE, a, 5 + static_cast<int>(name.size()) + 1);
        break;
    }
    case MSG_REQUEST:
        // Two bytes per identifier; an odd trailing byte is ignored.
        m.requests += len / 2;
        answer_requests(m, p, len / 2, now, out);
        break;
    case MSG_VALUES:
        take_values(m, p, len / 4, now, out);
        break;
    case MSG_SCENE_CALL:
    case MSG_SCENE_SAVE:
    case SCENE_MSG_READ_VALUES:
    case SCENE_MSG_WRITE_VALUES:
    case SCENE_MSG_COMMIT:
    case SCENE_MSG_READ_TEXT:
    case SCENE_MSG_WRITE_TEXT:
    case SCENE_MSG_READ_NAME:
    case SCENE_MSG_WRITE_NAME:
        sim_scene_handle(m, frame, n, out);
        break;
    case MSG_SCENE_NAME:
        // An empty payload or a scene number outside 1 to SIM_SCENES gets no answer.
        if (len >= 1 && p[0] >= 1 && p[0] <= SIM_SCENES)
            send_named(out, MSG_SCENE_NAME, p[0], m.scenes[p[0]].name);
        break;
    case MSG_SCENE_NAME_WRITE:
        if (len >= 1 && p[0] >= 1 && p[0] <= SIM_SCENES) {
            sim_store_name(m.scenes[p[0]].name, reinterpret_cast<const char*>(p + 1), len - 1);
            // The write is acknowledged with the scene number alone and is not told to other
            // surfaces.
            send(out, true, MSG_SCENE_NAME_WRITE, p, 1);
        }
        break;
    case MSG_CHANNEL_NAME:
        if (len >= 1 && p[0] < 64) send_named(out, MSG_CHANNEL_NAME, p[0], m.channel_names[p[0]]);
        break;
    case MSG_CHANNEL_NAME_WRITE:
        if (len >= 1 && p[0] < 64) {
            // The sender gets its acknowledgement before other surfaces hear the new name.
            send(out, true, MSG_CHANNEL_NAME_WRITE, p, 1);
            sim_set_channel_name(m, p[0], reinterpret_cast<const char*>(p + 1), len - 1, out.others,
                                 out.user);
        }
        break;
    case MSG_WLAN_LIST: {
        std::uint8_t list[FRAME_PAYLOAD_MAX];
        send(out, true, MSG_WLAN_LIST, list, sim_wlan_payload(m.wlan, list));
        break;
    }
    case MSG_MEDIA_COMMAND:
        sim_media_handle(m, p, len, now, out);
        break;
    case MSG_TEXT_QUERY:
        text_query(m, reinterpret_cast<const char*>(p), len, out);
        break;
    case MSG_TEXT_SET:
        text_set(m, reinterpret_cast<const char*>(p), len, out);
        break;
    case MSG_PANEL_OUTPUT: {
        std::uint8_t echo[FRAME_PAYLOAD_MAX];
        // When the panel gives back no bytes, no acknowledgement goes out.
        const int k = sim_panel_output(m.panel, p, len, echo);
        if (k > 0) send(out, true, MSG_PANEL_OUTPUT, echo, k); // the acknowledgement
        break;
    }
    case MSG_ANALYSER:
        if (len >= 2) {
            // p[0] is the first band and p[1] how many; bands from p[0] up to 30 are answered, at
            // most p[1] of them, each a value 0 to 99 moving with time. First 28 and count 10
            // gives bands 28 to 30 and a[1] = 3.
            std::uint8_t a[2 + 31] = {p[0], 0};
            int count = 0;
            for (int k = p[0]; k < 31 && count < p[1]; ++k, ++count)
                a[2 + count] =
                    static_cast<std::uint8_t>((now / 30 + 11u * static_cast<unsigned>(k)) % 100);
            a[1] = static_cast<std::uint8_t>(count);
            send(out, true, MSG_ANALYSER, a, 2 + count);
        }
        break;
    default:
        break; // echoes of types 37 and 96 and anything unknown
    }
}
