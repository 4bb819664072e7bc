/*
 * Drives two pages, mute groups and phantom groups, from one GroupPage record each. A Family
 * constant supplies the group type, the slots, the labels and two behaviour flags. build lays out
 * the group buttons (a radio group that sets parts.group), their switches, a channel grid and two
 * bulk buttons. Clicks write to the store through write_member or switch_group and then only
 * schedule a redraw on a single-shot 50 ms timer. redraw reads every checked state back from the
 * store, so the widgets show the stored values rather than the clicks. The PageDesc callbacks are
 * template instances bound to g_mute or g_phantom.
 */
#include "ui/settings/group_page.h"

#include "core/channels/channel_table.h"
#include "core/i18n/i18n.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/confirm_layer.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/styled_button.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Delay before a scheduled redraw; changes that land within it are handled by one redraw.
constexpr int REDRAW_MS = 50;
// Channel buttons per grid row. For example, button 23 goes to row 2, column 3.
constexpr int CHANNEL_COLUMNS = 10;

struct Family {
    ChannelType group_type;
    unsigned groups;
    std::uint8_t on_slot;
    std::uint8_t mask_slot;
    // The number of consecutive words, from mask_slot on, that hold one group's membership bits;
    // holds treats every one of them as the group's.
    unsigned mask_words;
    const char* switch_label;
    const char* all_label;
    const char* none_label;
    bool partners; // memberships follow stereo links
    bool ask_on;   // switching a group on asks first
};

// Mute groups follow stereo links, switch on without asking and have four mask words per group.
constexpr Family MUTE = {CH_MUTE_GROUP,
                         MUTE_GROUP_COUNT,
                         SLOT_MUTE_GROUP_ON,
                         SLOT_MUTE_GROUP_MASK,
                         4,
                         "MUTE",
                         "ALL MUTED",
                         "UNMUTE",
                         true,
                         false};
// Phantom groups hold only inputs, set one channel at a time and ask before switching on.
constexpr Family PHANTOM = {CH_PHANTOM_GROUP,
                            PHANTOM_GROUPS_IN_USE,
                            SLOT_PHANTOM_GROUP_ON,
                            SLOT_PHANTOM_GROUP_MASK,
                            2,
                            "ON",
                            "ALL ON",
                            "ALL OFF",
                            false,
                            true};

// Everything one page needs between callbacks. The records live for the whole program, while the
// widgets they point at belong to the page; that is why the timer, the page and the question are
// held in QPointers.
struct GroupPage {
    explicit GroupPage(const Family* family) : f(family) {}
    const Family* f;
    GroupPageParts parts;
    std::vector<ChannelRef> channels; // by button
    RadioGroup* radio = nullptr;
    QPointer<QTimer> redraw;
    QPointer<PageFrame> alive; // the page, while it exists
    QPointer<ConfirmLayer> ask;
    unsigned asking = 0; // the group the question is about
};

GroupPage g_mute(&MUTE);
GroupPage g_phantom(&PHANTOM);

// The channels a family's groups can hold, in grid order. The digital input
// is one button that stands for both its halves.
std::vector<ChannelRef> channels_of(const Family& f) {
    std::vector<ChannelRef> out;
    // Inputs 0 to 31 come first. For phantom groups that is the whole list, so the phantom grid
    // has 32 buttons.
    for (unsigned i = 0; i < 32; ++i)
        out.push_back({CH_INPUT, static_cast<std::uint8_t>(i)});
    if (f.group_type == CH_PHANTOM_GROUP) return out;
    out.push_back({CH_INPUT, 32});
    for (unsigned i = 0; i < EFFECT_COUNT; ++i)
        out.push_back({CH_EFFECT, static_cast<std::uint8_t>(i)});
    for (unsigned i = 0; i < 14; ++i)
        out.push_back({CH_BUS, static_cast<std::uint8_t>(i)});
    // After buses 0 to 13 come buses 16 and 17; 14 and 15 are left out.
    out.push_back({CH_BUS, 16});
    out.push_back({CH_BUS, 17});
    return out;
}

void write_member(GroupPage& p, const ChannelRef& ch, bool on) {
    ParamStore* s = page_store();
    if (!s) return;
    const unsigned group = static_cast<unsigned>(p.parts.group);
    const unsigned code = channel_code(ch.type, ch.index);
    // partners decides between set_group_member, which follows stereo links, and
    // set_group_member_alone, which changes only this channel.
    if (p.f->partners)
        set_group_member(*s, p.f->group_type, group, code, on);
    else
        set_group_member_alone(*s, p.f->group_type, group, code, on);
    // The digital input's button also writes the next input index, always through
    // set_group_member, whatever partners says.
    if (is_digital_input(ch.type, ch.index))
        set_group_member(*s, p.f->group_type, group, channel_code(CH_INPUT, ch.index + 1u), on);
}

void redraw(GroupPage& p) {
    ParamStore* s = page_store();
    // alive turns null once the page is destroyed, so a late call touches no deleted button.
    if (!s || !p.alive) return;
    const unsigned group = static_cast<unsigned>(p.parts.group);
    for (std::size_t k = 0; k < p.channels.size(); ++k) {
        const ChannelRef& ch = p.channels[k];
        // parts.channels and p.channels share indices; build fills both in grid order.
        p.parts.channels[k]->setChecked(
            group_member(*s, p.f->group_type, group, channel_code(ch.type, ch.index)));
    }
    for (unsigned g = 0; g < p.f->groups; ++g)
        p.parts.switches[g]->setChecked(page_get(param_id(p.f->group_type, g, p.f->on_slot)) != 0);
}

void redraw_soon(GroupPage& p) {
    // A pending redraw absorbs this request without restarting the timer, so a steady stream of
    // changes still redraws every 50 ms.
    if (p.redraw && !p.redraw->isActive()) p.redraw->start();
}

void relabel(GroupPage& p) {
    for (std::size_t k = 0; k < p.channels.size(); ++k)
        button_set_text(static_cast<StyledButton*>(p.parts.channels[k]),
                        page_channel_name(p.channels[k].type, p.channels[k].index));
}

void switch_group(GroupPage& p, unsigned group, bool on) {
    page_write(param_id(p.f->group_type, group, p.f->on_slot), on ? 1 : 0);
    redraw_soon(p);
}

void switch_clicked(GroupPage& p, unsigned group) {
    // The click's new checked state is ignored. The target is the opposite of the stored word,
    // where 0 means off.
    const bool on = page_get(param_id(p.f->group_type, group, p.f->on_slot)) == 0;
    // Only switching on asks, and only when the family asks and the question layer still exists;
    // switching off goes straight through.
    if (on && p.f->ask_on && p.ask) {
        // The switch shows the store until the answer.
        p.parts.switches[group]->setChecked(false);
        // The answer callback reads asking to know which group to switch on.
        p.asking = group;
        p.ask->ask();
        return;
    }
    switch_group(p, group, on);
}

GradButton* button(QWidget* parent, const QString& text, int font_size) {
    auto* b = grad_button_create(parent);
    b->setFont(font_of_size(font_size));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button_set_text(b, text);
    return b;
}

void build(GroupPage& p, PageFrame* page) {
    if (p.radio) radio_group_delete(p.radio); // of a page built before
    p.parts = {};
    p.parts.page = page;
    p.alive = page;
    p.channels = channels_of(*p.f);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(12);

    auto* groups = new QGridLayout;
    groups->setSpacing(6);
    for (unsigned g = 0; g < p.f->groups; ++g) {
        GradButton* number = button(page, QString::number(g + 1), 20);
        number->setCheckable(true);
        number->setFixedHeight(48);
        GradButton* sw = button(page, QString::fromUtf8(i18n_text(p.f->switch_label)), 16);
        sw->setCheckable(true);
        sw->setFixedHeight(40);
        grad_button_set_scheme(sw, p.f->group_type == CH_MUTE_GROUP ? SCHEME_MUTE : SCHEME_ON);
        // The lambdas capture p by reference; p is one of the two file-wide records, which outlive
        // every page.
        QObject::connect(sw, &QAbstractButton::clicked, [&p, g] { switch_clicked(p, g); });
        groups->addWidget(number, 0, static_cast<int>(g));
        groups->addWidget(sw, 1, static_cast<int>(g));
        p.parts.groups.push_back(number);
        p.parts.switches.push_back(sw);
    }
    column->addLayout(groups);
    // The callback turns the chosen button back into its index in parts.groups and then redraws
    // for that group.
    p.radio = radio_group_create(p.parts.groups.data(), static_cast<int>(p.parts.groups.size()));
    radio_group_set_cb(
        p.radio,
        [](RadioGroup*, QAbstractButton* b, void* user) {
            auto& page_state = *static_cast<GroupPage*>(user);
            const auto& list = page_state.parts.groups;
            page_state.parts.group =
                static_cast<int>(std::find(list.begin(), list.end(), b) - list.begin());
            redraw(page_state);
        },
        &p);
    radio_group_select(p.radio, p.parts.groups[0]);

    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    for (std::size_t k = 0; k < p.channels.size(); ++k) {
        GradButton* b = button(page, QString(), 14);
        b->setCheckable(true);
        b->setFixedHeight(44);
        const ChannelRef ch = p.channels[k];
        // The clicked state is written as it is; the scheduled redraw then shows what the store
        // holds.
        QObject::connect(b, &QAbstractButton::clicked, [&p, ch](bool on) {
            write_member(p, ch, on);
            redraw_soon(p);
        });
        grid->addWidget(b, static_cast<int>(k) / CHANNEL_COLUMNS,
                        static_cast<int>(k) % CHANNEL_COLUMNS);
        p.parts.channels.push_back(b);
    }
    column->addLayout(grid);

    auto* bulk = new QHBoxLayout;
    bulk->setSpacing(24);
    bulk->addStretch(1);
    p.parts.all = button(page, QString::fromUtf8(i18n_text(p.f->all_label)), 20);
    p.parts.none = button(page, QString::fromUtf8(i18n_text(p.f->none_label)), 20);
    for (QAbstractButton* b : {p.parts.all, p.parts.none}) {
        b->setFixedSize(200, 64);
        bulk->addWidget(b);
        // The first button makes every channel a member and the second removes every channel, each
        // channel written separately through write_member.
        const bool member = b == p.parts.all;
        QObject::connect(b, &QAbstractButton::clicked, [&p, member] {
            for (const ChannelRef& ch : p.channels)
                write_member(p, ch, member);
            redraw_soon(p);
        });
    }
    bulk->addStretch(1);
    column->addLayout(bulk);
    column->addStretch(1);

    // The timer is a child of the page, so it is destroyed with the page and p.redraw turns null,
    // which makes redraw_soon do nothing.
    p.redraw = new QTimer(page);
    p.redraw->setSingleShot(true);
    p.redraw->setInterval(REDRAW_MS);
    QObject::connect(p.redraw, &QTimer::timeout, [&p] { redraw(p); });
    if (p.f->ask_on) {
        // Only the phantom family asks. On yes, the group saved in asking is switched on; on no,
        // nothing is written, because the switch was already unchecked.
        p.ask = new ConfirmLayer(
            page, "Are you sure to turn on the phantom power?",
            [](ConfirmLayer*, bool yes, void* user) {
                auto& ps = *static_cast<GroupPage*>(user);
                if (yes) switch_group(ps, ps.asking, true);
            },
            &p);
    }
    // Labels and checked states are filled in at once rather than left to the first on_show.
    relabel(p);
    redraw(p);
}

// True for a group's on word and for each of its mask_words membership words. For mute, group g's
// mask words run from first to first+3.
bool holds(const GroupPage& p, unsigned id) {
    for (unsigned g = 0; g < p.f->groups; ++g) {
        if (id == param_id(p.f->group_type, g, p.f->on_slot)) return true;
        const unsigned first = param_id(p.f->group_type, g, p.f->mask_slot);
        if (id >= first && id < first + p.f->mask_words) return true;
    }
    return false;
}

// One instance per family record, so each PageDesc below reaches its own GroupPage through the
// template argument.
template <GroupPage* P> void create(PageFrame* page, int) {
    build(*P, page);
}
template <GroupPage* P> void on_show(PageFrame*) {
    relabel(*P);
    redraw(*P);
}
// Only ids that holds recognises schedule a redraw; the redraw then reads the value again from the
// store.
template <GroupPage* P> void on_param(PageFrame*, std::uint16_t id, std::uint16_t, std::uint8_t) {
    if (holds(*P, id)) redraw_soon(*P);
}
template <GroupPage* P> void on_name(PageFrame*, int, const char*) {
    relabel(*P);
}

} // namespace

const PageDesc PAGE_DESC_SET_MUTE_GROUP = {
    PAGE_SET_MUTE_GROUP,
    "set_mute_group",
    create<&g_mute>,
    nullptr,
    on_show<&g_mute>,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    on_param<&g_mute>,
    on_name<&g_mute>,
    nullptr,
};

const PageDesc PAGE_DESC_SET_PHANTOM_GROUP = {
    PAGE_SET_PHANTOM_GROUP,
    "set_phantom_group",
    create<&g_phantom>,
    nullptr,
    on_show<&g_phantom>,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    on_param<&g_phantom>,
    on_name<&g_phantom>,
    nullptr,
};

const GroupPageParts& mute_group_page_parts() {
    return g_mute.parts;
}
const GroupPageParts& phantom_group_page_parts() {
    return g_phantom.parts;
}
