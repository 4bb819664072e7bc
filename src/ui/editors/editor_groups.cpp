/*
 * Shows one checkable button for each DCA and each mute group, checked while the bound channel is
 * a member, as read from the store's group member words. A click writes the membership and redraws
 * at once. Changes made elsewhere come in through on_param, which only restarts a single-shot
 * timer, so a burst of member-word changes gives one redraw REFRESH_MS after the last. Until bind
 * runs, type and index name input 0.
 */
#include "ui/editors/editor_groups.h"

#include "core/channels/channel_table.h"
#include "core/i18n/i18n.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/styled_button.h"

#include <QGridLayout>
#include <QLabel>
#include <QTimer>

#include <array>

namespace {
constexpr int REFRESH_MS = 50;
constexpr int DCA_COLUMNS = 4, MUTE_COLUMNS = 3;
} // namespace

struct EditorGroups {
    QWidget* box = nullptr;
    std::array<GradButton*, DCA_COUNT> dca{};
    std::array<GradButton*, MUTE_GROUP_COUNT> mute{};
    QTimer* refresh = nullptr;
    ChannelType type = CH_INPUT;
    unsigned index = 0;
};

namespace {

void redraw(EditorGroups* g) {
    ParamStore* s = page_store();
    // Without a store nothing is read and the buttons keep their state.
    if (!s) return;
    const unsigned code = channel_code(g->type, g->index);
    for (unsigned i = 0; i < DCA_COUNT; ++i)
        g->dca[i]->setChecked(group_member(*s, CH_DCA, i, code));
    for (unsigned j = 0; j < MUTE_GROUP_COUNT; ++j)
        g->mute[j]->setChecked(group_member(*s, CH_MUTE_GROUP, j, code));
}

void toggled(EditorGroups* g, ChannelType group_type, unsigned group, bool on) {
    ParamStore* s = page_store();
    if (!s) return;
    set_group_member(*s, group_type, group, channel_code(g->type, g->index), on);
    // The digital pair is one channel to the user.
    if (is_digital_input(g->type, g->index))
        set_group_member(*s, group_type, group, channel_code(CH_INPUT, g->index + 1), on);
    // The redraw reads the store back, so a button whose write did not take returns to the stored
    // state.
    redraw(g);
}

QLabel* title(QWidget* parent, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(i18n_text(text)), parent);
    l->setFont(font_14());
    white_text(l);
    return l;
}

} // namespace

EditorGroups* editor_groups_create(QWidget* parent) {
    auto* g = new EditorGroups;
    g->box = new QWidget(parent);
    // The struct is deleted with its box, so g must not be used after the box is destroyed.
    QObject::connect(g->box, &QObject::destroyed, [g] { delete g; });
    auto* grid = new QGridLayout(g->box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(3);
    // Both titles span all twelve columns.
    grid->addWidget(title(g->box, "DCA GROUP"), 0, 0, 1, DCA_COLUMNS * MUTE_COLUMNS);
    auto make = [&](unsigned number, ChannelType type) {
        auto* b = grad_button_create(g->box);
        b->setCheckable(true);
        b->setFont(font_16());
        b->setMinimumHeight(28);
        button_set_text(b, QString::number(number + 1));
        QObject::connect(b, &QAbstractButton::clicked,
                         [g, type, number](bool on) { toggled(g, type, number, on); });
        return b;
    };
    // Twelve grid columns: four DCA buttons or three mute buttons a row.
    for (unsigned i = 0; i < DCA_COUNT; ++i) {
        g->dca[i] = make(i, CH_DCA);
        // Example: DCA 6 (i = 5) goes to row 1 + 5 / 4 = 2, column (5 % 4) * 3 = 3, three columns
        // wide.
        grid->addWidget(g->dca[i], 1 + int(i) / DCA_COLUMNS, int(i % DCA_COLUMNS) * 3, 1, 3);
    }
    grid->addWidget(title(g->box, "MUTE GROUP"), 3, 0, 1, DCA_COLUMNS * MUTE_COLUMNS);
    for (unsigned j = 0; j < MUTE_GROUP_COUNT; ++j) {
        g->mute[j] = make(j, CH_MUTE_GROUP);
        // Example: mute group 5 (j = 4) goes to row 4 + 4 / 3 = 5, column (4 % 3) * 4 = 4, four
        // columns wide.
        grid->addWidget(g->mute[j], 4 + int(j) / MUTE_COLUMNS, int(j % MUTE_COLUMNS) * 4, 1, 4);
    }
    g->refresh = new QTimer(g->box);
    // Because start() restarts a running single-shot timer, each new change pushes the redraw back
    // by REFRESH_MS.
    g->refresh->setSingleShot(true);
    g->refresh->setInterval(REFRESH_MS);
    QObject::connect(g->refresh, &QTimer::timeout, [g] { redraw(g); });
    return g;
}

QWidget* editor_groups_widget(const EditorGroups* g) {
    return g->box;
}

void editor_groups_bind(EditorGroups* g, ChannelType type, unsigned index) {
    g->type = type;
    g->index = index;
    redraw(g);
}

bool editor_groups_on_param(EditorGroups* g, ParamId id) {
    const ParamAttr a = param_attr(id);
    // Only the member words of DCAs and mute groups can change these buttons; the redraw is left
    // to the timer, so this returns at once.
    if (a.channel_type != CH_DCA && a.channel_type != CH_MUTE_GROUP) return false;
    SlotRole role;
    unsigned k = 0;
    if (!role_of_slot(a.channel_type, a.slot, &role, &k) || role != ROLE_MEMBERS) return false;
    g->refresh->start();
    return true;
}

bool editor_groups_checked(const EditorGroups* g, ChannelType group_type, unsigned group) {
    // Other channel types and out-of-range groups give false instead of indexing past the arrays.
    if (group_type == CH_DCA && group < DCA_COUNT) return g->dca[group]->isChecked();
    if (group_type == CH_MUTE_GROUP && group < MUTE_GROUP_COUNT) return g->mute[group]->isChecked();
    return false;
}
