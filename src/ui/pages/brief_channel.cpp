/*
 * Runs the channel overview page: a grid of cards for the bank on screen, or the DCA strips when
 * the bank is the DCA bank, beside the main section and the route panel, with the shared meter
 * bridge below. All state lives in the one static g, which create resets. Each on_arg lays out the
 * bank, picks a selection and replays every bound channel's parameters through on_param, so cards
 * reused from another bank show the current store. Controls only write parameters; a card moves
 * when on_param reports the stored value. The meter ticker redraws the cards' meters only while
 * the page is visible.
 */
#include "ui/pages/brief_channel.h"

#include "core/channels/channel_colour.h"
#include "core/channels/channel_table.h"
#include "core/channels/meter_levels.h"
#include "core/host/config_block.h"
#include "core/i18n/i18n.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "core/protocol/engine.h"
#include "ui/entry/text_entry.h"
#include "ui/eq/eq_graph.h"
#include "ui/eq/eq_graph_roles.h"
#include "ui/frame/navigation.h"
#include "ui/frame/ui_context.h"
#include "ui/pages/channel_card.h"
#include "ui/pages/meter_bridge.h"
#include "ui/pages/overview_main.h"
#include "ui/pages/overview_route.h"
#include "ui/pages/page_params.h"
#include "ui/pages/route_panel.h"
#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/confirm_layer.h"
#include "ui/toolkit/press_watch.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/channel_strip.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/ticker.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>

#include <algorithm>
#include <array>

namespace {

// Every entry of a bank can get its own card, so the card pool is sized to the largest bank.
constexpr int CARD_COUNT = BANK_MAX_ENTRIES;
constexpr int GRID_COLUMNS = 7;
// Marks a channel code with no card in card_of_code; card indices are stored as bytes, so they
// must stay below this value.
constexpr std::uint8_t NO_CARD = 0xFF;
constexpr int REMEMBERED_BANKS = 4; // the channel banks remember their selection

// One card's channel; used is false for cards the current bank leaves hidden, and every handler
// that reads a binding checks it first.
struct Binding {
    bool used = false;
    ChannelType type = 0;
    unsigned index = 0;
};

struct Page {
    QPointer<PageFrame> frame;
    // -1 matches no bank, so the first on_arg always lays a bank out.
    int shown_bank = -1;
    std::array<int, REMEMBERED_BANKS> remembered{-1, -1, -1, -1}; // selected code per bank
    int selected = -1;                                            // code of the selected card
    std::array<ChannelCard*, CARD_COUNT> cards{};
    std::array<Binding, CARD_COUNT> bindings{};
    // The reverse of bindings: channel code to card index, NO_CARD for codes not on screen;
    // rebuilt by lay_out_bank.
    std::array<std::uint8_t, CHANNEL_CODE_COUNT> card_of_code{};
    QWidget* grid = nullptr;
    QGridLayout* grid_layout = nullptr;
    QWidget* dca_row = nullptr;
    std::array<ChannelStrip*, DCA_COUNT> dcas{};
    QWidget* main = nullptr;
    RoutePanel* route = nullptr;
    ConfirmLayer* phantom_question = nullptr;
    int waiting_phantom = -1; // input waiting for the answer
    QVBoxLayout* column = nullptr;
} g;

void refresh_meters();

// A linear search over the fixed pool; -1 for a widget that is not one of the cards.
int card_index(const ChannelCard* c) {
    const auto it = std::find(g.cards.begin(), g.cards.end(), c);
    return it == g.cards.end() ? -1 : static_cast<int>(it - g.cards.begin());
}

// Null for a code out of range or a channel not shown in this bank, so callers can pass any code.
ChannelCard* card_of(unsigned code) {
    if (code >= CHANNEL_CODE_COUNT || g.card_of_code[code] == NO_CARD) return nullptr;
    return g.cards[g.card_of_code[code]];
}

void on_param(PageFrame*, std::uint16_t id, std::uint16_t v, std::uint8_t);

// Replays the stored value of id as if the store had just reported it, so a fresh card fills
// through the same on_param path.
void deliver(ParamId id) {
    on_param(g.frame, id, page_get(id), 0);
}

// --- selection -----------------------------------------------------------

void select_code(int code) {
    // A code that is not a channel, or has no card in this bank, leaves the old selection
    // untouched.
    ChannelRef ch;
    if (!channel_of_code(static_cast<unsigned>(code), &ch) || !card_of(static_cast<unsigned>(code)))
        return;
    g.selected = code;
    if (g.shown_bank >= 0 && g.shown_bank < REMEMBERED_BANKS)
        g.remembered[static_cast<std::size_t>(g.shown_bank)] = code;
    // All cards are cleared first, so the previous selection and its partner lose their check.
    for (ChannelCard* c : g.cards)
        c->setChecked(false);
    ParamStore* s = page_store();
    // For a linked input the partner card is checked too; index ^ 1 pairs 0 with 1, 2 with 3 and
    // so on, so selecting input 5 also checks input 4.
    if (s && ch.type == CH_INPUT && is_linked(*s, ch.type, ch.index))
        if (ChannelCard* pair = card_of(channel_code(CH_INPUT, ch.index ^ 1u)))
            pair->setChecked(true);
    card_of(static_cast<unsigned>(code))->setChecked(true);
    // Asked of the grid's own flag: before the window is first shown nothing
    // counts as visible, and the panel must be there from the start.
    overview_route_bind(code, !g.grid->isHidden());
}

// Runs when a link word changes, so the partner checked beside the selection follows the new
// links.
void reselect() {
    if (g.selected >= 0) select_code(g.selected);
}

// --- writes from the controls ---------------------------------------------

void ask_phantom(ChannelCard* card, unsigned input) {
    // The card's button goes back off at once; it turns on only after a yes, when card_param sees
    // the phantom parameter reported as 1.
    card->set_phantom(false);
    // Only one question is pending at a time; a second ask replaces the input that the answer will
    // write.
    g.waiting_phantom = static_cast<int>(input);
    g.phantom_question->ask();
}

void phantom_answer(ConfirmLayer*, bool yes, void*) {
    // The pending input is taken and cleared before anything is written, so a repeated answer
    // writes nothing; on_arg clears it too.
    const int input = g.waiting_phantom;
    g.waiting_phantom = -1;
    if (yes && input >= 0) page_write(role_id(CH_INPUT, unsigned(input), ROLE_PHANTOM), 1);
}

void card_event(ChannelCard* card, int code, void*) {
    const int i = card_index(card);
    // Presses on cards the current bank leaves unbound are ignored.
    if (i < 0 || !g.bindings[static_cast<std::size_t>(i)].used) return;
    const Binding& b = g.bindings[static_cast<std::size_t>(i)];
    switch (code) {
    case CARD_NAME:
        open_editor(b.type, b.index);
        break;
    case CARD_MUTE:
        page_toggle(role_id(b.type, b.index, ROLE_ON));
        break;
    case CARD_SOLO:
        // The new solo state inverts the stored word, not the button, so each press toggles what
        // the mixer holds.
        page_write_solo(b.type, b.index,
                        !solo_word_on(page_get(role_id(b.type, b.index, ROLE_SOLO))));
        break;
    case CARD_PHANTOM: {
        const ParamId id = role_id(CH_INPUT, b.index, ROLE_PHANTOM);
        // Turning phantom power off is written at once; only turning it on goes through the
        // question.
        if (page_get(id) != 0)
            page_write(id, 0);
        else
            ask_phantom(card, b.index); // on needs a confirmation
        break;
    }
    case CARD_FADER: {
        const ParamId id = role_id(b.type, b.index, ROLE_LEVEL);
        // page_level_word turns the fader position into the parameter word for this level id.
        page_write(id, page_level_word(id, fader_get_value(card->fader())));
        break;
    }
    case CARD_PAN:
        // The card's pan value is offset by 100 before conversion, so 100 becomes 0 and 150
        // becomes 50; pan is always written to the input role.
        page_write(role_id(CH_INPUT, b.index, ROLE_PAN),
                   eng_to_value(KIND_PAN, card->pan_value() - 100));
        break;
    default:
        break;
    }
    // Every control except the name also makes its card the selection; the name only opens the
    // editor.
    if (code != CARD_NAME) select_code(static_cast<int>(channel_code(b.type, b.index)));
}

// The strip's position in g.dcas; a strip that is not found gives DCA_COUNT.
unsigned dca_of(const ChannelStrip* strip) {
    return static_cast<unsigned>(std::find(g.dcas.begin(), g.dcas.end(), strip) - g.dcas.begin());
}

void dca_event(ChannelStrip* strip, int code, void*) {
    const unsigned d = dca_of(strip);
    switch (code) {
    case CHANNEL_STRIP_ENTER:
        open_editor(CH_DCA, d);
        break;
    case CHANNEL_STRIP_OFF:
        // OFF toggles the DCA's on word; the button's check and text follow later through
        // dca_param.
        page_toggle(role_id(CH_DCA, d, ROLE_DCA_ON));
        break;
    case CHANNEL_STRIP_FADER: {
        const ParamId id = role_id(CH_DCA, d, ROLE_LEVEL);
        page_write(id, page_level_word(id, fader_get_value(strip->fader())));
        break;
    }
    default:
        break;
    }
}

// --- renaming ----------------------------------------------------------------

void on_name(PageFrame*, int code, const char* text);

void rename_done(QWidget*, std::uint16_t, int code, void*, const char* text) {
    ChannelRef ch;
    if (!channel_of_code(static_cast<unsigned>(code), &ch)) return;
    // An emptied name brings the default label back.
    const char* name = *text ? text : channel_default_label(ch.type, ch.index);
    // The name is stored in the engine only when one is attached; either way the page updates
    // itself through on_name, the same path reported renames take.
    if (ui_context().engine) set_custom_channel_name(*ui_context().engine, code, name);
    on_name(g.frame, code, name);
}

void rename_open(QWidget* target, unsigned code) {
    ChannelRef ch;
    if (!channel_of_code(code, &ch)) return;
    // The channel code is ORed into the entry's flag word beside the accept and allow-empty flags;
    // allowing empty is what lets rename_done bring back the default label.
    text_entry_open(rename_done, QRect(), target, ENTRY_CODE_FREE_TEXT,
                    static_cast<std::uint16_t>(ENTRY_TOUCH_ACCEPTS | ENTRY_ALLOW_EMPTY | code),
                    nullptr, page_channel_name(ch.type, ch.index));
}

// A long press on a name renames the channel.
void card_name_held(QWidget* name, void* card) {
    const Binding& b =
        g.bindings[static_cast<std::size_t>(card_index(static_cast<ChannelCard*>(card)))];
    // A long press on a card the current bank leaves unbound opens nothing.
    if (b.used) rename_open(name, channel_code(b.type, b.index));
}

void dca_name_held(QWidget* name, void* strip) {
    rename_open(name, channel_code(CH_DCA, dca_of(static_cast<ChannelStrip*>(strip))));
}

// --- building -------------------------------------------------------------

// The eight DCA strips, built the first time the DCA bank is shown: the
// first screen does not need them.
void build_dca_strips() {
    // Strips that already exist are kept; name_cards and renotify_all also test g.dcas[0] before
    // touching DCAs.
    if (g.dcas[0]) return;
    auto* dcas = static_cast<QHBoxLayout*>(g.dca_row->layout());
    for (unsigned d = 0; d < DCA_COUNT; ++d) {
        ChannelStrip* s = channel_strip_create(g.dca_row);
        s->setFont(font_20());
        // A default name; the stored names arrive from name_cards later in the same on_arg.
        channel_strip_set_name(s, QStringLiteral("DCA%1").arg(d + 1));
        button_set_text(channel_strip_add_enter(s), QString::fromUtf8(i18n_text("EDIT")));
        button_set_text(channel_strip_add_off(s), QString::fromUtf8(i18n_text("OFF")));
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
        channel_strip_add_value_label(s);
        // Only the fader, EDIT and OFF stay: mute and solo are hidden on DCA strips.
        s->mute_button()->hide();
        s->solo_button()->hide();
        s->setMaximumWidth(180);
        channel_strip_set_cb(s, dca_event, nullptr);
        long_press_watch(s->name_label(), dca_name_held, s);
        dcas->addWidget(s, 1);
        g.dcas[d] = s;
    }
}

void create(PageFrame* page, int) {
    // Resetting g drops every pointer from a previous build of the page.
    g = Page{};
    g.frame = page;
    // The cards' meters keep the meters' beat while the page is on screen.
    ticker_follow_visibility(
        meter_ticker(), [](std::uint32_t, void*) { refresh_meters(); }, nullptr, page);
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
    // Every card of the pool is made once here and hidden; lay_out_bank only places, binds and
    // shows them.
    for (ChannelCard*& card : g.cards) {
        card = new ChannelCard(g.grid);
        card->set_callback(card_event, nullptr);
        long_press_watch(card->name_button(), card_name_held, card);
        card->hide();
    }
    top->addWidget(g.grid, 1);
    g.dca_row = new QWidget(page);
    auto* dcas = new QHBoxLayout(g.dca_row);
    dcas->setContentsMargins(0, 0, 0, 0);
    dcas->setSpacing(4);
    g.dca_row->hide();
    top->addWidget(g.dca_row, 1);
    g.main = overview_main_create(page);
    top->addWidget(g.main);
    g.route = overview_route_create(page);
    top->addWidget(g.route);
    g.column->addLayout(top, 1);
    // The meter bridge starts on this page; on_arg takes it back when another page holds it.
    g.column->addWidget(meter_bridge_create(page));
    g.phantom_question = new ConfirmLayer(page, "Are you sure to turn on the phantom power?",
                                          phantom_answer, nullptr);
    // After the reset the array is all zero, which would map every code to card 0, so it is filled
    // with NO_CARD.
    g.card_of_code.fill(NO_CARD);
}

// --- bank layout -------------------------------------------------------------

CardKind kind_of(ChannelType type, unsigned index) {
    // Digital inputs get their own card kind; any type other than an input or an effect is drawn
    // as a bus.
    if (type == CH_INPUT) return is_digital_input(type, index) ? CARD_DIGITAL : CARD_INPUT;
    return type == CH_EFFECT ? CARD_EFFECT : CARD_BUS;
}

void lay_out_bank(int bank) {
    const Bank& b = bank_at(bank);
    // A bank counts as the DCA bank when its last entry is a DCA; an empty bank gives an empty
    // grid.
    const bool dca = b.count > 0 && b.entries[b.count - 1].type == CH_DCA;
    g.grid->setVisible(!dca);
    if (dca) build_dca_strips();
    g.dca_row->setVisible(dca);
    // The route panel hides for the DCA bank; for other banks overview_route_bind in select_code
    // gets the grid's visibility.
    if (dca) g.route->hide();
    // All cards are unbound, hidden and pulled from the grid before any placing, so none keeps a
    // binding or a cell from the previous bank.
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
    // stable_sort keeps the bank's own order within each family.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const BankEntry& x, const BankEntry& y) { return x.type < y.type; });
    int slot = 0, card = 0;
    bool second_family = false;
    for (const BankEntry& e : entries) {
        if (e.hidden) continue;
        // With 7 columns, six inputs and two effects put the inputs in slots 0–5 and the effects
        // at 7 and 8, the start of row two; with nine inputs the first row is already full, so the
        // effects follow at slots 9 and 10.
        if (!second_family && e.type != entries.front().type) {
            second_family = true;
            if (slot < GRID_COLUMNS) slot = GRID_COLUMNS;
        }
        // Placing stops when either the cards or the cells run out; the jump to slot 7 can use up
        // the cells first.
        if (card >= CARD_COUNT || slot >= CARD_COUNT) break;
        ChannelCard* c = g.cards[static_cast<std::size_t>(card)];
        g.bindings[static_cast<std::size_t>(card)] = {true, e.type, e.index};
        g.card_of_code[channel_code(e.type, e.index)] = static_cast<std::uint8_t>(card);
        c->set_kind(kind_of(e.type, e.index));
        // The row is slot / 7 and the column slot % 7, so slot 8 lands in row 1, column 1.
        g.grid_layout->addWidget(c, slot / GRID_COLUMNS, slot % GRID_COLUMNS);
        c->show();
        ++card;
        ++slot;
    }
}

// Delivers every slot of the channel's family, first to last inclusive; a type without family
// slots delivers nothing.
void deliver_channel(ChannelType type, unsigned index) {
    unsigned first = 0, last = 0;
    if (!family_slots(type, &first, &last)) return;
    for (unsigned s = first; s <= last; ++s)
        deliver(param_id(type, index, s));
}

// Nothing is replayed without a store. DCA values go only to strips already built; colours go for
// every channel code, and on_param drops those with no card.
void renotify_all() {
    if (!page_store()) return;
    for (const Binding& b : g.bindings)
        if (b.used) deliver_channel(b.type, b.index);
    for (unsigned d = 0; g.dcas[0] && d < DCA_COUNT; ++d)
        deliver_channel(CH_DCA, d);
    overview_main_refresh();
    deliver(ID_INPUT_LINKS);
    deliver(ID_BUS_LINKS);
    for (unsigned c = 0; c < CHANNEL_CODE_COUNT; ++c)
        deliver(channel_colour_id(c));
}

// Names come from page_channel_name for bound cards and, once the strips exist, for all DCA
// strips.
void name_cards() {
    for (std::size_t i = 0; i < g.cards.size(); ++i) {
        const Binding& b = g.bindings[i];
        if (b.used) g.cards[i]->set_name(page_channel_name(b.type, b.index));
    }
    for (unsigned d = 0; g.dcas[0] && d < DCA_COUNT; ++d)
        channel_strip_set_name(g.dcas[d], page_channel_name(CH_DCA, d));
}

void on_arg(PageFrame* page, std::int32_t arg) {
    // A question left over from the last showing is dropped together with its pending input.
    g.phantom_question->hide();
    g.waiting_phantom = -1;
    QWidget* bridge = meter_bridge_object();
    // The meter bridge is a single widget shared between pages; it moves to the foot of this
    // page's column when another page holds it.
    if (bridge && bridge->parentWidget() != page) {
        bridge->setParent(page);
        g.column->addWidget(bridge);
        bridge->show();
    }
    // A negative arg, or a code that is in no bank, falls back to the current bank.
    int bank = arg >= 0 ? bank_of_code(static_cast<unsigned>(arg)) : -1;
    if (bank < 0) bank = current_bank();
    // Layout, selection reset and pan enabling run only when the bank changes; showing the same
    // bank again keeps the cards and the selection.
    if (bank != g.shown_bank) {
        g.shown_bank = bank;
        g.selected = -1;
        lay_out_bank(bank);
        ParamStore* s = page_store();
        for (std::size_t i = 0; i < g.cards.size(); ++i) {
            const Binding& b = g.bindings[i];
            if (b.used && b.type == CH_INPUT && s)
                g.cards[i]->set_pan_enabled(!is_linked(*s, CH_INPUT, b.index));
        }
    }
    // A shown code passed as arg wins over any remembered selection.
    if (arg >= 0 && card_of(static_cast<unsigned>(arg))) select_code(arg);
    // In the first four banks an empty selection falls back to the remembered code if its card is
    // still shown, else to the first card; other banks stay unselected.
    if (g.selected < 0 && bank < REMEMBERED_BANKS) {
        const int remembered = g.remembered[static_cast<std::size_t>(bank)];
        if (remembered >= 0 && card_of(static_cast<unsigned>(remembered)))
            select_code(remembered);
        else if (g.bindings[0].used)
            select_code(static_cast<int>(channel_code(g.bindings[0].type, g.bindings[0].index)));
    }
    name_cards();
    // Replaying after naming makes colours and values current on the cards just bound.
    renotify_all();
}

// --- changes from the store --------------------------------------------------

void card_param(ChannelCard* card, const ParamAttr& a, std::uint16_t v) {
    SlotRole role;
    unsigned k = 0;
    // Slots with no role for this channel type are ignored.
    if (!role_of_slot(a.channel_type, a.slot, &role, &k)) return;
    switch (role) {
    case ROLE_PHANTOM:
        card->set_phantom(v != 0);
        break;
    case ROLE_GATE_ON:
        card->set_gate(v != 0);
        break;
    case ROLE_GAIN:
        card->set_gain(value_to_eng(KIND_GAIN, v));
        break;
    case ROLE_PAN:
        card->set_pan(v);
        break;
    case ROLE_COMP_ON:
        card->set_comp(v != 0);
        break;
    case ROLE_ON:
        // ROLE_ON holds on-ness, so a stored 0 shows as muted.
        card->set_mute(v == 0);
        break;
    case ROLE_LEVEL:
        card->set_level(v);
        break;
    case ROLE_SOLO:
        card->set_solo(solo_word_on(v));
        break;
    case ROLE_SOLO_RIGHT: {
        // The odd bus of a linked pair shows its solo through its second word.
        ParamStore* s = page_store();
        if (a.channel_type == CH_BUS && (a.channel_index & 1u) && s &&
            is_linked(*s, CH_BUS, a.channel_index))
            card->set_solo(solo_word_on(v));
        break;
    }
    default:
        // Any other role goes to the card's EQ graph, with k, the role's index from role_of_slot.
        eq_graph_show_role(card->eq(), role, k, v);
        break;
    }
}

void dca_param(const ParamAttr& a, std::uint16_t v) {
    ChannelStrip* strip = g.dcas[a.channel_index];
    if (!strip) return; // not built yet: shown, it reads the store
    SlotRole role;
    unsigned k = 0;
    if (!role_of_slot(CH_DCA, a.slot, &role, &k)) return;
    if (role == ROLE_LEVEL)
        channel_strip_set_value(strip, static_cast<float>(value_to_eng(KIND_FADER, v)));
    if (role == ROLE_DCA_ON && strip->off_button()) {
        // OFF is checked while the DCA's on word is non-zero, and its text then reads ON.
        strip->off_button()->setChecked(v != 0);
        button_set_text(strip->off_button(), QString::fromUtf8(i18n_text(v != 0 ? "ON" : "OFF")));
    }
}

void on_param(PageFrame*, std::uint16_t id, std::uint16_t v, std::uint8_t) {
    // The main section takes its own parameters first, and those go nowhere else.
    if (overview_main_param(id, v)) return;
    // A link change reselects, which rechecks the partner beside the selection.
    if (id == ID_INPUT_LINKS || id == ID_BUS_LINKS) {
        reselect();
        return;
    }
    // A colour id recolours the name of the card for that code only, if one is shown.
    const int colour_code = channel_colour_code(id);
    if (colour_code >= 0) {
        if (ChannelCard* c = card_of(static_cast<unsigned>(colour_code)))
            c->set_name_colour(channel_colour(v));
        return;
    }
    const ParamAttr a = param_attr(id);
    if (a.channel_type == CH_DCA) {
        dca_param(a, v);
        return;
    }
    // Every id that reaches this point also goes to the route panel, whatever its channel type.
    overview_route_param(id, v);
    // Only types from CH_INPUT to CH_BUS go on to the cards.
    if (a.channel_type < CH_INPUT || a.channel_type > CH_BUS) return;
    if (ChannelCard* c = card_of(channel_code(a.channel_type, a.channel_index)))
        card_param(c, a, v);
}

void on_name(PageFrame*, int code, const char* text) {
    ChannelRef ch;
    if (!channel_of_code(static_cast<unsigned>(code), &ch)) return;
    // Null or empty text shows the channel's default label.
    const QString name = text && *text
                             ? QString::fromUtf8(text)
                             : QString::fromUtf8(channel_default_label(ch.type, ch.index));
    if (ch.type == CH_DCA) {
        // Names for unbuilt DCA strips are dropped; name_cards names the strips once built.
        if (g.dcas[ch.index]) channel_strip_set_name(g.dcas[ch.index], name);
        return;
    }
    if (ChannelCard* c = card_of(static_cast<unsigned>(code))) c->set_name(name);
    overview_route_renamed(ch.type, ch.index);
}

void on_key(PageFrame*, int key) {
    // The panel's 48V key acts on the selected card.
    constexpr int KEY_48V = 77;
    // Nothing happens without a selection or for a card that is not an input; going through
    // card_event gives the key the same confirm-before-on path and reselects the card.
    if (key != KEY_48V || g.selected < 0) return;
    const std::uint8_t c = g.card_of_code[static_cast<std::size_t>(g.selected)];
    if (c != NO_CARD && g.bindings[c].type == CH_INPUT)
        card_event(g.cards[c], CARD_PHANTOM, nullptr);
}

// The cards read the levels the meter bridge below them asks the mixer for.
void refresh_meters() {
    ParamStore* s = page_store();
    // Meters are read only with a store and while online.
    if (!s || !ui_context().online) return;
    // The left meter follows the post-fader setting in config_block.
    const bool post_fader = config_block.post_fader_meters != 0;
    for (std::size_t i = 0; i < g.cards.size(); ++i) {
        const Binding& b = g.bindings[i];
        if (!b.used) continue;
        MeterSource src;
        // Channels with no meter source keep their last meters.
        if (!meter_source(b.type, b.index, &src)) continue;
        const int left = meter_level(*s, b.type, b.index, post_fader);
        // The second meter reads the same source with its high flag set.
        MeterSource high = src;
        high.high = true;
        g.cards[i]->set_meters(left, meter_byte(*s, high));
    }
}

} // namespace

// The page hooks only create, on_arg, on_key, on_param and on_name; every other slot is null.
const PageDesc PAGE_DESC_BRIEF_CHANNEL = {
    PAGE_BRIEF_CHANNEL,
    "brief_channel",
    create,
    nullptr,
    nullptr,
    on_arg,
    on_key,
    nullptr,
    nullptr,
    on_param,
    on_name,
    nullptr,
};

ChannelCard* brief_card_of(int code) {
    // A negative code gives null without reaching card_of.
    return code < 0 ? nullptr : card_of(static_cast<unsigned>(code));
}

int brief_shown_bank() {
    return g.shown_bank;
}
QWidget* brief_phantom_overlay() {
    return g.phantom_question;
}
QWidget* brief_main_section() {
    return g.main;
}
RoutePanel* brief_route_panel() {
    return g.route;
}
