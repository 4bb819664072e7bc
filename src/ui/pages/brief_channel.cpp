#include "ui/pages/brief_channel.h"

#include "core/channels/channel_colour.h"
#include "core/channels/channel_copy.h"
#include "core/channels/channel_table.h"
#include "core/channels/meter_levels.h"
#include "core/host/config_block.h"
#include "core/i18n/i18n.h"
#include "core/params/param_attr.h"
#include "core/params/value_kind.h"
#include "core/params/value_text.h"
#include "core/protocol/engine.h"
#include "ui/entry/text_entry.h"
#include "ui/eq/eq_graph.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/ui_context.h"
#include "ui/pages/channel_card.h"
#include "ui/pages/meter_bridge.h"
#include "ui/pages/route_panel.h"
#include "ui/res/resources.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/long_press.h"
#include "ui/toolkit/modal_layer.h"
#include "ui/toolkit/share_size.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/channel_strip.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/strip_value_label.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

constexpr int CARD_COUNT = BANK_MAX_ENTRIES;
constexpr int GRID_COLUMNS = 7;
constexpr std::uint8_t NO_CARD = 0xFF;
constexpr ParamId ID_MAIN_SOLO_L = 4646, ID_MAIN_SOLO_L_OTHER = 4647;
constexpr ParamId ID_MAIN_SOLO_R = 4756, ID_MAIN_SOLO_R_OTHER = 4755;
constexpr unsigned MAIN_LINK_BIT = 8;
// The right half of the digital input has no card of its own: its sends
// show on the digital input's ROUTE panel.
constexpr unsigned DIGITAL_RIGHT_SENDS_FIRST = 13, DIGITAL_RIGHT_AUX_LAST = 26,
                   DIGITAL_RIGHT_SENDS_LAST = 30;

struct Binding {
    bool used = false;
    ChannelType type = 0;
    unsigned index = 0;
};

struct MainSide {
    GradButton* mute = nullptr;
    GradButton* solo = nullptr;
    Fader* fader = nullptr;
    QLabel* value = nullptr;
};

struct Page {
    QPointer<PageFrame> frame;
    int shown_bank = -1;
    std::array<int, 4> remembered{-1, -1, -1, -1}; // selected card code per bank
    int selected = -1;                             // code of the selected card
    std::array<ChannelCard*, CARD_COUNT> cards{};
    std::array<Binding, CARD_COUNT> bindings{};
    std::array<std::uint8_t, CHANNEL_CODE_COUNT> card_of_code{};
    QWidget* grid = nullptr;
    QGridLayout* grid_layout = nullptr;
    QWidget* dca_row = nullptr;
    std::array<ChannelStrip*, DCA_COUNT> dcas{};
    QWidget* main = nullptr;
    RoutePanel* route = nullptr;
    GradButton* link = nullptr;
    MainSide sides[2];
    QWidget* overlay = nullptr;
    ChannelCard* waiting_phantom = nullptr;
    QVBoxLayout* column = nullptr;
    QTimer* meter_timer = nullptr;       // runs while the page is on screen
    QTimer* route_names_timer = nullptr; // one shot after a rename
} g;

ParamStore* store() {
    return ui_context().store;
}
std::uint16_t get(ParamId id) {
    return store() ? param_get(*store(), id) : 0;
}
void write(ParamId id, std::uint16_t v, bool notify = true) {
    if (store()) param_set_linked(*store(), id, v, notify);
}
void toggle(ParamId id) {
    write(id, get(id) == 0 ? 1 : 0);
}

bool soloed(std::uint16_t v) {
    return !(v & 0x4000) && (v & LEVEL_MASK) != 0;
}
std::uint16_t with_level(std::uint16_t v, std::uint16_t level) {
    return static_cast<std::uint16_t>((v & ~LEVEL_MASK) | level);
}
std::uint16_t level_from_db(std::uint16_t current, float db) {
    return with_level(current, eng_to_value(15, db) & LEVEL_MASK);
}

int card_index(const ChannelCard* c) {
    const auto it = std::find(g.cards.begin(), g.cards.end(), c);
    return it == g.cards.end() ? -1 : static_cast<int>(it - g.cards.begin());
}

// --- the ROUTE panel ------------------------------------------------------

// The send slot a ROUTE row writes for the selected channel, or -1.
int route_slot(ChannelType type, int group, int row) {
    if (type == CH_INPUT)
        return group == ROUTE_AUX ? 13 + row : group == ROUTE_FX ? 33 + row : 29 + row;
    if (type == CH_EFFECT)
        return group == ROUTE_AUX ? 183 + row : group == ROUTE_MAIN ? 199 + row : -1;
    return -1;
}

// The ROUTE row that shows a send slot of the selected channel.
bool route_row_of(ChannelType type, unsigned slot, int* group, int* row) {
    const int s = static_cast<int>(slot);
    if (type == CH_INPUT) {
        if (s >= 13 && s <= 26) return *group = ROUTE_AUX, *row = s - 13, true;
        if (s >= 29 && s <= 30) return *group = ROUTE_MAIN, *row = s - 29, true;
        if (s >= 33 && s <= 36) return *group = ROUTE_FX, *row = s - 33, true;
    }
    if (type == CH_EFFECT) {
        if (s >= 183 && s <= 196) return *group = ROUTE_AUX, *row = s - 183, true;
        if (s >= 199 && s <= 200) return *group = ROUTE_MAIN, *row = s - 199, true;
    }
    return false;
}

void route_changed(int group, int row, double fraction) {
    ChannelRef ch;
    if (g.selected < 0 || !channel_of_code(static_cast<unsigned>(g.selected), &ch)) return;
    const int slot = route_slot(ch.type, group, row);
    if (slot < 0) return;
    const ParamId id = param_id(ch.type, ch.index, static_cast<unsigned>(slot));
    // The top three bits of a send word are switches that stay as they are.
    const std::uint16_t level = value_from_position(16, fraction) & 0x1FFF;
    write(id, static_cast<std::uint16_t>((get(id) & 0xE000) | level));
}

void on_param(PageFrame*, std::uint16_t id, std::uint16_t v, std::uint8_t);
void deliver(ParamId id);

QString name_of(ChannelType t, unsigned i) {
    return QString::fromUtf8(channel_name(ui_context().names, t, i));
}

// The ROUTE title: the selected channel's name, both names for a linked pair.
void title_route(const ChannelRef& ch) {
    QString title = name_of(ch.type, ch.index);
    if (ch.type == CH_INPUT && store() && is_linked(*store(), CH_INPUT, ch.index))
        title =
            name_of(CH_INPUT, ch.index & ~1u) + QLatin1Char('/') + name_of(CH_INPUT, ch.index | 1u);
    g.route->set_title(title);
}

// The ROUTE rows are named after the buses and effect returns they feed.
void name_route_rows() {
    for (int r = 0; r < ROUTE_AUX_ROWS; ++r)
        g.route->set_row_name(ROUTE_AUX, r, name_of(CH_BUS, static_cast<unsigned>(r)));
    for (int r = 0; r < ROUTE_FX_ROWS; ++r)
        g.route->set_row_name(ROUTE_FX, r, name_of(CH_EFFECT, static_cast<unsigned>(r)));
    g.route->set_row_name(ROUTE_MAIN, 0, name_of(CH_BUS, MAIN_LEFT_BUS));
    g.route->set_row_name(ROUTE_MAIN, 1, name_of(CH_BUS, MAIN_RIGHT_BUS));
}

void bind_route() {
    ChannelRef ch;
    if (g.selected < 0 || !channel_of_code(static_cast<unsigned>(g.selected), &ch)) {
        g.route->hide();
        return;
    }
    title_route(ch);
    // Asked of the grid's own flag: before the window is first shown nothing
    // counts as visible, and the panel must be there from the start.
    g.route->setVisible(!g.grid->isHidden() && ch.type != CH_BUS);
    g.route->show_group(ROUTE_AUX, ch.type != CH_BUS);
    g.route->show_group(ROUTE_FX, ch.type == CH_INPUT);
    g.route->show_group(ROUTE_MAIN, ch.type != CH_BUS);
    name_route_rows();
    for (int group = 0; group < 3; ++group) {
        const int rows = group == ROUTE_AUX  ? ROUTE_AUX_ROWS
                         : group == ROUTE_FX ? ROUTE_FX_ROWS
                                             : ROUTE_MAIN_ROWS;
        for (int r = 0; r < rows; ++r) {
            const int slot = route_slot(ch.type, group, r);
            if (slot >= 0) {
                const ParamId id = param_id(ch.type, ch.index, static_cast<unsigned>(slot));
                on_param(g.frame, id, get(id), 0);
            }
        }
    }
    if (is_digital_input(ch.type, ch.index))
        for (unsigned s = DIGITAL_RIGHT_SENDS_FIRST; s <= DIGITAL_RIGHT_AUX_LAST; ++s)
            deliver(param_id(CH_INPUT, ch.index + 1, s));
}

// --- selection -----------------------------------------------------------

void select_code(int code) {
    ChannelRef ch;
    if (!channel_of_code(static_cast<unsigned>(code), &ch) ||
        g.card_of_code[static_cast<std::size_t>(code)] == NO_CARD)
        return;
    g.selected = code;
    if (g.shown_bank >= 0 && g.shown_bank < 4)
        g.remembered[static_cast<std::size_t>(g.shown_bank)] = code;
    for (ChannelCard* c : g.cards)
        c->setChecked(false);
    const auto check = [](unsigned c) {
        if (c < CHANNEL_CODE_COUNT && g.card_of_code[c] != NO_CARD)
            g.cards[g.card_of_code[c]]->setChecked(true);
    };
    if (store() && ch.type == CH_INPUT && is_linked(*store(), ch.type, ch.index))
        check(channel_code(CH_INPUT, ch.index ^ 1u));
    check(static_cast<unsigned>(code));
    bind_route();
}

void reselect() {
    if (g.selected >= 0) select_code(g.selected);
}

// --- writes from the controls ---------------------------------------------

void card_event(ChannelCard* card, int code, void*) {
    const int i = card_index(card);
    if (i < 0 || !g.bindings[static_cast<std::size_t>(i)].used) return;
    const Binding& b = g.bindings[static_cast<std::size_t>(i)];
    switch (code) {
    case CARD_NAME:
        open_editor(b.type, b.index);
        break;
    case CARD_MUTE:
        toggle(param_id(b.type, b.index, ALIAS_ON));
        break;
    case CARD_SOLO: {
        const ParamId id = param_id(b.type, b.index, ALIAS_SOLO);
        const std::uint16_t level = soloed(get(id)) ? 0 : LEVEL_0DB;
        write(id, with_level(get(id), level));
        write(static_cast<ParamId>(id + 1), with_level(get(static_cast<ParamId>(id + 1)), level));
        break;
    }
    case CARD_PHANTOM: {
        const ParamId id = param_id(CH_INPUT, b.index, SLOT_INPUT_PHANTOM);
        if (get(id) != 0) {
            write(id, 0);
        } else {
            // Phantom power on needs a confirmation.
            card->set_phantom(false);
            g.waiting_phantom = card;
            g.overlay->show();
            g.overlay->raise();
        }
        break;
    }
    case CARD_FADER: {
        const ParamId id = param_id(b.type, b.index, ALIAS_LEVEL);
        write(id, level_from_db(get(id), card->fader()->value()));
        break;
    }
    case CARD_PAN:
        write(param_id(CH_INPUT, b.index, 11), eng_to_value(2, card->pan_value() - 100));
        break;
    default:
        break;
    }
    if (code != CARD_NAME) select_code(static_cast<int>(channel_code(b.type, b.index)));
}

void phantom_answer(bool yes) {
    g.overlay->hide();
    ChannelCard* card = g.waiting_phantom;
    g.waiting_phantom = nullptr;
    const int i = card_index(card);
    if (!yes || i < 0) return;
    write(param_id(CH_INPUT, g.bindings[static_cast<std::size_t>(i)].index, SLOT_INPUT_PHANTOM), 1);
}

void dca_event(ChannelStrip* strip, int code, void*) {
    const auto it = std::find(g.dcas.begin(), g.dcas.end(), strip);
    const unsigned d = static_cast<unsigned>(it - g.dcas.begin());
    switch (code) {
    case CHANNEL_STRIP_ENTER:
        open_editor(CH_DCA, d);
        break;
    case CHANNEL_STRIP_OFF:
        toggle(param_id(CH_DCA, d, 235));
        break;
    case CHANNEL_STRIP_FADER: {
        const ParamId id = param_id(CH_DCA, d, ALIAS_LEVEL);
        write(id, level_from_db(get(id), strip->fader()->value()));
        break;
    }
    default:
        break;
    }
}

void main_solo(int side) {
    const ParamId id = side == 0 ? ID_MAIN_SOLO_L : ID_MAIN_SOLO_R;
    const ParamId other = side == 0 ? ID_MAIN_SOLO_L_OTHER : ID_MAIN_SOLO_R_OTHER;
    const bool on = g.sides[side].solo->isChecked();
    write(id, with_level(get(id), on ? LEVEL_0DB : 0));
    write(other, 0, false);
}

// Linking the main pair first gives the right bus the left bus's settings,
// so the pair starts out alike; unlinking leaves both as they are.
void main_link() {
    const std::uint16_t links = get(ID_BUS_LINKS);
    const std::uint16_t bit = 1u << MAIN_LINK_BIT;
    if (links & bit) {
        write(ID_BUS_LINKS, static_cast<std::uint16_t>(links & ~bit));
        return;
    }
    if (store()) copy_output_channel(*store(), MAIN_RIGHT_BUS, MAIN_LEFT_BUS);
    write(ID_BUS_LINKS, static_cast<std::uint16_t>(links | bit));
}

// --- renaming ----------------------------------------------------------------

void on_name(PageFrame*, int code, const char* text);

void rename_done(QWidget*, std::uint16_t, int code, void*, const char* text) {
    ChannelRef ch;
    if (!channel_of_code(static_cast<unsigned>(code), &ch)) return;
    // An emptied name brings the default label back.
    const char* name = *text ? text : channel_default_label(ch.type, ch.index);
    if (ui_context().engine) set_custom_channel_name(*ui_context().engine, code, name);
    on_name(g.frame, code, name);
}

void rename_open(QWidget* target, unsigned code) {
    ChannelRef ch;
    if (!channel_of_code(code, &ch)) return;
    text_entry_open(rename_done, QRect(), target, ENTRY_CODE_FREE_TEXT,
                    static_cast<std::uint16_t>(ENTRY_TOUCH_ACCEPTS | ENTRY_ALLOW_EMPTY | code),
                    nullptr, name_of(ch.type, ch.index));
}

// --- building -------------------------------------------------------------

class ClickLabel : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (rect().contains(e->position().toPoint())) open_editor(CH_BUS, MAIN_LEFT_BUS);
    }
};

QWidget* build_main_section(QWidget* parent) {
    auto* box = new Box(parent);
    box->set_style_record({255, ui_color::CARD_BG, 4, 1, 0xD6DB, 153});
    box->setFixedWidth(160);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(8);
    auto* label = new ClickLabel(QString::fromUtf8(i18n_text("MAIN")), box);
    label->setFont(font_20());
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: white;"));
    column->addWidget(label);
    g.link = new GradButton(box);
    g.link->setCheckable(true);
    g.link->setFont(font_20());
    button_set_text(g.link, QString::fromUtf8(i18n_text("LINK L&R")));
    g.link->setMinimumHeight(40);
    QObject::connect(g.link, &QAbstractButton::clicked, [] { main_link(); });
    column->addWidget(g.link);
    auto* sides = new QHBoxLayout;
    for (int s = 0; s < 2; ++s) {
        MainSide& m = g.sides[s];
        auto* col = new QVBoxLayout;
        col->setSpacing(4);
        m.mute = new GradButton(box);
        m.mute->setCheckable(true);
        m.mute->set_scheme(SCHEME_MUTE);
        button_set_text(m.mute, QStringLiteral("M"));
        m.solo = new GradButton(box);
        m.solo->setCheckable(true);
        m.solo->set_scheme(SCHEME_ON);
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
        m.value->setAlignment(Qt::AlignCenter);
        m.value->setStyleSheet(QStringLiteral("color: white;"));
        col->addWidget(m.value);
        sides->addLayout(col);
        const unsigned bus = s == 0 ? MAIN_LEFT_BUS : MAIN_RIGHT_BUS;
        QObject::connect(m.mute, &QAbstractButton::clicked,
                         [bus] { toggle(param_id(CH_BUS, bus, ALIAS_ON)); });
        QObject::connect(m.solo, &QAbstractButton::clicked, [s] { main_solo(s); });
        QObject::connect(m.fader, &Fader::value_changed, [bus, &m] {
            const ParamId id = param_id(CH_BUS, bus, ALIAS_LEVEL);
            const std::uint16_t v = level_from_db(get(id), m.fader->value());
            m.value->setText(QString::fromUtf8(value_text(15, v)));
            write(id, v);
        });
    }
    column->addLayout(sides, 1);
    return box;
}

// The phantom-power question, over the whole page.
QWidget* build_overlay(QWidget* page) {
    auto* overlay = new ModalLayer(page, 153);
    auto* center = new QVBoxLayout(overlay);
    auto* box = new Box(overlay);
    box->set_style_record({255, 0xFCC0, 4, 1, 0xFFFF, 255});
    keep_share_of(box, overlay, 70, 50);
    auto* column = new QVBoxLayout(box);
    column->setSpacing(48);
    column->setAlignment(Qt::AlignCenter);
    auto* question =
        new QLabel(QString::fromUtf8(i18n_text("Are you sure to turn on the phantom power?")), box);
    question->setFont(font_24());
    question->setStyleSheet(QStringLiteral("color: white;"));
    question->setAlignment(Qt::AlignCenter);
    question->setWordWrap(true);
    column->addWidget(question);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(48);
    for (const char* text : {"NO", "YES"}) {
        auto* b = new GradButton(box);
        b->setFont(font_32());
        button_set_text(b, QString::fromUtf8(i18n_text(text)));
        b->setFixedSize(120, 60);
        const bool yes = text[0] == 'Y';
        QObject::connect(b, &QAbstractButton::clicked, [yes] { phantom_answer(yes); });
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    center->addWidget(box, 0, Qt::AlignCenter);
    overlay->hide();
    return overlay;
}

// The eight DCA strips, built the first time the DCA bank is shown: the
// first screen does not need them.
void build_dca_strips() {
    if (g.dcas[0]) return;
    auto* dcas = static_cast<QHBoxLayout*>(g.dca_row->layout());
    for (unsigned d = 0; d < DCA_COUNT; ++d) {
        auto* s = new ChannelStrip(g.dca_row);
        s->setFont(font_20());
        s->set_name(QStringLiteral("DCA%1").arg(d + 1));
        button_set_text(s->add_enter(), QString::fromUtf8(i18n_text("EDIT")));
        button_set_text(s->add_off(), QString::fromUtf8(i18n_text("OFF")));
        s->enter_button()->setFixedHeight(48);
        s->off_button()->setFixedHeight(48);
        s->fader()->setFont(font_16());
        // The cards' look, and the full-size knob with long ticks.
        s->set_colours({ui_color::CARD_BG, ui_color::CARD_BG, ui_color::CARD_BG_CHECKED,
                        ui_color::CARD_BORDER_CHECKED});
        s->set_side_padding(8);
        fader_set_knob_image(s->fader(), "res/common/img_slider_normal.png");
        FaderLook look = s->fader()->look();
        look.tick_len = 8;
        look.label_gap = 4;
        s->fader()->set_look(look);
        s->add_value_label();
        s->mute_button()->hide();
        s->solo_button()->hide();
        s->setMaximumWidth(180);
        s->set_callback(dca_event, nullptr);
        long_press_watch(s->name_label(),
                         [d](QWidget* w) { rename_open(w, channel_code(CH_DCA, d)); });
        dcas->addWidget(s, 1);
        g.dcas[d] = s;
    }
}

void refresh_meters();

void create(PageFrame* page, int) {
    g = Page{};
    g.frame = page;
    g.column = new QVBoxLayout(page);
    g.column->setContentsMargins(0, 0, 0, 0);
    g.column->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    g.grid = new QWidget(page);
    g.grid_layout = new QGridLayout(g.grid);
    g.grid_layout->setContentsMargins(0, 0, 0, 0);
    g.grid_layout->setSpacing(3);
    for (int c = 0; c < GRID_COLUMNS; ++c)
        g.grid_layout->setColumnStretch(c, 1);
    for (int r = 0; r < 2; ++r)
        g.grid_layout->setRowStretch(r, 1);
    for (ChannelCard*& card : g.cards) {
        card = new ChannelCard(g.grid);
        card->set_callback(card_event, nullptr);
        long_press_watch(card->name_button(), [card](QWidget* w) {
            const Binding& b = g.bindings[static_cast<std::size_t>(card_index(card))];
            if (b.used) rename_open(w, channel_code(b.type, b.index));
        });
        card->hide();
        QObject::connect(card, &QAbstractButton::clicked, [card] {
            const int i = card_index(card);
            const Binding& b = g.bindings[static_cast<std::size_t>(i)];
            if (b.used) select_code(static_cast<int>(channel_code(b.type, b.index)));
        });
    }
    top->addWidget(g.grid, 1);
    g.dca_row = new QWidget(page);
    auto* dcas = new QHBoxLayout(g.dca_row);
    dcas->setContentsMargins(0, 0, 0, 0);
    dcas->setSpacing(4);
    g.dca_row->hide();
    top->addWidget(g.dca_row, 1);
    g.main = build_main_section(page);
    top->addWidget(g.main);
    g.route = new RoutePanel(page);
    g.route->setFixedWidth(160);
    g.route->set_callback(route_changed);
    top->addWidget(g.route);
    g.column->addLayout(top, 1);
    QWidget* bridge = meter_bridge_create(page);
    g.column->addWidget(bridge);
    g.overlay = build_overlay(page);
    g.meter_timer = new QTimer(page);
    g.meter_timer->setInterval(100);
    QObject::connect(g.meter_timer, &QTimer::timeout, refresh_meters);
    g.route_names_timer = new QTimer(page);
    g.route_names_timer->setSingleShot(true);
    g.route_names_timer->setInterval(100);
    QObject::connect(g.route_names_timer, &QTimer::timeout, name_route_rows);
    g.card_of_code.fill(NO_CARD);
}

// --- bank layout -------------------------------------------------------------

CardKind kind_of(ChannelType type, unsigned index) {
    if (type == CH_INPUT) return index == 32 ? CARD_DIGITAL : CARD_INPUT;
    return type == CH_EFFECT ? CARD_EFFECT : CARD_BUS;
}

void lay_out_bank(int bank) {
    const Bank& b = bank_at(bank);
    const bool dca = b.count > 0 && b.entries[b.count - 1].type == CH_DCA;
    g.grid->setVisible(!dca);
    if (dca) build_dca_strips();
    g.dca_row->setVisible(dca);
    if (dca) g.route->hide();
    g.card_of_code.fill(NO_CARD);
    for (std::size_t i = 0; i < g.cards.size(); ++i) {
        g.bindings[i] = Binding{};
        g.cards[i]->hide();
        g.cards[i]->setChecked(false);
        g.grid_layout->removeWidget(g.cards[i]);
    }
    if (dca) return;
    // Entries sorted by channel family; the second family starts the second
    // row when the first fits in one.
    std::vector<BankEntry> entries(b.entries, b.entries + b.count);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const BankEntry& x, const BankEntry& y) { return x.type < y.type; });
    int slot = 0, card = 0;
    bool second_family = false;
    for (const BankEntry& e : entries) {
        if (e.hidden) continue;
        if (!second_family && e.type != entries.front().type) {
            second_family = true;
            if (slot < GRID_COLUMNS) slot = GRID_COLUMNS;
        }
        if (card >= CARD_COUNT || slot >= CARD_COUNT) break;
        ChannelCard* c = g.cards[static_cast<std::size_t>(card)];
        g.bindings[static_cast<std::size_t>(card)] = {true, e.type, e.index};
        g.card_of_code[channel_code(e.type, e.index)] = static_cast<std::uint8_t>(card);
        c->set_kind(kind_of(e.type, e.index));
        g.grid_layout->addWidget(c, slot / GRID_COLUMNS, slot % GRID_COLUMNS);
        c->show();
        ++card;
        ++slot;
    }
}

void renotify_all() {
    if (!store()) return;
    for (const Binding& b : g.bindings) {
        if (!b.used) continue;
        unsigned first = 0, last = 71;
        if (b.type == CH_EFFECT) first = 181, last = 234;
        if (b.type == CH_BUS) first = 72, last = 180;
        for (unsigned s = first; s <= last; ++s)
            deliver(param_id(b.type, b.index, s));
    }
    for (unsigned d = 0; g.dcas[0] && d < DCA_COUNT; ++d)
        for (unsigned s = 235; s <= 243; ++s)
            deliver(param_id(CH_DCA, d, s));
    for (unsigned bus : {MAIN_LEFT_BUS, MAIN_RIGHT_BUS})
        for (unsigned s = ALIAS_LEVEL; s <= ALIAS_SOLO; ++s)
            deliver(param_id(CH_BUS, bus, s));
    deliver(param_id(CH_BUS, MAIN_LEFT_BUS, 84));
    deliver(param_id(CH_BUS, MAIN_RIGHT_BUS, 85));
    deliver(ID_INPUT_LINKS);
    deliver(ID_BUS_LINKS);
    for (unsigned c = 0; c < CHANNEL_CODE_COUNT; ++c)
        deliver(channel_colour_id(c));
}

void deliver(ParamId id) {
    on_param(g.frame, id, get(id), 0);
}

void name_cards() {
    for (std::size_t i = 0; i < g.cards.size(); ++i) {
        const Binding& b = g.bindings[i];
        if (b.used) g.cards[i]->set_name(name_of(b.type, b.index));
    }
    for (unsigned d = 0; g.dcas[0] && d < DCA_COUNT; ++d)
        g.dcas[d]->set_name(name_of(CH_DCA, d));
}

void on_arg(PageFrame* page, std::int32_t arg) {
    g.overlay->hide();
    g.waiting_phantom = nullptr;
    QWidget* bridge = meter_bridge_object();
    if (bridge && bridge->parentWidget() != page) {
        bridge->setParent(page);
        g.column->addWidget(bridge);
        bridge->show();
    }
    int bank = arg >= 0 ? bank_of_code(static_cast<unsigned>(arg)) : -1;
    if (bank < 0) bank = current_bank();
    if (bank != g.shown_bank) {
        g.shown_bank = bank;
        g.selected = -1;
        lay_out_bank(bank);
        for (std::size_t i = 0; i < g.cards.size(); ++i) {
            const Binding& b = g.bindings[i];
            if (b.used && b.type == CH_INPUT && store())
                g.cards[i]->set_pan_enabled(!is_linked(*store(), CH_INPUT, b.index));
        }
    }
    if (arg >= 0 && arg < CHANNEL_CODE_COUNT &&
        g.card_of_code[static_cast<std::size_t>(arg)] != NO_CARD)
        select_code(arg);
    if (g.selected < 0 && bank < 4) {
        const int remembered = g.remembered[static_cast<std::size_t>(bank)];
        if (remembered >= 0 && g.card_of_code[static_cast<std::size_t>(remembered)] != NO_CARD)
            select_code(remembered);
        else if (g.bindings[0].used)
            select_code(static_cast<int>(channel_code(g.bindings[0].type, g.bindings[0].index)));
    }
    name_cards();
    renotify_all();
}

// --- changes from the store --------------------------------------------------

// The card's EQ curve: the filter types and frequencies, and the bands.
void eq_param(ChannelCard* card, const ParamAttr& a, std::uint16_t v) {
    EqGraph* eq = card->eq();
    switch (a.kind) {
    case 17:
        eq_point_set_code(eq_graph_high_pass(eq), v);
        return;
    case 18:
        eq_point_set_code(eq_graph_low_pass(eq), v);
        return;
    case 19:
        eq_point_set_freq(eq_graph_high_pass(eq), value_to_eng(19, v));
        return;
    case 20:
        eq_point_set_freq(eq_graph_low_pass(eq), value_to_eng(20, v));
        return;
    default:
        break;
    }
    const int band = param_eq_band_of_slot(a.slot);
    EqPoint* p = band >= 0 && band < eq_graph_band_count(eq) ? eq_graph_band(eq, band) : nullptr;
    if (!p) return;
    if (a.kind == 21) eq_point_set_freq(p, value_to_eng(21, v));
    if (a.kind == 22) eq_point_set_gain(p, value_to_eng(22, v));
    if (a.kind == 23) eq_point_set_q(p, value_to_eng(23, v));
}

void card_param(ChannelCard* card, const ParamAttr& a, std::uint16_t v) {
    const unsigned s = a.slot;
    const ChannelType t = a.channel_type;
    if (a.kind >= 17 && a.kind <= 23) eq_param(card, a, v);
    if (t == CH_INPUT) {
        if (s == 1) card->set_phantom(v != 0);
        if (s == 2) card->set_gate(v != 0);
        if (s == 8) card->set_gain(value_to_eng(3, v));
        if (s == 11) card->set_pan(v);
        if (s == 39) card->set_comp(v != 0);
    }
    if (t == CH_BUS && s == 78) card->set_comp(v != 0);
    if ((t == CH_INPUT && s == 10) || (t == CH_BUS && s == 74) || (t == CH_EFFECT && s == 182))
        card->set_mute(v == 0);
    if ((t == CH_INPUT && s == 12) || (t == CH_BUS && s == 72) || (t == CH_EFFECT && s == 181))
        card->set_level(v);
    if ((t == CH_INPUT && s == 31) || (t == CH_EFFECT && s == 201) || (t == CH_BUS && s == 84))
        card->set_solo(soloed(v));
    // The odd bus of a linked pair shows its solo through slot 85.
    if (t == CH_BUS && s == 85 && (a.channel_index & 1u) && store() &&
        is_linked(*store(), CH_BUS, a.channel_index))
        card->set_solo(soloed(v));
}

void main_param(const ParamAttr& a, std::uint16_t v) {
    const int side = a.channel_index == MAIN_LEFT_BUS ? 0 : 1;
    MainSide& m = g.sides[side];
    if (a.slot == 72 && !m.fader->dragging()) {
        m.fader->set_value(static_cast<float>(value_to_eng(15, v)));
        m.value->setText(QString::fromUtf8(value_text(15, v)));
    }
    if (a.slot == 74) m.mute->setChecked(v == 0);
    if ((side == 0 && a.slot == 84) || (side == 1 && a.slot == 85)) m.solo->setChecked(soloed(v));
}

void dca_param(const ParamAttr& a, std::uint16_t v) {
    ChannelStrip* strip = g.dcas[a.channel_index];
    if (!strip) return; // not built yet: shown, it reads the store
    if (a.slot == 236) strip->set_value(static_cast<float>(value_to_eng(15, v)));
    if (a.slot == 235 && strip->off_button()) {
        strip->off_button()->setChecked(v != 0);
        button_set_text(strip->off_button(), QString::fromUtf8(i18n_text(v != 0 ? "ON" : "OFF")));
    }
}

void on_param(PageFrame*, std::uint16_t id, std::uint16_t v, std::uint8_t) {
    if (id == ID_BUS_LINKS) g.link->setChecked((v >> MAIN_LINK_BIT) & 1u);
    if (id == ID_INPUT_LINKS || id == ID_BUS_LINKS) {
        reselect();
        return;
    }
    const int colour_code = channel_colour_code(id);
    if (colour_code >= 0) {
        const std::uint8_t c = g.card_of_code[static_cast<std::size_t>(colour_code)];
        if (c != NO_CARD) g.cards[c]->set_name_colour(channel_colour(v));
        return;
    }
    const ParamAttr a = param_attr(id);
    if (a.channel_type == CH_BUS &&
        (a.channel_index == MAIN_LEFT_BUS || a.channel_index == MAIN_RIGHT_BUS)) {
        main_param(a, v);
        return;
    }
    if (a.channel_type == CH_DCA) {
        dca_param(a, v);
        return;
    }
    if (a.channel_type < CH_INPUT || a.channel_type > CH_BUS) return;
    if (is_digital_input_second(a.channel_type, a.channel_index)) {
        int group = 0, row = 0;
        if (a.slot >= DIGITAL_RIGHT_SENDS_FIRST && a.slot <= DIGITAL_RIGHT_SENDS_LAST &&
            g.selected == static_cast<int>(channel_code(CH_INPUT, a.channel_index - 1)) &&
            route_row_of(CH_INPUT, a.slot, &group, &row))
            g.route->set_row(group, row, v);
        return;
    }
    const unsigned code = channel_code(a.channel_type, a.channel_index);
    int group = 0, row = 0;
    if (static_cast<int>(code) == g.selected && route_row_of(a.channel_type, a.slot, &group, &row))
        g.route->set_row(group, row, v);
    if (code >= CHANNEL_CODE_COUNT || g.card_of_code[code] == NO_CARD) return;
    card_param(g.cards[g.card_of_code[code]], a, v);
}

void on_name(PageFrame*, int code, const char* text) {
    ChannelRef ch;
    if (!channel_of_code(static_cast<unsigned>(code), &ch)) return;
    const QString name = text && *text
                             ? QString::fromUtf8(text)
                             : QString::fromUtf8(channel_default_label(ch.type, ch.index));
    if (ch.type == CH_DCA) {
        if (g.dcas[ch.index]) g.dcas[ch.index]->set_name(name);
        return;
    }
    const std::uint8_t c = g.card_of_code[static_cast<std::size_t>(code)];
    if (c != NO_CARD) g.cards[c]->set_name(name);
    ChannelRef selected;
    if (g.selected >= 0 && channel_of_code(static_cast<unsigned>(g.selected), &selected) &&
        selected.type == ch.type && (selected.index | 1u) == (ch.index | 1u))
        title_route(selected);
    // Buses and effect returns name the ROUTE rows.
    if (ch.type == CH_BUS || ch.type == CH_EFFECT) g.route_names_timer->start();
}

void on_key(PageFrame*, int key) {
    // The panel's 48V key acts on the selected card.
    if (key != 77 || g.selected < 0) return;
    const std::uint8_t c = g.card_of_code[static_cast<std::size_t>(g.selected)];
    if (c != NO_CARD && g.bindings[c].type == CH_INPUT)
        card_event(g.cards[c], CARD_PHANTOM, nullptr);
}

// The cards read the levels the meter bridge below them asks the mixer for.
void refresh_meters() {
    ParamStore* s = store();
    if (!s || !ui_context().online) return;
    const bool post_fader = config_block.post_fader_meters != 0;
    for (std::size_t i = 0; i < g.cards.size(); ++i) {
        const Binding& b = g.bindings[i];
        if (!b.used) continue;
        MeterSource src;
        if (!meter_source(b.type, b.index, &src)) continue;
        const int left = meter_level(*s, b.type, b.index, post_fader);
        MeterSource high = src;
        high.high = true;
        g.cards[i]->set_meters(left, meter_byte(*s, high));
    }
}

void on_show(PageFrame*) {
    g.meter_timer->start();
}
void on_hide(PageFrame*) {
    g.meter_timer->stop();
}

} // namespace

const PageDesc PAGE_DESC_BRIEF_CHANNEL = {
    PAGE_BRIEF_CHANNEL,
    "brief_channel",
    create,
    on_hide,
    on_show,
    on_arg,
    on_key,
    nullptr,
    nullptr,
    on_param,
    on_name,
    nullptr,
};

ChannelCard* brief_card_of(int code) {
    if (code < 0 || code >= CHANNEL_CODE_COUNT) return nullptr;
    const std::uint8_t c = g.card_of_code[static_cast<std::size_t>(code)];
    return c == NO_CARD ? nullptr : g.cards[c];
}

int brief_shown_bank() {
    return g.shown_bank;
}
QWidget* brief_phantom_overlay() {
    return g.overlay;
}
QWidget* brief_main_section() {
    return g.main;
}
RoutePanel* brief_route_panel() {
    return g.route;
}
