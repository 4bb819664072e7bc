/*
 * Builds the channel-copy page. It has two sections, 32 inputs and 14 outputs, and each has a
 * source list, a grid of checkable targets, and COPY with a status label. A click collects the
 * checked targets other than the source and passes them to copy_channels_watched. The file-local
 * running pointer marks the section whose copy is under way, so further clicks are ignored until
 * copy_done clears it. One shared single-shot timer clears both status labels. Channel names are
 * relabelled when the page is created, when it is shown, and whenever a name changes.
 */
#include "ui/settings/copy_page.h"

#include "core/channels/channel_table.h"
#include "core/i18n/i18n.h"
#include "ui/editors/quick_copy.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/styled_button.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int CLEAR_MS = 1000;   // a finished copy's status stays this long
constexpr int FAILURE_MS = 5000; // a failure's, long enough to read the names
constexpr int TARGET_W = 60;     // grid buttons are half as high as wide
constexpr int TARGET_COLUMNS = 16;

struct Section {
    ChannelType type;
    unsigned count;
    const char* title;
    // parts points into the single g.parts, so each Section constant belongs to the one page
    // instance.
    CopySectionParts* parts;
};

struct CopyPage {
    CopyPageParts parts;
    QPointer<PageFrame> alive;
    QPointer<QTimer> clear;
    const Section* running = nullptr; // the section whose copy is on its way
} g;

// Button lambdas keep references to these constants, which is why they outlive every page built
// from them.
const Section INPUTS = {CH_INPUT, 32, "INPUT CHANNELS", &g.parts.inputs};
const Section OUTPUTS = {CH_BUS, 14, "OUTPUT CHANNELS", &g.parts.outputs};

void set_status(const Section& s, const char* key, const QString& more, std::uint16_t colour,
                int clear_ms) {
    QString text = QString::fromUtf8(i18n_text(key));
    // When more is given, it follows the translated key after a space, for example "COPY NOT
    // FINISHED! CH1, GROUPS".
    if (!more.isEmpty()) text += ' ' + more;
    s.parts->status->setText(text);
    QPalette pal = s.parts->status->palette();
    pal.setColor(QPalette::WindowText, rgb565(colour));
    s.parts->status->setPalette(pal);
    // A clear_ms of 0 stops the timer, so COPYING... stays until the outcome replaces it. The
    // timer is shared and clears both sections when it fires.
    if (clear_ms > 0)
        g.clear->start(clear_ms);
    else
        g.clear->stop();
}

// The channels that did not get every value, by name.
QString failed_names(const Section& s) {
    // Uses the failures of the last copy: each target index is turned into its current channel
    // name, and a failure in the groups adds GROUPS at the end.
    const CopyFailures& f = last_copy_failures();
    QStringList names;
    for (unsigned index : f.targets)
        names << page_channel_name(s.type, index);
    if (f.groups) names << QString::fromUtf8(i18n_text("GROUPS"));
    return names.join(", ");
}

void copy_done(CopyOutcome outcome, void*) {
    // running is cleared before the page check, so a new copy can start even if this one ends
    // after the page is gone.
    const Section* s = g.running;
    g.running = nullptr;
    if (!s || !g.alive) return;
    if (outcome == COPY_FINISHED)
        set_status(*s, "COPY FINISHED!", {}, ui_color::SUCCESS, CLEAR_MS);
    else
        set_status(*s, "COPY NOT FINISHED!", failed_names(*s), ui_color::FAILURE, FAILURE_MS);
}

void copy_clicked(const Section& s) {
    if (g.running) return; // one copy at a time, without a word
    const unsigned source = static_cast<unsigned>(s.parts->source->currentIndex());
    std::vector<unsigned> targets;
    for (unsigned k = 0; k < s.count; ++k)
        if (k != source && s.parts->targets[k]->isChecked()) targets.push_back(k);
    // With no target left, nothing starts and running stays null.
    if (targets.empty()) return;
    // running is set before the call because copy_done may run inside it, which is what the
    // FINISHED and UNFINISHED cases below expect.
    g.running = &s;
    const CopyOutcome o = copy_channels_watched(s.type, source, targets.data(),
                                                static_cast<int>(targets.size()), copy_done);
    switch (o) {
    case COPY_RUNNING:
        set_status(s, "COPYING...", {}, ui_color::WHITE, 0);
        break;
    case COPY_OFFLINE:
        g.running = nullptr;
        set_status(s, "No mixer connected!", {}, ui_color::FAILURE, FAILURE_MS);
        break;
    case COPY_BUSY:
        g.running = nullptr;
        set_status(s, "A copy is still running!", {}, ui_color::FAILURE, FAILURE_MS);
        break;
    case COPY_NOTHING: // a linked partner: nothing to write
        g.running = nullptr;
        break;
    case COPY_FINISHED:
    case COPY_UNFINISHED:
        break; // told through copy_done already
    }
}

// Checking one half of a linked input pair checks its partner too.
void target_clicked(const Section& s, unsigned k, bool on) {
    ParamStore* store = page_store();
    if (s.type != CH_INPUT || !store || !is_linked(*store, CH_INPUT, k)) return;
    // k ^ 1 pairs 0 with 1, 2 with 3, and so on, so clicking target 5 also sets 4. setChecked does
    // not emit clicked, so the partner does not flip the first one back.
    s.parts->targets[k ^ 1u]->setChecked(on);
}

void relabel(const Section& s) {
    for (unsigned k = 0; k < s.count; ++k) {
        const QString name = page_channel_name(s.type, k);
        s.parts->source->setItemText(static_cast<int>(k), name);
        // The source entry and the target button share the channel index, so both always show the
        // same name.
        button_set_text(static_cast<StyledButton*>(s.parts->targets[k]), name);
    }
}

QLabel* label(QWidget* parent, const char* key, int size) {
    auto* l = new QLabel(QString::fromUtf8(i18n_text(key)), parent);
    l->setFont(font_of_size(size));
    white_text(l);
    return l;
}

void build_section(const Section& s, PageFrame* page, QVBoxLayout* column) {
    column->addWidget(label(page, s.title, 20));
    auto* top = new QHBoxLayout;
    top->addWidget(label(page, "SOURCE", 16));
    s.parts->source = new QComboBox(page);
    s.parts->source->setFixedSize(200, 40);
    // The items start empty and relabel fills them, so each combo index equals a channel index.
    for (unsigned k = 0; k < s.count; ++k)
        s.parts->source->addItem(QString());
    top->addWidget(s.parts->source);
    top->addStretch(1);
    column->addLayout(top);
    column->addWidget(label(page, "TARGET", 16));
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    for (unsigned k = 0; k < s.count; ++k) {
        GradButton* b = grad_button_create(page);
        b->setFont(font_of_size(12));
        b->setCheckable(true);
        b->setFixedSize(TARGET_W, TARGET_W / 2);
        QObject::connect(b, &QAbstractButton::clicked,
                         [&s, k](bool on) { target_clicked(s, k, on); });
        // Indexes run left to right, sixteen to a row: input index 16 starts the second row, and
        // all 14 outputs fit on one row.
        grid->addWidget(b, static_cast<int>(k / TARGET_COLUMNS),
                        static_cast<int>(k % TARGET_COLUMNS));
        s.parts->targets.push_back(b);
    }
    // The stretch in the column after the last keeps the buttons packed to the left.
    grid->setColumnStretch(TARGET_COLUMNS, 1);
    column->addLayout(grid);
    auto* bottom = new QHBoxLayout;
    s.parts->status = label(page, "", 18);
    bottom->addWidget(s.parts->status, 1);
    GradButton* copy = grad_button_create(page);
    copy->setFont(font_of_size(18));
    button_set_text(copy, QString::fromUtf8(i18n_text("COPY")));
    copy->setFixedSize(128, 48);
    // s is INPUTS or OUTPUTS, which live as long as the program, so the captured reference stays
    // valid.
    QObject::connect(copy, &QAbstractButton::clicked, [&s] { copy_clicked(s); });
    s.parts->copy = copy;
    bottom->addWidget(copy);
    column->addLayout(bottom);
}

void create(PageFrame* page, int) {
    g.parts = {};
    g.parts.page = page;
    g.alive = page;
    // A copy still running from an earlier page finds running null in copy_done and reports
    // nothing here.
    g.running = nullptr;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    build_section(INPUTS, page, column);
    column->addSpacing(24);
    build_section(OUTPUTS, page, column);
    column->addStretch(1);
    // The timer is parented to the page, so it is destroyed with the page.
    g.clear = new QTimer(page);
    g.clear->setSingleShot(true);
    QObject::connect(g.clear, &QTimer::timeout, [] {
        g.parts.inputs.status->clear();
        g.parts.outputs.status->clear();
    });
    relabel(INPUTS);
    relabel(OUTPUTS);
}

void on_show(PageFrame*) {
    relabel(INPUTS);
    relabel(OUTPUTS);
}

void on_name(PageFrame*, int, const char*) {
    relabel(INPUTS);
    relabel(OUTPUTS);
}

} // namespace

// The slots tie create, on_show and on_name to the page frame; the null slots are hooks this page
// does not provide.
const PageDesc PAGE_DESC_SET_COPY = {
    PAGE_SET_COPY, "set_copy", create,  nullptr, on_show, nullptr,
    nullptr,       nullptr,    nullptr, nullptr, on_name, nullptr,
};

const CopyPageParts& copy_page_parts() {
    return g.parts;
}
