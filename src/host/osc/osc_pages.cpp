/*
 * Shows pages named by the control port and reports the page on screen. A name found in the
 * registry maps to an action: editor pages take a 0-based index checked against their family's
 * count, and other pages take a channel code or a section number. Pages not handled here give an
 * error text; osc_show_page returns null on success, else a short reason.
 */
#include "host/osc/osc_pages.h"

#include "core/params/channel_code.h"
#include "ui/frame/main_frame.h"

namespace {

// The family and channel count behind an editor page.
struct EditorPage {
    int page;
    ChannelType type;
    int count;
};

constexpr EditorPage EDITORS[] = {
    {PAGE_EDIT_INPUT, CH_INPUT, INPUT_COUNT},
    {PAGE_EDIT_EFX, CH_EFFECT, EFFECT_COUNT},
    {PAGE_EDIT_OUTPUT, CH_BUS, BUS_COUNT},
    {PAGE_EDIT_DCA, CH_DCA, DCA_COUNT},
};

// Buses 14 and 15 hold no channel.
const char* open_channel(ChannelType type, std::int32_t index, int count) {
    ChannelRef ch;
    // The index must fit the family's count and also map to a real channel code, which is what
    // rejects the empty buses.
    if (index < 0 || index >= count ||
        !channel_of_code(channel_code(type, static_cast<unsigned>(index)), &ch))
        return "channel out of range";
    open_editor(ch.type, ch.index);
    return nullptr;
}

} // namespace

const char* osc_show_page(const char* name, std::int32_t arg, bool has_arg) {
    const PageDesc* d = page_registry_find(name);
    if (!d) return "unknown page";
    for (const EditorPage& e : EDITORS)
        if (d->id == e.page)
            return has_arg ? open_channel(e.type, arg, e.count) : "wants the channel (0-based)";
    ChannelRef ch;
    switch (d->id) {
    case PAGE_BRIEF_CHANNEL:
        // -1 is allowed, and a missing argument is passed as -1.
        if (has_arg && (arg < -1 || arg >= CHANNEL_CODE_COUNT)) return "channel code out of range";
        close_editor(has_arg ? arg : -1);
        return nullptr;
    case PAGE_EDIT_CONT:
        if (!has_arg) return "wants the channel code";
        if (arg < 0 || !channel_of_code(static_cast<unsigned>(arg), &ch))
            return "channel code out of range";
        open_editor(ch.type, ch.index);
        return nullptr;
    case PAGE_PLAYER:
        // A missing argument means 0.
        show_player(has_arg ? arg : 0);
        return nullptr;
    case PAGE_SETTING:
        show_setting(has_arg ? arg : 0);
        return nullptr;
    case PAGE_SET_SCENE:
    case PAGE_SET_COPY:
    case PAGE_SET_SYS:
    case PAGE_SET_MUTE_GROUP:
    case PAGE_SET_PHANTOM_GROUP:
    case PAGE_SIGNAL:
    case PAGE_LAMP:
    case PAGE_SET_INPUT:
    case PAGE_SET_OUTPUT:
    case PAGE_SET_RECORD:
    case PAGE_SET_PHONES:
    case PAGE_NETWORK:
        show_setting(d->id); // sections of the settings page, or pages they host
        return nullptr;
    default:
        return "this page is not shown through the port";
    }
}

const char* osc_page_on_screen() {
    const char* name = "";
    PageFrame* frame = main_frame();
    // Descends through nested frames, so the name is that of the innermost current page; it is an
    // empty string when the main frame shows none.
    while (frame) {
        PageFrame* inner = nullptr;
        const PageDesc* d = frame->current(0, &inner);
        if (!d) break;
        name = d->name;
        frame = inner;
    }
    return name;
}
