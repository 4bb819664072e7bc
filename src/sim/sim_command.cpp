/*
 * Parses one line from standard input into a SimCommand, checking word counts, ranges and names
 * before anything runs. parse reads the first word and hands the cursor to a per-command parser.
 * Each parser reads its words with next_word and number, and must end at the end of the line
 * unless it takes the rest as text. Every refusal goes through refuse, which sets the kind to
 * SIM_CMD_ERROR and fills the message, so a line that fails part way never yields a half-filled
 * command of another kind. The result's text pointers point into the caller's line.
 */
#include "sim/sim_command.h"

#include "sim/sim_fault.h"
#include "sim/sim_input.h"
#include "sim/sim_media_fault.h"
#include "sim/sim_panel.h"
#include "sim/sim_reset.h"
#include "sim/sim_scene_slot.h"
#include "sim/sim_view.h"
#include "sim/sim_wlan.h"
#include "sim/sim_writes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// at is the cursor into the caller's line; word holds a copy of the last word read, with its own
// terminator.
struct Words {
    const char* at;
    char word[SIM_INPUT_LINE];
};

// The next word separated by spaces; false at the end of the line.
bool next_word(Words& w) {
    while (*w.at == ' ')
        ++w.at;
    // Only a space separates words, so a tab is part of a word.
    std::size_t n = std::strcspn(w.at, " ");
    if (n == 0) return false;
    // A longer word is cut to fit, but the cursor still moves past all of it.
    if (n >= sizeof w.word) n = sizeof w.word - 1;
    std::memcpy(w.word, w.at, n);
    w.word[n] = '\0';
    w.at += n;
    return true;
}

bool at_end(Words& w) {
    while (*w.at == ' ')
        ++w.at;
    return *w.at == '\0';
}

// Always returns false, so parsers can end with return refuse(...). The text is "error: " followed
// by format filled with word, cut to fit error.
bool refuse(SimCommand& c, const char* format, const char* word = "") {
    c.kind = SIM_CMD_ERROR;
    std::snprintf(c.error, sizeof c.error, "error: ");
    const std::size_t used = std::strlen(c.error);
    std::snprintf(c.error + used, sizeof c.error - used, format, word);
    return false;
}

// The next word as a whole decimal number within [min, max]; otherwise the
// command is refused, naming what was wrong.
bool number(Words& w, SimCommand& c, const char* what, long min, long max, const char* usage,
            long& out) {
    // A missing word refuses with the usage text rather than a number error.
    if (!next_word(w)) return refuse(c, "usage: %s", usage);
    char* end = nullptr;
    // errno is cleared so an ERANGE seen below comes from this strtol call.
    errno = 0;
    out = std::strtol(w.word, &end, 10);
    // Rejects an empty word and trailing characters such as "12x". A sign is accepted, so "-3"
    // parses and then fails the range check where min is 0.
    if (end == w.word || *end != '\0') return refuse(c, "'%s' is not a number", w.word);
    if (errno == ERANGE || out < min || out > max) {
        char format[64];
        // Builds the message with the limits filled in and the word left as %s. For example, what
        // "value" with 0 to 65535 and the word 70000 gives "error: value 70000 out of range (0 to
        // 65535)".
        std::snprintf(format, sizeof format, "%s %%s out of range (%ld to %ld)", what, min, max);
        return refuse(c, format, w.word);
    }
    return true;
}

// An identifier the shared value table answers for.
bool identifier(Words& w, SimCommand& c, const char* usage) {
    long id = 0;
    if (!number(w, c, "identifier", 0, PARAM_LAST, usage, id)) return false;
    c.id = static_cast<ParamId>(id);
    // w.word still holds the identifier here, so the message quotes it as typed.
    if (sim_view_holds(c.id)) return refuse(c, "identifier %s is kept per connection", w.word);
    return true;
}

bool parse_set(Words& w, SimCommand& c) {
    const char* usage = "set ID VALUE";
    long value = 0;
    if (!identifier(w, c, usage)) return false;
    // Checked before the value is read, because reading the value overwrites w.word, which the
    // message quotes.
    if (param_is_analyser(c.id))
        return refuse(c, "identifier %s is a meter word and moves by itself", w.word);
    if (!number(w, c, "value", 0, 0xFFFF, usage, value)) return false;
    c.value = static_cast<std::uint16_t>(value);
    return at_end(w) || refuse(c, "usage: %s", usage);
}

// The rest of the line after the separating space: spaces inside a name are
// kept.
const char* rest(const Words& w) {
    // Skips exactly one space. "name 3  Kick" therefore keeps the text " Kick" with its leading
    // space, and the text points into the caller's line, not into w.word.
    return *w.at == ' ' ? w.at + 1 : w.at;
}

bool parse_name(Words& w, SimCommand& c) {
    long code = 0;
    if (!number(w, c, "channel code", 0, 63, "name CODE TEXT", code)) return false;
    c.code = static_cast<int>(code);
    // The text may be empty, and no end-of-line check applies, since it takes the rest.
    c.text = rest(w);
    return true;
}

bool parse_scene(Words& w, SimCommand& c) {
    static const struct {
        const char* word;
        SimSceneVerb verb;
        const char* usage;
    } verbs[] = {
        {"get", SIM_SCENE_GET, "scene N get ID"},
        {"set", SIM_SCENE_SET, "scene N set ID VALUE"},
        {"name", SIM_SCENE_NAME, "scene N name"},
        {"rename", SIM_SCENE_RENAME, "scene N rename TEXT"},
        {"text", SIM_SCENE_TEXT, "scene N text I"},
        {"settext", SIM_SCENE_SETTEXT, "scene N settext I TEXT"},
    };
    const char* usage = "scene N get|set|name|rename|text|settext ...";
    long n = 0;
    if (!number(w, c, "scene", 1, SIM_SCENES, usage, n)) return false;
    c.scene = static_cast<int>(n);
    if (!next_word(w)) return refuse(c, "usage: %s", usage);
    // The verb must match a table entry exactly, case included.
    const auto* v = std::find_if(std::begin(verbs), std::end(verbs),
                                 [&](const auto& v) { return !std::strcmp(v.word, w.word); });
    if (v == std::end(verbs)) return refuse(c, "usage: %s", usage);
    c.verb = v->verb;
    // From here on, errors quote the chosen verb's own usage.
    usage = v->usage;
    // Unlike get and set, scene get and set take any identifier up to PARAM_LAST without the
    // per-connection check.
    if (c.verb == SIM_SCENE_GET || c.verb == SIM_SCENE_SET) {
        if (!number(w, c, "identifier", 0, PARAM_LAST, usage, n)) return false;
        c.id = static_cast<ParamId>(n);
    }
    if (c.verb == SIM_SCENE_SET) {
        if (!number(w, c, "value", 0, 0xFFFF, usage, n)) return false;
        c.value = static_cast<std::uint16_t>(n);
    }
    if (c.verb == SIM_SCENE_TEXT || c.verb == SIM_SCENE_SETTEXT) {
        if (!number(w, c, "text index", 0, SCENE_TEXT_COUNT - 1, usage, n)) return false;
        c.index = static_cast<int>(n);
    }
    // These verbs take the rest of the line as text, so they skip the end-of-line check.
    if (c.verb == SIM_SCENE_RENAME || c.verb == SIM_SCENE_SETTEXT) {
        c.text = rest(w);
        return true;
    }
    return at_end(w) || refuse(c, "usage: %s", usage);
}

bool parse_scene_fault(Words& w, SimCommand& c) {
    const char* usage = "scene-fault nth|late|silent|stop-after|wrong VALUE";
    if (!next_word(w)) return refuse(c, "usage: %s", usage);
    // The found index picks the switch in SIM_FAULTS, whose name labels range errors and whose max
    // bounds the value.
    c.index = sim_fault_find(w.word);
    if (c.index < 0) return refuse(c, "no scene fault '%s'", w.word);
    if (!number(w, c, SIM_FAULTS[c.index].name, 0, SIM_FAULTS[c.index].max, usage, c.level))
        return false;
    return at_end(w) || refuse(c, "usage: %s", usage);
}

bool parse_media(Words& w, SimCommand& c) {
    static const struct {
        const char* word;
        SimMediaVerb verb;
    } verbs[] = {{"plug", SIM_MEDIA_PLUG},
                 {"pull", SIM_MEDIA_PULL},
                 {"bt-pair", SIM_MEDIA_BT_PAIR},
                 {"silent", SIM_MEDIA_SILENT}};
    const char* usage = "media plug|pull|bt-pair|silent SECONDS";
    if (!next_word(w)) return refuse(c, "usage: %s", usage);
    const auto* v = std::find_if(std::begin(verbs), std::end(verbs),
                                 [&](const auto& v) { return !std::strcmp(v.word, w.word); });
    if (v == std::end(verbs)) return refuse(c, "usage: %s", usage);
    c.media = v->verb;
    // Only silent takes a number; the other verbs must end the line.
    if (c.media == SIM_MEDIA_SILENT) {
        long n = 0;
        if (!number(w, c, "silence", 0, SIM_PAUSE_MAX_S, "media silent SECONDS", n)) return false;
        c.seconds = static_cast<int>(n);
    }
    return at_end(w) || refuse(c, "usage: %s", usage);
}

bool parse_media_fault(Words& w, SimCommand& c) {
    const char* usage = "media-fault drop|late|bad-sum|false-start VALUE";
    if (!next_word(w)) return refuse(c, "usage: %s", usage);
    c.index = sim_media_fault_find(w.word);
    if (c.index < 0) return refuse(c, "no media fault '%s'", w.word);
    if (!number(w, c, SIM_MEDIA_FAULTS[c.index].name, 0, SIM_MEDIA_FAULTS[c.index].max, usage,
                c.level))
        return false;
    return at_end(w) || refuse(c, "usage: %s", usage);
}

bool parse_panel(Words& w, SimCommand& c) {
    static const struct {
        const char* word;
        SimPanelVerb verb;
        const char* usage;
    } verbs[] = {
        {"key", SIM_PANEL_KEY, "panel key CODE"},
        {"fader", SIM_PANEL_FADER, "panel fader CONTROL VALUE"},
        {"enc", SIM_PANEL_ENC, "panel enc CONTROL STEP"},
        {"show", SIM_PANEL_SHOW, "panel show"},
    };
    const char* usage = "panel key|fader|enc|show ...";
    if (!next_word(w)) return refuse(c, "usage: %s", usage);
    const auto* v = std::find_if(std::begin(verbs), std::end(verbs),
                                 [&](const auto& v) { return !std::strcmp(v.word, w.word); });
    if (v == std::end(verbs)) return refuse(c, "usage: %s", usage);
    c.panel = v->verb;
    usage = v->usage;
    // Key and show keep SIM_PANEL_KEY_CONTROL as their control; show also keeps value 0.
    long control = SIM_PANEL_KEY_CONTROL, value = 0;
    switch (c.panel) {
    case SIM_PANEL_KEY:
        if (!number(w, c, "key code", 0, 0xFFFF, usage, value)) return false;
        break;
    case SIM_PANEL_FADER:
        if (!number(w, c, "fader control", SIM_PANEL_FADER_FIRST, SIM_PANEL_FADER_LAST, usage,
                    control) ||
            !number(w, c, "value", 0, 0xFFFF, usage, value))
            return false;
        break;
    case SIM_PANEL_ENC:
        if (!number(w, c, "encoder control", SIM_PANEL_ENCODER_FIRST, SIM_PANEL_ENCODER_LAST, usage,
                    control) ||
            !number(w, c, "step", -32768, 32767, usage, value))
            return false;
        break;
    case SIM_PANEL_SHOW:
        break;
    }
    c.control = static_cast<unsigned>(control);
    // For example, a step of -1 is stored as 0xFFFF.
    c.value = static_cast<std::uint16_t>(value); // a negative step in two's complement
    return at_end(w) || refuse(c, "usage: %s", usage);
}

bool parse_panel_fault(Words& w, SimCommand& c) {
    const char* usage = "panel-fault drop-echo 0|1";
    // drop-echo is the only switch this command takes.
    if (!next_word(w) || std::strcmp(w.word, "drop-echo")) return refuse(c, "usage: %s", usage);
    if (!number(w, c, "drop-echo", 0, 1, usage, c.level)) return false;
    return at_end(w) || refuse(c, "usage: %s", usage);
}

bool parse_no_ack(Words& w, SimCommand& c) {
    const char* usage = "no-ack FIRST-LAST|off";
    if (!next_word(w)) return refuse(c, "usage: %s", usage);
    if (!std::strcmp(w.word, "off")) {
        // First 1 and last 0 form an empty range, which stands for off.
        c.first = 1; // none: last below first
        c.last = 0;
    } else if (!sim_writes_parse_range(w.word, c.first, c.last)) {
        return refuse(c, "'%s' is not a range of identifiers (0-5862)", w.word);
    }
    return at_end(w) || refuse(c, "usage: %s", usage);
}

bool parse_reset_fault(Words& w, SimCommand& c) {
    const char* usage = "reset-fault never|fail|off";
    // The assignment inside the test stores the found index in c.index and checks it in the same
    // step.
    if (!next_word(w) || (c.index = sim_reset_fault_find(w.word)) < 0)
        return refuse(c, "usage: %s", usage);
    return at_end(w) || refuse(c, "usage: %s", usage);
}

bool parse_wlan_add(Words& w, SimCommand& c) {
    const char* why = "";
    // The whole rest of the line is decoded, and the decoder's reason becomes the error.
    return sim_wlan_decode(rest(w), c.wlan, why) || refuse(c, "%s", why);
}

bool parse(Words& w, SimCommand& c) {
    // A blank line, or one of spaces only, leaves kind at SIM_CMD_NONE, so it gets no answer.
    if (!next_word(w)) return true; // an empty line
    // name aliases w.word, so it is valid only until the next word is read. It is compared before
    // any more reading, and the unknown-command refusal uses it before anything else is read.
    const char* name = w.word;
    long n = 0;
    if (!std::strcmp(name, "set")) {
        c.kind = SIM_CMD_SET;
        return parse_set(w, c);
    }
    if (!std::strcmp(name, "name")) {
        c.kind = SIM_CMD_NAME;
        return parse_name(w, c);
    }
    if (!std::strcmp(name, "scene")) {
        c.kind = SIM_CMD_SCENE;
        return parse_scene(w, c);
    }
    if (!std::strcmp(name, "scene-fault")) {
        c.kind = SIM_CMD_SCENE_FAULT;
        return parse_scene_fault(w, c);
    }
    if (!std::strcmp(name, "media")) {
        c.kind = SIM_CMD_MEDIA;
        return parse_media(w, c);
    }
    if (!std::strcmp(name, "media-fault")) {
        c.kind = SIM_CMD_MEDIA_FAULT;
        return parse_media_fault(w, c);
    }
    if (!std::strcmp(name, "panel")) {
        c.kind = SIM_CMD_PANEL;
        return parse_panel(w, c);
    }
    if (!std::strcmp(name, "panel-fault")) {
        c.kind = SIM_CMD_PANEL_FAULT;
        return parse_panel_fault(w, c);
    }
    if (!std::strcmp(name, "no-ack")) {
        c.kind = SIM_CMD_NO_ACK;
        return parse_no_ack(w, c);
    }
    if (!std::strcmp(name, "reset-fault")) {
        c.kind = SIM_CMD_RESET_FAULT;
        return parse_reset_fault(w, c);
    }
    if (!std::strcmp(name, "wlan-add")) {
        c.kind = SIM_CMD_WLAN_ADD;
        return parse_wlan_add(w, c);
    }
    // The commands from here on have fixed shapes and share the end-of-line check at the bottom.
    const char* usage = "";
    if (!std::strcmp(name, "clamp")) {
        c.kind = SIM_CMD_CLAMP;
        usage = "clamp 0|1";
        if (!number(w, c, "clamp", 0, 1, usage, c.level)) return false;
    } else if (!std::strcmp(name, "forcelock-ignore")) {
        c.kind = SIM_CMD_FORCELOCK_IGNORE;
        usage = "forcelock-ignore 0|1";
        if (!number(w, c, "forcelock-ignore", 0, 1, usage, c.level)) return false;
    } else if (!std::strcmp(name, "wlan-clear")) {
        c.kind = SIM_CMD_WLAN_CLEAR;
        usage = "wlan-clear";
    } else if (!std::strcmp(name, "get")) {
        c.kind = SIM_CMD_GET;
        usage = "get ID";
        if (!identifier(w, c, usage)) return false;
    } else if (!std::strcmp(name, "drop-every")) {
        c.kind = SIM_CMD_DROP_EVERY;
        usage = "drop-every N";
        if (!number(w, c, "drop-every", 0, 1000000, usage, c.level)) return false;
    } else if (!std::strcmp(name, "pause")) {
        c.kind = SIM_CMD_PAUSE;
        usage = "pause SECONDS";
        if (!number(w, c, "pause", 0, SIM_PAUSE_MAX_S, usage, n)) return false;
        c.seconds = static_cast<int>(n);
    } else if (!std::strcmp(name, "flood")) {
        c.kind = SIM_CMD_FLOOD;
        usage = "flood COUNT RATE";
        // Reads straight into c.count, since count is a long.
        if (!number(w, c, "count", 1, 1000000000, usage, c.count)) return false;
        if (!number(w, c, "rate", 1, 10000000, usage, n)) return false;
        c.rate = static_cast<int>(n);
    } else if (!std::strcmp(name, "status")) {
        c.kind = SIM_CMD_STATUS;
        usage = "status";
    } else if (!std::strcmp(name, "quit")) {
        c.kind = SIM_CMD_QUIT;
        usage = "quit";
    } else {
        return refuse(c, "unknown command '%s' (see --help)", name);
    }
    return at_end(w) || refuse(c, "usage: %s", usage);
}

} // namespace

SimCommand sim_command_parse(const char* line) {
    SimCommand c;
    Words w{line, {}};
    parse(w, c);
    return c;
}
