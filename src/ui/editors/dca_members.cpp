/*
 * Builds a grid of checkable buttons, one for each visible non-DCA entry of every bank, and keeps
 * them in a vector in bank-then-entry order. Each button's click edits the membership word of the
 * DCA last given to dca_members_bind, then redraws every button from the store. Checks and colours
 * are only ever set by dca_members_redraw, never by the click itself. Names come from the default
 * labels at creation and can be replaced later, all at once or by channel code. The record is
 * deleted when its box is destroyed.
 */
#include "ui/editors/dca_members.h"

#include "core/channels/channel_colour.h"
#include "core/channels/channel_table.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/styled_button.h"

#include <QGridLayout>

#include <algorithm>
#include <vector>

namespace {

// A button asks for 90 pixels; fourteen of them and their gaps are wider
// than the page, so they share the width and may narrow to this.
constexpr int BUTTON_W = 90, BUTTON_MIN_W = 48, BUTTON_H = 44;
constexpr int ROW_GAP = 12, COLUMN_GAP = 4, TOP_PAD = 24;

// code is the channel's store code from channel_code; ch keeps the type and index for labels and
// the digital-pair check.
struct Member {
    GradButton* button = nullptr;
    unsigned code = 0;
    ChannelRef ch{};
};

} // namespace

struct DcaMembers {
    QWidget* box = nullptr;
    std::vector<Member> members;
    // The DCA whose membership the buttons show and write, set by dca_members_bind; it is 0 until
    // then.
    unsigned dca = 0;
};

namespace {

void clicked(DcaMembers* m, const Member& member, bool on) {
    ParamStore* s = page_store();
    // Without a store nothing is written and the buttons keep their old state.
    if (!s) return;
    // The word is read from the store now, not from what the buttons show:
    // a bit another surface set since the last redraw is kept.
    set_group_member(*s, CH_DCA, m->dca, member.code, on);
    // The digital pair is one button.
    if (is_digital_input(member.ch.type, member.ch.index))
        set_group_member(*s, CH_DCA, m->dca, channel_code(CH_INPUT, member.ch.index + 1), on);
    // The redraw also shows the partner bit just written, along with any bit changed elsewhere.
    dca_members_redraw(m);
}

// A bank whose entries are all hidden or DCAs gets no row, so the rows stay packed with no empty
// line between them.
bool bank_has_members(const Bank& b) {
    for (int e = 0; e < b.count; ++e)
        if (!b.entries[e].hidden && b.entries[e].type != CH_DCA) return true;
    return false;
}

} // namespace

DcaMembers* dca_members_create(QWidget* parent) {
    auto* m = new DcaMembers;
    m->box = new QWidget(parent);
    QObject::connect(m->box, &QObject::destroyed, [m] { delete m; });
    auto* grid = new QGridLayout(m->box);
    grid->setContentsMargins(0, TOP_PAD, 0, 0);
    grid->setHorizontalSpacing(COLUMN_GAP);
    grid->setVerticalSpacing(ROW_GAP);
    int row = 0, columns = 0;
    for (int bank = 0; bank_valid(bank); ++bank) {
        const Bank& b = bank_at(bank);
        if (!bank_has_members(b)) continue;
        int column = 0;
        for (int e = 0; e < b.count; ++e) {
            const BankEntry& entry = b.entries[e];
            if (entry.hidden || entry.type == CH_DCA) continue;
            Member member;
            member.ch = {entry.type, entry.index};
            member.code = channel_code(entry.type, entry.index);
            member.button = grad_button_create(m->box);
            member.button->setCheckable(true);
            member.button->setFont(font_16());
            member.button->setMinimumWidth(BUTTON_MIN_W);
            member.button->setMaximumWidth(BUTTON_W);
            member.button->setFixedHeight(BUTTON_H);
            member.button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            button_set_text(member.button,
                            QString::fromUtf8(channel_default_label(entry.type, entry.index)));
            grid->addWidget(member.button, row, column++);
            m->members.push_back(member);
        }
        // The grid is as wide as the longest row. For example, banks with 14 and 8 buttons give 14
        // columns, each with stretch 1, so the short row's buttons line up with the first 8 of the
        // long one.
        columns = std::max(columns, column);
        ++row;
    }
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
    // Connected once the vector holds every member: the lambdas keep an
    // index, never a reference into a growing vector.
    for (std::size_t i = 0; i < m->members.size(); ++i)
        QObject::connect(m->members[i].button, &QAbstractButton::clicked,
                         [m, i](bool on) { clicked(m, m->members[i], on); });
    return m;
}

QWidget* dca_members_widget(const DcaMembers* m) {
    return m->box;
}

void dca_members_bind(DcaMembers* m, unsigned dca) {
    // The DCA is stored before the redraw, so the checks shown are those of the new DCA.
    m->dca = dca;
    dca_members_redraw(m);
}

void dca_members_redraw(DcaMembers* m) {
    ParamStore* s = page_store();
    if (!s) return;
    for (const Member& member : m->members) {
        // The colour is read from the channel's colour parameter each time, so a colour change
        // shows on the next redraw.
        member.button->setChecked(group_member(*s, CH_DCA, m->dca, member.code));
        grad_button_set_color(member.button,
                              channel_colour(page_get(channel_colour_id(member.code))));
    }
}

void dca_members_name_all(DcaMembers* m) {
    for (const Member& member : m->members)
        button_set_text(member.button, page_channel_name(member.ch.type, member.ch.index));
}

void dca_members_rename(DcaMembers* m, unsigned code, const char* text) {
    for (const Member& member : m->members)
        if (member.code == code)
            button_set_text(
                member.button,
                QString::fromUtf8(*text ? text
                                        : channel_default_label(member.ch.type, member.ch.index)));
}

QAbstractButton* dca_members_button(const DcaMembers* m, unsigned code) {
    for (const Member& member : m->members)
        if (member.code == code) return member.button;
    return nullptr;
}
