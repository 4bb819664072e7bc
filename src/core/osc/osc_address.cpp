/*
 * Turns a control-port address into a route. After the /vorne32/ prefix it tries the fixed
 * prefixes in turn and hands the rest to a helper for an identifier, a channel path, or a scene,
 * media or link word; otherwise it matches the bare words. Every failure comes back as a route of
 * kind NONE with a reason text. osc_channel shares the FAMILIES table, so both map a family word
 * and a 1-based number to the same channel index.
 */
#include "core/osc/osc_address.h"

#include "core/params/slot_role_name.h"

#include <cstring>

namespace {

struct Family {
    const char* word;
    ChannelType type;
    unsigned first; // index of channel 1
    unsigned count;
};

// main shares the bus type and starts at bus index 16, so main 1 is index 16 and main 2 is index
// 17.
constexpr Family FAMILIES[] = {
    {"in", CH_INPUT, 0, INPUT_COUNT}, {"fx", CH_EFFECT, 0, EFFECT_COUNT}, {"bus", CH_BUS, 0, 14},
    {"main", CH_BUS, 16, 2},          {"dca", CH_DCA, 0, DCA_COUNT},
};

OscRoute refuse(const char* why) {
    OscRoute r;
    r.refusal = why;
    return r;
}

// A run of up to five decimal digits that ends the text or a path segment;
// the text after it in *rest. False for anything else.
bool number(const char* text, unsigned* n, const char** rest) {
    const std::size_t digits = std::strspn(text, "0123456789");
    // At most five digits keeps the value under 100000, so unsigned cannot overflow. The run must
    // end at NUL or '/', so "12a" is refused.
    if (digits == 0 || digits > 5 || (text[digits] != 0 && text[digits] != '/')) return false;
    *n = 0;
    for (std::size_t k = 0; k < digits; ++k)
        *n = *n * 10 + static_cast<unsigned>(text[k] - '0');
    *rest = text + digits;
    return true;
}

// The text after prefix, or null when address does not start with it.
const char* after(const char* address, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    return std::strncmp(address, prefix, n) == 0 ? address + n : nullptr;
}

OscRoute identifier(const char* text, OscRouteKind kind) {
    unsigned id = 0;
    const char* rest = nullptr;
    // *rest must be the end of the text: "12/" or "12/x" is refused.
    if (!number(text, &id, &rest) || *rest) return refuse("identifier is not a number");
    if (id > PARAM_LAST) return refuse("identifier past 5862");
    OscRoute r;
    r.kind = kind;
    r.id = static_cast<ParamId>(id);
    return r;
}

OscRoute channel(const char* text) {
    const Family* family = nullptr;
    for (const Family& f : FAMILIES) {
        const std::size_t n = std::strlen(f.word);
        // The word must be followed by '/', so "input/1" does not match "in".
        if (std::strncmp(text, f.word, n) == 0 && text[n] == '/') family = &f;
    }
    if (!family) return refuse("unknown channel family");
    text += std::strlen(family->word) + 1;
    unsigned n = 0;
    const char* rest = nullptr;
    // The number must be followed by a role: "in/3" alone is refused.
    if (!number(text, &n, &rest) || *rest != '/') return refuse("channel number missing");
    if (n < 1 || n > family->count) return refuse("channel number out of range");
    SlotRole role;
    unsigned k = 0;
    if (!slot_role_parse(rest + 1, &role, &k)) return refuse("unknown role");
    const SlotRoleDesc& d = slot_role(family->type, role);
    if (d.count == 0) return refuse("this family has no such role");
    if (k >= d.count) return refuse("role element out of range");
    OscRoute r;
    r.kind = OSC_ROUTE_VALUE;
    // The channel index is zero-based within the type: ch/main/2 gives bus index 16 + 2 - 1 = 17.
    r.id = role_id(family->type, family->first + n - 1, role, k);
    return r;
}

constexpr const char* SCENE_WORDS[] = {"call",   "save",    "rename",    "export",
                                       "import", "current", "undo-call", "compare"};

OscRoute scene(const char* word) {
    OscRoute r;
    // The word's index is cast to the enum, so SCENE_WORDS must stay in OscSceneAction's order,
    // with that enum's last value as the final index.
    for (int k = 0; k <= OSC_SCENE_COMPARE; ++k)
        if (std::strcmp(word, SCENE_WORDS[k]) == 0) {
            r.kind = OSC_ROUTE_SCENE;
            r.scene = static_cast<OscSceneAction>(k);
            return r;
        }
    return refuse("unknown scene action");
}

constexpr const char* MEDIA_WORDS[] = {"source",   "play", "pause",  "stop",  "next",
                                       "previous", "file", "record", "status"};

OscRoute media(const char* word) {
    OscRoute r;
    // The same order rule as SCENE_WORDS applies here, against OscMediaAction.
    for (int k = 0; k <= OSC_MEDIA_STATUS; ++k)
        if (std::strcmp(word, MEDIA_WORDS[k]) == 0) {
            r.kind = OSC_ROUTE_MEDIA;
            r.media = static_cast<OscMediaAction>(k);
            return r;
        }
    return refuse("unknown media action");
}

OscRoute link_action(const char* word) {
    OscRoute r;
    r.kind = OSC_ROUTE_LINK;
    if (std::strcmp(word, "health") == 0)
        r.link = OSC_LINK_HEALTH;
    else if (std::strcmp(word, "send-again") == 0)
        r.link = OSC_LINK_SEND_AGAIN;
    else
        return refuse("unknown link action");
    return r;
}

} // namespace

OscRoute osc_route(const char* address) {
    const char* rest = after(address, "/vorne32/");
    if (!rest) return refuse("unknown address");
    OscRoute r;
    if (const char* id = after(rest, "param/id/")) return identifier(id, OSC_ROUTE_VALUE);
    if (const char* id = after(rest, "position/")) return identifier(id, OSC_ROUTE_POSITION);
    if (const char* ch = after(rest, "ch/")) return channel(ch);
    if (const char* action = after(rest, "scene/")) return scene(action);
    if (const char* action = after(rest, "media/")) return media(action);
    if (const char* action = after(rest, "link/")) return link_action(action);
    // The remaining routes are exact words with nothing after them, so "page/1" falls through to
    // the refusal.
    if (std::strcmp(rest, "page") == 0)
        r.kind = OSC_ROUTE_PAGE;
    else if (std::strcmp(rest, "subscribe") == 0)
        r.kind = OSC_ROUTE_SUBSCRIBE;
    else if (std::strcmp(rest, "status") == 0)
        r.kind = OSC_ROUTE_STATUS;
    else if (std::strcmp(rest, "copy") == 0)
        r.kind = OSC_ROUTE_COPY;
    else if (std::strcmp(rest, "undo") == 0)
        r.kind = OSC_ROUTE_UNDO;
    else if (std::strcmp(rest, "redo") == 0)
        r.kind = OSC_ROUTE_REDO;
    else
        r.refusal = "unknown address";
    return r;
}

bool osc_channel(const char* family, std::int32_t n, ChannelRef* out) {
    for (const Family& f : FAMILIES)
        if (std::strcmp(family, f.word) == 0) {
            // n is checked before the cast, so a negative number is refused rather than wrapping.
            if (n < 1 || static_cast<unsigned>(n) > f.count) return false;
            *out = {f.type, static_cast<std::uint8_t>(f.first + static_cast<unsigned>(n) - 1)};
            return true;
        }
    return false;
}
