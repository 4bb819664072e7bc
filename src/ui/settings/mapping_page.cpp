/*
 * Drives the input and output routing pages from one MappingPage record each. A Family gives the
 * mapping table, the button count and which side the table's entries stand for. The user picks a
 * hardware button, whose index the radio group stores in parts.chosen, and then a logical button;
 * logical_clicked joins the two through mapping_join, in the order the family needs. Every change,
 * whether a click, a reset or an arriving table word, schedules a 50 ms redraw. The redraw
 * rebuilds each logical button's two-line text from the store.
 */
#include "ui/settings/mapping_page.h"

#include "core/channels/channel_mapping.h"
#include "core/channels/channel_table.h"
#include "core/i18n/i18n.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/styled_button.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int REDRAW_MS = 50;
// grid_of places button k at row k/16, column k%16, so the 32 input buttons fill two rows.
constexpr int COLUMNS = 16;
constexpr int BUTTON_W = 56; // 16 to a row within the system page

// The input page joins a logical input (the entry) to a hardware input (the
// number); the output page joins a hardware output (the entry) to a logical
// output (the number).
struct Family {
    const MappingTable* table;
    unsigned channels;     // buttons in each row
    bool entry_is_logical; // input page: the words are the logical channels'
};

// Inputs: 32 buttons. The table is indexed by logical input, and its words are hardware numbers
// counted from 1.
constexpr Family INPUTS = {&INPUT_MAPPING, 32, true};
// Outputs: 14 buttons. The table is indexed by hardware output, and its words are logical numbers
// counted from 1.
constexpr Family OUTPUTS = {&OUTPUT_MAPPING, 14, false};

struct MappingPage {
    explicit MappingPage(const Family* family) : f(family) {}
    const Family* f;
    MappingPageParts parts;
    RadioGroup* radio = nullptr;
    QPointer<QTimer> redraw;
    QPointer<PageFrame> alive;
};

MappingPage g_input(&INPUTS);
MappingPage g_output(&OUTPUTS);

// The label type for both rows: inputs on the input page, buses on the output page.
ChannelType type_of(const MappingPage& p) {
    return p.f->entry_is_logical ? CH_INPUT : CH_BUS;
}

unsigned word(const MappingPage& p, unsigned entry) {
    // A family's entries are consecutive ids starting at the table's first.
    return page_get(static_cast<ParamId>(p.f->table->first + entry));
}

// The connector each logical button shows under its name.
void redraw(MappingPage& p) {
    if (!p.alive) return;
    const ChannelType type = type_of(p);
    // A button with no valid join keeps an empty second line.
    std::vector<QString> lower(p.f->channels);
    if (p.f->entry_is_logical) {
        for (unsigned k = 0; k < p.f->channels; ++k) {
            const unsigned hw = word(p, k);
            // Stored numbers count from 1, so 0 or anything above INPUT_COUNT shows nothing. For
            // example, a word of 5 under logical input 0 shows the default label of input index 4.
            if (hw >= 1 && hw <= static_cast<unsigned>(INPUT_COUNT))
                lower[k] = QString::fromUtf8(channel_default_label(type, hw - 1));
        }
    } else {
        // The output table is read the other way round: hardware entry k names a logical output,
        // and k's label goes under that logical button. If two entries name the same output, the
        // later one is shown.
        for (int k = 0; k < p.f->table->count; ++k) {
            const unsigned logical = word(p, static_cast<unsigned>(k));
            if (logical >= 1 && logical <= p.f->channels && static_cast<unsigned>(k) < BUS_COUNT)
                lower[logical - 1] =
                    QString::fromUtf8(channel_default_label(type, static_cast<unsigned>(k)));
        }
    }
    for (unsigned k = 0; k < p.f->channels; ++k)
        button_set_text(static_cast<StyledButton*>(p.parts.logical[k]),
                        page_channel_name(type, k) + '\n' + lower[k]);
}

void redraw_soon(MappingPage& p) {
    if (p.redraw && !p.redraw->isActive()) p.redraw->start();
}

void logical_clicked(MappingPage& p, unsigned k) {
    ParamStore* s = page_store();
    // A negative chosen means no hardware button has been picked, and the click joins nothing.
    if (!s || p.parts.chosen < 0) return; // no connector chosen yet
    const unsigned hw = static_cast<unsigned>(p.parts.chosen);
    // The entry comes first: the logical index on the input page, the hardware index on the output
    // page, with the other side as a number from 1. For example, hardware 2 then logical 5 on the
    // input page joins entry 5 to 3.
    if (p.f->entry_is_logical)
        mapping_join(*s, *p.f->table, static_cast<int>(k), hw + 1);
    else
        mapping_join(*s, *p.f->table, static_cast<int>(hw), k + 1);
    redraw_soon(p);
}

GradButton* button(QWidget* parent, int font_size, int w, int h) {
    auto* b = grad_button_create(parent);
    b->setFont(font_of_size(font_size));
    b->setFixedSize(w, h);
    return b;
}

QLabel* title(QWidget* parent, const char* key) {
    auto* l = new QLabel(QString::fromUtf8(i18n_text(key)), parent);
    l->setFont(font_of_size(18));
    white_text(l);
    return l;
}

QGridLayout* grid_of(std::vector<QAbstractButton*>& row) {
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    for (std::size_t k = 0; k < row.size(); ++k)
        grid->addWidget(row[k], static_cast<int>(k) / COLUMNS, static_cast<int>(k) % COLUMNS);
    // The empty stretch column after the last one keeps the fixed-width buttons packed to the
    // left.
    grid->setColumnStretch(COLUMNS, 1);
    return grid;
}

void build(MappingPage& p, PageFrame* page) {
    if (p.radio) radio_group_delete(p.radio); // of a page built before
    p.parts = {};
    p.parts.page = page;
    p.alive = page;
    const ChannelType type = type_of(p);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);

    column->addWidget(title(page, "HARDWARE CHANNEL"));
    for (unsigned k = 0; k < p.f->channels; ++k) {
        GradButton* b = button(page, 12, BUTTON_W, 36);
        b->setCheckable(true);
        button_set_text(b, QString::fromUtf8(channel_default_label(type, k)));
        p.parts.hardware.push_back(b);
    }
    column->addLayout(grid_of(p.parts.hardware));
    p.radio =
        radio_group_create(p.parts.hardware.data(), static_cast<int>(p.parts.hardware.size()));
    radio_group_set_cb(
        p.radio,
        [](RadioGroup*, QAbstractButton* b, void* user) {
            auto& ps = *static_cast<MappingPage*>(user);
            const auto& row = ps.parts.hardware;
            // Only records the choice; nothing is written until a logical button is clicked.
            ps.parts.chosen = static_cast<int>(std::find(row.begin(), row.end(), b) - row.begin());
        },
        &p);

    column->addSpacing(16);
    column->addWidget(title(page, "LOGICAL CHANNEL"));
    for (unsigned k = 0; k < p.f->channels; ++k) {
        GradButton* b = button(page, 12, BUTTON_W, 56);
        QObject::connect(b, &QAbstractButton::clicked, [&p, k] { logical_clicked(p, k); });
        p.parts.logical.push_back(b);
    }
    column->addLayout(grid_of(p.parts.logical));

    column->addSpacing(16);
    p.parts.reset = button(page, 20, 160, 56);
    button_set_text(static_cast<StyledButton*>(p.parts.reset),
                    QString::fromUtf8(i18n_text("RESET")));
    QObject::connect(p.parts.reset, &QAbstractButton::clicked, [&p] {
        // Without a store nothing is reset, but a redraw is still scheduled.
        if (ParamStore* s = page_store()) mapping_reset(*s, *p.f->table);
        redraw_soon(p);
    });
    column->addWidget(p.parts.reset, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // The timer belongs to the page; once the page is gone the QPointer is null and redraw_soon
    // does nothing.
    p.redraw = new QTimer(page);
    p.redraw->setSingleShot(true);
    p.redraw->setInterval(REDRAW_MS);
    QObject::connect(p.redraw, &QTimer::timeout, [&p] { redraw(p); });
    redraw(p);
}

template <MappingPage* P> void create(PageFrame* page, int) {
    build(*P, page);
}
template <MappingPage* P> void on_show(PageFrame*) {
    // The reset text is looked up again on each showing, so it picks up the current language.
    button_set_text(static_cast<StyledButton*>(P->parts.reset),
                    QString::fromUtf8(i18n_text("RESET")));
    redraw(*P);
}
// Redraws only for ids that belong to the family's table.
template <MappingPage* P> void on_param(PageFrame*, std::uint16_t id, std::uint16_t, std::uint8_t) {
    if (mapping_holds(*P->f->table, id)) redraw_soon(*P);
}
// A rename changes the first line of the logical buttons, so the whole row is redrawn at once.
template <MappingPage* P> void on_name(PageFrame*, int, const char*) {
    redraw(*P);
}

} // namespace

const PageDesc PAGE_DESC_SET_INPUT = {
    PAGE_SET_INPUT,    "set_input", create<&g_input>, nullptr, on_show<&g_input>,
    nullptr,           nullptr,     nullptr,          nullptr, on_param<&g_input>,
    on_name<&g_input>, nullptr,
};

const PageDesc PAGE_DESC_SET_OUTPUT = {
    PAGE_SET_OUTPUT,
    "set_output",
    create<&g_output>,
    nullptr,
    on_show<&g_output>,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    on_param<&g_output>,
    on_name<&g_output>,
    nullptr,
};

const MappingPageParts& input_mapping_page_parts() {
    return g_input.parts;
}
const MappingPageParts& output_mapping_page_parts() {
    return g_output.parts;
}
