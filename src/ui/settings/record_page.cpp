/*
 * Shows two panels, REC IN and REC OUT. Each is a matrix of REC_TRACKS rows by the panel's column
 * count, backed by a run of consecutive words, one per track, that starts at the panel's first id.
 * The matrix is drawn from those words and can be edited freely, but only APPLY writes it. APPLY
 * rejects the whole edit with a red toast when two tracks pick the same column; otherwise it
 * writes only the words that differ. A radio group of tabs switches a page stack between the
 * panels, and a single-shot 50 ms timer started by on_param redraws both.
 */
#include "ui/settings/record_page.h"

#include "core/channels/record_routing.h"
#include "core/i18n/i18n.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/overlays.h"
#include "ui/toolkit/page_stack.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/routing_matrix.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int REDRAW_MS = 50;
constexpr int TOAST_MS = 2000;
constexpr int BUTTON_H = 64;

// Describes one panel. IN and OUT point parts at the matching member of the page record, which
// build_panel, redraw and apply all go through.
struct Panel {
    ParamId first; // track 0's word
    int columns;
    const char* title;
    RecordPanelParts* parts;
};

struct RecordPage {
    RecordPageParts parts;
    PageStack* stack = nullptr;
    RadioGroup* tabs = nullptr;
    QPointer<QTimer> redraw;
    QPointer<PageFrame> alive;
} g;

// The button lambdas capture these by reference, which stays valid because they are
// namespace-scope objects.
const Panel IN = {ID_REC_IN, REC_IN_COLUMNS, "CHANNEL TO REC IN", &g.parts.in};
const Panel OUT = {ID_REC_OUT, REC_OUT_COLUMNS, "REC OUT TO CHANNEL", &g.parts.out};

// Every track cleared, then marked from its word; a word past the matrix's
// columns marks nothing.
void redraw(const Panel& p) {
    for (int track = 0; track < REC_TRACKS; ++track) {
        // Clearing first means a track whose word maps to no column shows no mark rather than a
        // stale one.
        matrix_set(p.parts->matrix, track, -1);
        const int column =
            record_column_of(page_get(static_cast<ParamId>(p.first + track)), p.columns);
        if (column >= 0) matrix_set(p.parts->matrix, track, column);
    }
}

void redraw_both() {
    if (!g.alive) return;
    redraw(IN);
    redraw(OUT);
}

void apply(const Panel& p) {
    int columns[REC_TRACKS];
    for (int track = 0; track < REC_TRACKS; ++track)
        columns[track] = matrix_source_of(p.parts->matrix, track);
    // The whole matrix is checked before anything is written, so a rejected edit leaves every word
    // as it was.
    if (!record_columns_distinct(columns, REC_TRACKS)) {
        show_toast(QString::fromUtf8(i18n_text("ERROR! Channel multiplexing not supported.")),
                   ui_color::FAILURE, TOAST_MS, nullptr, true);
        return;
    }
    for (int track = 0; track < REC_TRACKS; ++track) {
        const auto id = static_cast<ParamId>(p.first + track);
        const std::uint16_t word = record_word_of(columns[track]);
        // Unchanged words are skipped, so applying an unedited matrix writes nothing but still
        // shows the success toast.
        if (page_get(id) != word) page_write(id, word);
    }
    show_toast(QString::fromUtf8(i18n_text("Recording settings are active!")), ui_color::SUCCESS,
               TOAST_MS, nullptr, true);
}

GradButton* button(QWidget* parent, const char* key, int w, int h) {
    auto* b = grad_button_create(parent);
    b->setFont(font_of_size(18));
    b->setFixedSize(w, h);
    button_set_text(b, QString::fromUtf8(i18n_text(key)));
    return b;
}

QWidget* build_panel(const Panel& p, QWidget* parent) {
    RecordPanelParts& parts = *p.parts;
    parts.panel = new QWidget(parent);
    auto* column = new QVBoxLayout(parts.panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QString::fromUtf8(i18n_text(p.title)), parts.panel);
    title->setFont(font_of_size(18));
    white_text(title);
    column->addWidget(title);
    parts.matrix = matrix_create(parts.panel);
    matrix_set_size(parts.matrix, REC_TRACKS, p.columns);
    // Only the REC IN matrix labels its last two columns, L and R.
    if (p.columns == REC_IN_COLUMNS) {
        matrix_set_column_label(parts.matrix, REC_IN_COLUMNS - 2, QStringLiteral("L"));
        matrix_set_column_label(parts.matrix, REC_IN_COLUMNS - 1, QStringLiteral("R"));
    }
    column->addWidget(parts.matrix, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    parts.apply = button(parts.panel, "APPLY", 160, BUTTON_H);
    parts.recover = button(parts.panel, "RECOVER", 160, BUTTON_H);
    QObject::connect(parts.apply, &QAbstractButton::clicked, [&p] { apply(p); });
    QObject::connect(parts.recover, &QAbstractButton::clicked, [&p] {
        // After that reset, the same apply runs, with the same distinctness check and the same
        // toasts as APPLY.
        matrix_set(p.parts->matrix, -1, -1); // track n to channel n
        apply(p);
    });
    buttons->addWidget(parts.apply);
    buttons->addSpacing(24);
    buttons->addWidget(parts.recover);
    buttons->addStretch(1);
    column->addLayout(buttons);
    return parts.panel;
}

void create(PageFrame* page, int) {
    if (g.tabs) radio_group_delete(g.tabs); // of a page built before
    g.parts = {};
    g.parts.page = page;
    g.alive = page;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(8, 0, 8, 8);
    auto* tab_row = new QHBoxLayout;
    g.parts.in_tab = button(page, "REC IN", 160, 48);
    g.parts.out_tab = button(page, "REC OUT", 160, 48);
    tab_row->addWidget(g.parts.in_tab);
    tab_row->addWidget(g.parts.out_tab);
    tab_row->addStretch(1);
    column->addLayout(tab_row);
    g.stack = page_stack_create(page);
    page_stack_add(g.stack, build_panel(IN, g.stack));
    page_stack_add(g.stack, build_panel(OUT, g.stack));
    column->addWidget(g.stack, 1);
    QAbstractButton* tabs[] = {g.parts.in_tab, g.parts.out_tab};
    // The group keeps one tab checked, and its callback shows the panel belonging to the chosen
    // button.
    g.tabs = radio_group_create(tabs, 2);
    radio_group_set_cb(
        g.tabs,
        [](RadioGroup*, QAbstractButton* b, void*) {
            page_stack_show(g.stack, b == g.parts.in_tab ? g.parts.in.panel : g.parts.out.panel);
        },
        nullptr);
    radio_group_select(g.tabs, g.parts.in_tab);
    // Every build ends with the REC IN tab and panel showing.
    page_stack_show(g.stack, g.parts.in.panel);
    g.redraw = new QTimer(page);
    g.redraw->setSingleShot(true);
    g.redraw->setInterval(REDRAW_MS);
    QObject::connect(g.redraw, &QTimer::timeout, redraw_both);
    redraw_both();
}

void on_show(PageFrame*) {
    redraw_both();
}

bool shown_word(unsigned id) {
    auto within = [id](ParamId first) {
        // Each range covers REC_TRACKS words: from a first id F through F + REC_TRACKS - 1.
        return id >= first && id < first + static_cast<unsigned>(REC_TRACKS);
    };
    return within(ID_REC_IN) || within(ID_REC_OUT) || within(ID_REC_EXTRA);
}

void on_param(PageFrame*, std::uint16_t id, std::uint16_t, std::uint8_t) {
    if (shown_word(id) && g.redraw && !g.redraw->isActive()) g.redraw->start();
}

} // namespace

const PageDesc PAGE_DESC_SET_RECORD = {
    PAGE_SET_RECORD, "set_record", create,  nullptr,  on_show, nullptr,
    nullptr,         nullptr,      nullptr, on_param, nullptr, nullptr,
};

const RecordPageParts& record_page_parts() {
    return g.parts;
}
