/*
 * Builds the MAIN column and keeps its widgets in one file-scope Section, g, that
 * overview_main_create resets. Clicks on M, S and LINK and fader moves write to the store through
 * the page_params helpers. overview_main_param takes reported values back into the widgets, and
 * overview_main_refresh replays the current store values through that same function. Until a
 * section has been created, or once its box is deleted, g.box is null and overview_main_param
 * returns false without touching any widget.
 */
#include "ui/pages/overview_main.h"

#include "core/channels/channel_copy.h"
#include "core/channels/channel_table.h"
#include "core/i18n/i18n.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "core/params/value_text.h"
#include "ui/frame/navigation.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/press_watch.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/fader.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

namespace {

// The main pair counts as linked while this bit of the ID_BUS_LINKS word is set.
constexpr unsigned MAIN_LINK_BIT = 8; // of the bus link mask

// The widgets of one main side; index 0 is main left and 1 is main right, as bus_of maps them.
struct Side {
    GradButton* mute = nullptr;
    GradButton* solo = nullptr;
    Fader* fader = nullptr;
    QLabel* value = nullptr;
};

// Only box is a QPointer; the raw widget pointers are used only while it is non-null, since they
// are its children.
struct Section {
    QPointer<QWidget> box;
    GradButton* link = nullptr;
    Side sides[2];
} g;

unsigned bus_of(int side) {
    return side == 0 ? MAIN_LEFT_BUS : MAIN_RIGHT_BUS;
}

// The button's new checked state decides on or off; page_write_solo then puts the main bus's solo
// into its own word and clears the other.
void solo_clicked(int side) {
    page_write_solo(CH_BUS, bus_of(side), g.sides[side].solo->isChecked());
}

// Linking the pair first gives the right bus the left bus's settings, so the
// pair starts out alike; unlinking leaves both as they are.
void link_clicked() {
    const std::uint16_t links = page_get(ID_BUS_LINKS);
    const std::uint16_t bit = 1u << MAIN_LINK_BIT;
    if (links & bit) {
        page_write(ID_BUS_LINKS, static_cast<std::uint16_t>(links & ~bit));
        return;
    }
    // Without a store the copy is skipped, and the link write below does nothing either.
    if (ParamStore* s = page_store()) copy_output_channel(*s, MAIN_RIGHT_BUS, MAIN_LEFT_BUS);
    page_write(ID_BUS_LINKS, static_cast<std::uint16_t>(links | bit));
}

// The label is set at once from the word being written; page_level_word keeps the word's switch
// bits and replaces only its level.
void fader_moved(int side) {
    Side& m = g.sides[side];
    const ParamId id = role_id(CH_BUS, bus_of(side), ROLE_LEVEL);
    const std::uint16_t v = page_level_word(id, fader_get_value(m.fader));
    m.value->setText(QString::fromUtf8(value_text(KIND_FADER, v)));
    page_write(id, v);
}

void build_side(QWidget* box, QHBoxLayout* sides, int s) {
    Side& m = g.sides[s];
    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    m.mute = grad_button_create(box);
    m.mute->setCheckable(true);
    grad_button_set_scheme(m.mute, SCHEME_MUTE);
    button_set_text(m.mute, QStringLiteral("M"));
    m.solo = grad_button_create(box);
    m.solo->setCheckable(true);
    grad_button_set_scheme(m.solo, SCHEME_ON);
    button_set_text(m.solo, QStringLiteral("S"));
    for (GradButton* b : {m.mute, m.solo}) {
        b->setMaximumHeight(48);
        b->setMinimumHeight(36);
        col->addWidget(b);
    }
    m.fader = fader_create_on_strip(box, {"res/common/img_slider_small.png", 5, 3});
    m.fader->setFont(font_14());
    col->addWidget(m.fader, 1);
    m.value = new QLabel(QStringLiteral("0dB"), box);
    m.value->setFont(font_14());
    m.value->setAlignment(Qt::AlignCenter);
    white_text(m.value);
    col->addWidget(m.value);
    sides->addLayout(col);
    const unsigned bus = bus_of(s);
    // Mute toggles the bus's ROLE_ON word; the button's checked state is then set by
    // overview_main_param, checked when that word is 0.
    QObject::connect(m.mute, &QAbstractButton::clicked,
                     [bus] { page_toggle(role_id(CH_BUS, bus, ROLE_ON)); });
    QObject::connect(m.solo, &QAbstractButton::clicked, [s] { solo_clicked(s); });
    // The user pointer is &g.sides[s], and the side is its distance from g.sides, e.g. &g.sides[1]
    // - g.sides = 1; this works because g has a fixed address.
    m.fader->set_callback(
        [](Fader*, int event, void* side) {
            if (event == FADER_VALUE_CHANGED)
                fader_moved(static_cast<int>(static_cast<Side*>(side) - g.sides));
        },
        &m);
}

} // namespace

QWidget* overview_main_create(QWidget* parent) {
    // Resetting g drops the pointers to any earlier section's widgets without deleting them.
    g = Section{};
    auto* box = new Box(parent);
    box->set_style_record({255, ui_color::CARD_BG, 4, 1, ui_color::LIGHT_BORDER, 153});
    box->setFixedWidth(160);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(8);
    auto* label = new QLabel(QString::fromUtf8(i18n_text("MAIN")), box);
    // Clicking the label opens the editor of main left only.
    click_watch(
        label, [](QWidget*, void*) { open_editor(CH_BUS, MAIN_LEFT_BUS); }, nullptr);
    label->setFont(font_20());
    label->setAlignment(Qt::AlignCenter);
    white_text(label);
    column->addWidget(label);
    g.link = grad_button_create(box);
    g.link->setCheckable(true);
    g.link->setFont(font_20());
    button_set_text(g.link, QString::fromUtf8(i18n_text("LINK L&R")));
    g.link->setMinimumHeight(40);
    QObject::connect(g.link, &QAbstractButton::clicked, [] { link_clicked(); });
    column->addWidget(g.link);
    auto* sides = new QHBoxLayout;
    for (int s = 0; s < 2; ++s)
        build_side(box, sides, s);
    column->addLayout(sides, 1);
    g.box = box;
    return box;
}

// Return values: ID_BUS_LINKS updates LINK but returns false, so the caller goes on to handle it;
// an identifier of main left or right returns true even when its slot has no known role. The fader
// is not moved while the user drags it. The solo button reads the solo word page_solo_id picks,
// ROLE_SOLO for left and ROLE_SOLO_RIGHT for right.
bool overview_main_param(ParamId id, std::uint16_t v) {
    if (!g.box) return false;
    if (id == ID_BUS_LINKS) {
        g.link->setChecked((v >> MAIN_LINK_BIT) & 1u);
        return false; // the page reselects on link changes too
    }
    const ParamAttr a = param_attr(id);
    if (a.channel_type != CH_BUS ||
        (a.channel_index != MAIN_LEFT_BUS && a.channel_index != MAIN_RIGHT_BUS))
        return false;
    const int side = a.channel_index == MAIN_LEFT_BUS ? 0 : 1;
    Side& m = g.sides[side];
    SlotRole role;
    unsigned k = 0;
    if (!role_of_slot(CH_BUS, a.slot, &role, &k)) return true;
    if (role == ROLE_LEVEL && !m.fader->dragging()) {
        fader_set_value(m.fader, static_cast<float>(value_to_eng(KIND_FADER, v)));
        m.value->setText(QString::fromUtf8(value_text(KIND_FADER, v)));
    }
    if (role == ROLE_ON) m.mute->setChecked(v == 0);
    if (id == page_solo_id(CH_BUS, a.channel_index)) m.solo->setChecked(solo_word_on(v));
    return true;
}

// Three identifiers per side (level, on and solo) and then the link word, each pushed through
// overview_main_param as if reported.
void overview_main_refresh() {
    for (int side = 0; side < 2; ++side)
        for (const ParamId id :
             {role_id(CH_BUS, bus_of(side), ROLE_LEVEL), role_id(CH_BUS, bus_of(side), ROLE_ON),
              page_solo_id(CH_BUS, bus_of(side))})
            overview_main_param(id, page_get(id));
    overview_main_param(ID_BUS_LINKS, page_get(ID_BUS_LINKS));
}
