/*
 * Builds a grid of boxes, one per bank channel that can be monitored plus one for the main pair,
 * each with PRE and POST buttons that set or clear bit 15 of that channel's monitoring word in the
 * page store. A click writes the store and starts a single-shot 50 ms timer. Store changes seen by
 * on_param start the same timer. Its timeout reads every box's word back to check the buttons, so
 * the buttons follow the store rather than their own clicks. All state is one namespace-scope
 * record that create resets and the tests read through phones_page_parts.
 */
#include "ui/settings/phones_page.h"

#include "core/channels/channel_table.h"
#include "core/i18n/i18n.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/styled_button.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int REDRAW_MS = 50;
constexpr int COLUMNS = 10;
constexpr int BOX_W = 92; // ten to a row within the system page
// Bit 15 of a monitoring word; write_bit leaves the lower bits (solo switch and level) as they
// are.
constexpr std::uint16_t PRE_BIT = 0x8000;

// Both are QPointer, so they become null once the page that owns the timer is destroyed; redraw
// and every timer start check them first.
struct PhonesPage {
    PhonesPageParts parts;
    QPointer<QTimer> redraw;
    QPointer<PageFrame> alive;
} g;

bool is_main(const ChannelRef& ch) {
    return ch.type == CH_BUS && ch.index == MAIN_LEFT_BUS;
}

// The channels of the strip banks that have a monitoring tap, in bank
// order, then the main pair.
std::vector<ChannelRef> channels() {
    std::vector<ChannelRef> out;
    // Banks are walked by index and entries by position, so the boxes keep the bank layout; only
    // entries that are not hidden and have types from CH_INPUT through CH_BUS get a box.
    for (int b = 0; b < BANK_COUNT; ++b) {
        const Bank& bank = bank_at(b);
        for (int k = 0; k < bank.count; ++k) {
            const BankEntry& e = bank.entries[k];
            if (e.type >= CH_INPUT && e.type <= CH_BUS && !e.hidden)
                out.push_back({e.type, e.index});
        }
    }
    // The main pair always comes last and is represented by its left bus alone.
    out.push_back({CH_BUS, static_cast<std::uint8_t>(MAIN_LEFT_BUS)});
    return out;
}

ParamId tap_of(const ChannelRef& ch) {
    return page_solo_id(ch.type, ch.index);
}

void write_bit(ParamId id, bool pre) {
    const std::uint16_t w = page_get(id);
    // Read-modify-write of bit 15 only: 0x0123 with pre becomes 0x8123, and 0x8123 with post
    // becomes 0x0123.
    page_write(id, static_cast<std::uint16_t>(pre ? w | PRE_BIT : w & ~PRE_BIT));
}

void tap_clicked(const ChannelRef& ch, bool pre) {
    if (!is_main(ch)) {
        write_bit(tap_of(ch), pre);
    } else {
        // The main pair listens through each side's own word; the crossed
        // words are cleared.
        for (const unsigned bus : {MAIN_LEFT_BUS, MAIN_RIGHT_BUS}) {
            write_bit(page_solo_id(CH_BUS, bus), pre);
            const SlotRole other = bus == MAIN_LEFT_BUS ? ROLE_SOLO_RIGHT : ROLE_SOLO;
            page_write(role_id(CH_BUS, bus, other), 0, false);
        }
    }
    // Starting only when idle merges a burst of clicks into one redraw, 50 ms after the first.
    if (g.redraw && !g.redraw->isActive()) g.redraw->start();
}

void redraw() {
    if (!g.alive) return;
    for (PhonesBoxParts& b : g.parts.boxes) {
        // The main box reads only the main left word, because its channel is MAIN_LEFT_BUS; PRE
        // and POST are always set as opposites.
        const bool pre = page_get(tap_of(b.channel)) & PRE_BIT;
        b.pre->setChecked(pre);
        b.post->setChecked(!pre);
    }
}

QString label_of(const ChannelRef& ch) {
    return is_main(ch) ? QStringLiteral("L MAIN R") : page_channel_name(ch.type, ch.index);
}

GradButton* tap_button(QWidget* parent, const char* text) {
    auto* b = grad_button_create(parent);
    b->setFont(font_of_size(12));
    b->setCheckable(true);
    b->setFixedSize(40, 34);
    button_set_text(b, QString::fromUtf8(i18n_text(text)));
    return b;
}

void create(PageFrame* page, int) {
    g.parts = {};
    g.parts.page = page;
    g.alive = page;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(6);
    int k = 0;
    for (const ChannelRef& ch : channels()) {
        auto* box = new Box(page);
        ui_style_box(box, BOX_W, 76, 4, 255, ui_color::CARD_BG, 6, 1);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(4, 2, 4, 4);
        column->setSpacing(2);
        auto* name = new QLabel(label_of(ch), box);
        name->setFont(font_of_size(12));
        name->setAlignment(Qt::AlignCenter);
        white_text(name);
        column->addWidget(name);
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        PhonesBoxParts parts{ch, name, tap_button(box, "PRE"), tap_button(box, "POST")};
        row->addWidget(parts.pre);
        row->addWidget(parts.post);
        column->addLayout(row);
        QObject::connect(parts.pre, &QAbstractButton::clicked, [ch] { tap_clicked(ch, true); });
        QObject::connect(parts.post, &QAbstractButton::clicked, [ch] { tap_clicked(ch, false); });
        g.parts.boxes.push_back(parts);
        // Ten boxes to a row: box 12 goes to row 1, column 2.
        grid->addWidget(box, k / COLUMNS, k % COLUMNS);
        ++k;
    }
    // Stretch in the row after the last used one and in column 10 keeps the boxes packed at the
    // top left; with 23 boxes the stretch goes in row 23 / 10 + 1 = 3.
    grid->setRowStretch(k / COLUMNS + 1, 1);
    grid->setColumnStretch(COLUMNS, 1);
    g.redraw = new QTimer(page);
    g.redraw->setSingleShot(true);
    g.redraw->setInterval(REDRAW_MS);
    QObject::connect(g.redraw, &QTimer::timeout, redraw);
    redraw();
}

void on_show(PageFrame*) {
    redraw();
}

void on_param(PageFrame*, std::uint16_t id, std::uint16_t, std::uint8_t) {
    const ChannelType type = param_channel_type(id);
    // A redraw is scheduled for a word that is its own channel's monitoring word, or the main
    // right one; all other parameters are ignored.
    const bool tap = type >= CH_INPUT && type <= CH_BUS &&
                     (id == tap_of({type, param_channel_index(id)}) ||
                      id == page_solo_id(CH_BUS, MAIN_RIGHT_BUS));
    if (tap && g.redraw && !g.redraw->isActive()) g.redraw->start();
}

void on_name(PageFrame*, int, const char*) {
    if (!g.alive) return;
    // Every box is relabelled on any name change, whatever the code and text.
    for (PhonesBoxParts& b : g.parts.boxes)
        b.name->setText(label_of(b.channel));
}

} // namespace

const PageDesc PAGE_DESC_SET_PHONES = {
    PAGE_SET_PHONES, "set_phones", create,  nullptr,  on_show, nullptr,
    nullptr,         nullptr,      nullptr, on_param, on_name, nullptr,
};

const PhonesPageParts& phones_page_parts() {
    return g.parts;
}
