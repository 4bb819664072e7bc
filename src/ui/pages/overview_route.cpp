/*
 * Keeps a RoutePanel bound to one channel, chosen by channel code, with the binding in the
 * file-scope Route g. Binding sets the title, shows only the send groups the channel's type has,
 * names the rows and replays every send value through overview_route_param, which also takes live
 * reports. Slider drags come back through row_moved and are written with the send word's switch
 * bits kept. Renames of buses or effect returns restart a 100 ms one-shot timer, so a burst of
 * renames renames the rows once.
 */
#include "ui/pages/overview_route.h"

#include "core/channels/channel_table.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "ui/pages/page_params.h"
#include "ui/pages/route_panel.h"

#include <QPointer>
#include <QTimer>

namespace {

struct Route {
    QPointer<RoutePanel> panel;
    QTimer* names_timer = nullptr; // one shot after a rename
    // -1 means unbound; row moves and reports are then ignored.
    int code = -1;
    ChannelRef ch{};
} g;

// Which send role a group of rows shows.
SlotRole role_of_group(int group) {
    // Any group other than AUX or FX counts as MAIN.
    return group == ROUTE_AUX ? ROLE_AUX_SEND : group == ROUTE_FX ? ROLE_FX_SEND : ROLE_MAIN_SEND;
}

int group_of_role(SlotRole role) {
    switch (role) {
    case ROLE_AUX_SEND:
        return ROUTE_AUX;
    case ROLE_FX_SEND:
        return ROUTE_FX;
    case ROLE_MAIN_SEND:
        return ROUTE_MAIN;
    default:
        return -1;
    }
}

// The bits in SEND_SWITCHES come from the stored word and the rest from the slider position, so
// dragging changes only the level.
void row_moved(RoutePanel*, int group, int row, double fraction, void*) {
    if (g.code < 0) return;
    const ParamId id = role_id(g.ch.type, g.ch.index, role_of_group(group), row);
    if (id == ID_UNDEF) return;
    const std::uint16_t level = value_from_position(KIND_SEND, fraction) & ~SEND_SWITCHES;
    page_write(id, static_cast<std::uint16_t>((page_get(id) & SEND_SWITCHES) | level));
}

// The selected channel's name, both names for a linked pair.
void set_title() {
    // For a linked input pair both members are named, even first, e.g. index 5 gives the names of
    // 4 and 5 as "name4/name5".
    QString title = page_channel_name(g.ch.type, g.ch.index);
    ParamStore* s = page_store();
    if (g.ch.type == CH_INPUT && s && is_linked(*s, CH_INPUT, g.ch.index))
        title = page_channel_name(CH_INPUT, g.ch.index & ~1u) + QLatin1Char('/') +
                page_channel_name(CH_INPUT, g.ch.index | 1u);
    g.panel->set_title(title);
}

// The rows are named after the buses and effect returns they feed.
void name_rows() {
    if (!g.panel) return;
    for (int r = 0; r < ROUTE_AUX_ROWS; ++r)
        g.panel->set_row_name(ROUTE_AUX, r, page_channel_name(CH_BUS, unsigned(r)));
    for (int r = 0; r < ROUTE_FX_ROWS; ++r)
        g.panel->set_row_name(ROUTE_FX, r, page_channel_name(CH_EFFECT, unsigned(r)));
    g.panel->set_row_name(ROUTE_MAIN, 0, page_channel_name(CH_BUS, MAIN_LEFT_BUS));
    g.panel->set_row_name(ROUTE_MAIN, 1, page_channel_name(CH_BUS, MAIN_RIGHT_BUS));
}

// The digital input's right half has no card: its AUX and MAIN sends show
// on the digital input's rows.
bool feeds_bound_digital_input(const ParamAttr& a) {
    // True only while bound to the digital input and the identifier belongs to its second half.
    return is_digital_input(g.ch.type, g.ch.index) &&
           is_digital_input_second(a.channel_type, a.channel_index);
}

// Replays every slot of the role through overview_route_param, so replayed values pass the same
// filters as live reports.
void refresh_role(ChannelType type, unsigned index, SlotRole role) {
    const SlotRoleDesc& d = slot_role(type, role);
    for (unsigned k = 0; k < d.count; ++k) {
        const ParamId id = role_id(type, index, role, k);
        overview_route_param(id, page_get(id));
    }
}

} // namespace

RoutePanel* overview_route_create(QWidget* parent) {
    g = Route{};
    g.panel = new RoutePanel(parent);
    g.panel->setFixedWidth(160);
    g.panel->set_callback(row_moved, nullptr);
    g.names_timer = new QTimer(g.panel);
    g.names_timer->setSingleShot(true);
    g.names_timer->setInterval(100);
    QObject::connect(g.names_timer, &QTimer::timeout, name_rows);
    return g.panel;
}

// A negative or unknown code unbinds and hides the panel. A bus can be bound but stays hidden; a
// group is shown only when the channel's type has slots for that role.
void overview_route_bind(int code, bool shown) {
    if (!g.panel) return;
    ChannelRef ch;
    if (code < 0 || !channel_of_code(static_cast<unsigned>(code), &ch)) {
        g.code = -1;
        g.panel->hide();
        return;
    }
    g.code = code;
    g.ch = ch;
    set_title();
    g.panel->setVisible(shown && ch.type != CH_BUS);
    for (int group : {ROUTE_AUX, ROUTE_FX, ROUTE_MAIN})
        g.panel->show_group(group, slot_role(ch.type, role_of_group(group)).count > 0);
    name_rows();
    for (int group : {ROUTE_AUX, ROUTE_FX, ROUTE_MAIN})
        refresh_role(ch.type, ch.index, role_of_group(group));
    // For the digital input, the AUX sends of the following input index, its second half, are
    // replayed onto the same rows.
    if (is_digital_input(ch.type, ch.index)) refresh_role(CH_INPUT, ch.index + 1, ROLE_AUX_SEND);
}

// Accepts the bound channel's own sends, plus the second half's AUX and MAIN sends when bound to
// the digital input; the row is the slot's index within its role.
bool overview_route_param(ParamId id, std::uint16_t v) {
    if (!g.panel || g.code < 0) return false;
    const ParamAttr a = param_attr(id);
    const bool own = a.channel_type == g.ch.type && a.channel_index == g.ch.index;
    if (!own && !feeds_bound_digital_input(a)) return false;
    SlotRole role;
    unsigned k = 0;
    if (!role_of_slot(a.channel_type, a.slot, &role, &k)) return false;
    const int group = group_of_role(role);
    if (group < 0 || (!own && group == ROUTE_FX)) return false;
    g.panel->set_row(group, static_cast<int>(k), v);
    return true;
}

void overview_route_renamed(ChannelType type, unsigned index) {
    if (!g.panel) return;
    // Comparing index | 1 makes either member of an even/odd pair match, e.g. 4 and 5 both give 5,
    // so renaming either half updates the title.
    if (g.code >= 0 && type == g.ch.type && (index | 1u) == (g.ch.index | 1u)) set_title();
    // Buses and effect returns name the rows.
    if (type == CH_BUS || type == CH_EFFECT) g.names_timer->start();
}
