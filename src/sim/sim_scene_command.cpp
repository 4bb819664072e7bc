/*
 * Carries out the operator's scene commands. A scene fault level is set and echoed; otherwise one
 * slot is read or changed, and the result is printed as a line on standard output.
 */
#include "sim/sim_scene_command.h"

#include <cstdio>
#include <cstring>

namespace {

// "scene N WHAT TEXT", without the space when the text is empty.
void answer_text(int scene, const char* what, const char* text) {
    std::printf("scene %d %s%s%s\n", scene, what, *text ? " " : "", text);
}

} // namespace

void sim_scene_command(SimMixer& m, const SimCommand& c) {
    if (c.kind == SIM_CMD_SCENE_FAULT) {
        sim_fault_set(m.scene_faults, c.index, c.level);
        std::printf("scene-fault %s %ld\n", SIM_FAULTS[c.index].name, c.level);
        return;
    }
    SceneImage& slot = m.scenes[c.scene];
    const int n = static_cast<int>(std::strlen(c.text));
    // The label is built before the switch, but only the text and settext answers use it, e.g.
    // "text 2" or "settext 2".
    char what[16];
    std::snprintf(what, sizeof what, "%s %d", c.verb == SIM_SCENE_TEXT ? "text" : "settext",
                  c.index);
    switch (c.verb) {
    case SIM_SCENE_GET:
        std::printf("scene %d value %u %u\n", c.scene, c.id, slot.values[c.id]);
        break;
    case SIM_SCENE_SET:
        slot.values[c.id] = c.value;
        std::printf("scene %d set %u %u\n", c.scene, c.id, c.value);
        break;
    case SIM_SCENE_NAME:
        answer_text(c.scene, "name", slot.name);
        break;
    case SIM_SCENE_RENAME:
        // The name is printed from the slot after storing, so the answer shows it as stored rather
        // than as typed.
        sim_store_name(slot.name, c.text, n);
        answer_text(c.scene, "rename", slot.name);
        break;
    case SIM_SCENE_TEXT:
        answer_text(c.scene, what, slot.texts[c.index]);
        break;
    case SIM_SCENE_SETTEXT:
        sim_store_name(slot.texts[c.index], c.text, n);
        answer_text(c.scene, what, slot.texts[c.index]);
        break;
    }
}
