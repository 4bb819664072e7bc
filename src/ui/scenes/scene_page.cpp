/*
 * Builds the scene list page and hands its buttons to the scene service. Twelve checkable rows
 * share one radio group, and their name labels are filled from the engine's stored names. Most
 * action buttons go through act(), so they run only when a row is selected. All widgets sit in the
 * file-local Page struct. The guarded alive pointer lets later calls from the service return
 * quietly before the page is built or after it is destroyed. On show, the page asks the device for
 * its key lock and current scene; the parameter and text hooks then keep the selection and names
 * in step.
 */
#include "ui/scenes/scene_page.h"

#include "core/i18n/i18n.h"
#include "core/params/param_store.h"
#include "core/protocol/engine.h"
#include "ui/entry/text_entry.h"
#include "ui/frame/ui_context.h"
#include "ui/history/compare_list.h"
#include "ui/history/history_service.h"
#include "ui/res/resources.h"
#include "ui/scenes/scene_service.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/overlays.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/styled_button.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int ASK_ROW_MS = 1500;
// How long the translated reason for a refused undo stays on its red toast.
constexpr int REFUSAL_MS = 2000;
constexpr int BUTTON_WIDTH = 200;

// One row of the list: a rounded box that is checked while selected.
class SceneRow : public QAbstractButton {
  public:
    explicit SceneRow(QWidget* parent) : QAbstractButton(parent) {
        setCheckable(true);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // isDown gives a row the checked look while it is pressed, before the click checks it.
        const bool on = isChecked() || isDown();
        p.setPen(QPen(rgb565(on ? ui_color::FLAT_BLUE_BORDER : ui_color::VALUE_FRAME), 1));
        p.setBrush(rgb565(on ? ui_color::CARD_BG_CHECKED : ui_color::CARD_BG));
        // The half-pixel inset puts the 1 px border on pixel centres, so it is drawn whole inside
        // the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
};

struct Page {
    ScenePageParts parts;
    RadioGroup* group = nullptr;
    QPointer<PageFrame> alive; // the service may call after the page is gone
} g;

bool exists() {
    return !g.alive.isNull();
}

QString tr_text(const char* key) {
    return QString::fromUtf8(i18n_text(key));
}

Engine* engine() {
    return ui_context().engine;
}

void show_name(int scene, const char* name) {
    // Slot names reach beyond the twelve rows, and those extra slots are ignored here, as are
    // names delivered while no page exists.
    if (scene < 1 || scene > SCENE_PAGE_ROWS || !exists()) return;
    g.parts.names[scene - 1]->setText(QString::fromUtf8(name));
}

void renamed(QWidget*, std::uint16_t, int, void* user, const char* text) {
    // The scene number travels through the entry's user pointer as an integer, packed by
    // rename_clicked; scene 3 goes out as pointer value 3 and comes back as 3.
    const int scene = static_cast<int>(reinterpret_cast<std::intptr_t>(user));
    scene_rename(scene, QString::fromUtf8(text));
}

void rename_clicked(int scene) {
    // Renaming is refused without a word while a call or save is watched or while there is no
    // engine. The entry opens filled with the stored name and accepts an empty one.
    if (scene_watch_running() || !engine()) return;
    QLabel* label = g.parts.names[scene - 1];
    text_entry_open(renamed, QRect(), label, ENTRY_CODE_FREE_TEXT,
                    ENTRY_TOUCH_ACCEPTS | ENTRY_ALLOW_EMPTY,
                    reinterpret_cast<void*>(static_cast<std::intptr_t>(scene)),
                    QString::fromUtf8(scene_name(*engine(), scene)));
}

void undo_call_clicked() {
    // A non-null result is the key of the reason, and it is shown translated; null means the undo
    // started.
    if (const char* why = scene_undo_call_start())
        show_toast(tr_text(why), ui_color::FAILURE, REFUSAL_MS);
}

using Action = void (*)(int scene);

void act(Action action) {
    // A result of 0 means no row is selected: the action does not run and the user is asked to
    // pick one. Every action therefore receives a scene from 1 to 12.
    const int scene = scene_page_selected();
    if (scene == 0) {
        scene_ask_for_row();
        return;
    }
    action(scene);
}

GradButton* action_button(QWidget* parent, const char* label, bool checkable = false) {
    auto* b = grad_button_create(parent);
    b->setCheckable(checkable);
    b->setFont(font_of_size(20));
    b->setFixedSize(BUTTON_WIDTH, 64);
    button_set_text(b, tr_text(label));
    return b;
}

QWidget* build_rows(QWidget* parent) {
    auto* list = new QWidget(parent);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // The rows are collected here for the radio group, which handles their selection.
    QAbstractButton* members[SCENE_PAGE_ROWS];
    for (int i = 0; i < SCENE_PAGE_ROWS; ++i) {
        auto* row = new SceneRow(list);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(12, 0, 12, 0);
        line->setSpacing(12);
        auto* number = new QLabel(QString::asprintf("%d)", i + 1), row);
        number->setFixedWidth(40);
        auto* name = new QLabel(row);
        for (QLabel* l : {number, name}) {
            l->setFont(font_of_size(18));
            // The labels let mouse events through, so a press anywhere on the row reaches the
            // SceneRow button underneath.
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            white_text(l);
        }
        line->addWidget(number);
        line->addWidget(name, 1);
        column->addWidget(row, 1);
        g.parts.rows[i] = members[i] = row;
        g.parts.names[i] = name;
    }
    // Building the page again replaces the group, so the group no longer holds the rows of the
    // page built before.
    if (g.group) radio_group_delete(g.group); // of a page built before
    g.group = radio_group_create(members, SCENE_PAGE_ROWS);
    return list;
}

void create(PageFrame* page, int) {
    // Resetting the parts first means no pointer from an earlier page survives into this one.
    g.parts = {};
    g.parts.page = page;
    g.alive = page;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(8);
    auto* title = new QLabel(tr_text("Local Scene"), page);
    title->setFont(font_of_size(20));
    white_text(title);
    grid->addWidget(title, 0, 0);
    grid->addWidget(build_rows(page), 1, 0);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(12);
    g.parts.rename = action_button(page, "RENAME");
    g.parts.compare = action_button(page, "COMPARE");
    g.parts.call = action_button(page, "CALL");
    g.parts.undo_call = action_button(page, "UNDO CALL");
    g.parts.save = action_button(page, "SAVE");
    g.parts.import_ = action_button(page, "IMPORT");
    g.parts.export_ = action_button(page, "EXPORT");
    g.parts.lock = action_button(page, "LOCK MIX1-6", true);
    // Each of these buttons runs its action through act. UNDO CALL and the lock are connected
    // separately below because they need no selected row.
    const std::pair<QAbstractButton*, Action> actions[] = {
        {g.parts.rename, rename_clicked},
        {g.parts.compare, [](int s) { compare_list_open(s); }},
        {g.parts.call, [](int s) { scene_start_call(s); }},
        {g.parts.save, [](int s) { scene_start_save(s); }},
        {g.parts.import_, scene_import_dialog},
        {g.parts.export_, scene_export_dialog},
    };
    for (const auto& [b, action] : actions) {
        buttons->addWidget(b);
        QObject::connect(b, &QAbstractButton::clicked, [action] { act(action); });
    }
    // Beside CALL: it takes back the last call, whichever row is selected.
    buttons->insertWidget(buttons->indexOf(g.parts.call) + 1, g.parts.undo_call);
    QObject::connect(g.parts.undo_call, &QAbstractButton::clicked, undo_call_clicked);
    buttons->addSpacing(24);
    buttons->addWidget(g.parts.lock);
    QObject::connect(g.parts.lock, &QAbstractButton::clicked, [] { scene_toggle_key_lock(); });
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 1, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);
}

void on_show(PageFrame*) {
    // The button first shows the cached lock, so it is right before the device answers. Without an
    // engine, nothing is asked.
    g.parts.lock->setChecked(scene_key_lock());
    if (!engine()) return;
    Engine& e = *engine();
    send_text_query(e, "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=\n");
    ParamStore& store = *ui_context().store;
    param_request(store, ID_SCENE_NUMBER);
    // param_get returns the value held now, which may be stale until the requested answer arrives;
    // that answer then selects its row through on_param. A value outside 1 to 12, such as 14,
    // leaves the selection unchanged.
    const int current = param_get(store, ID_SCENE_NUMBER);
    if (current >= 1 && current <= SCENE_PAGE_ROWS) scene_page_select(current);
    for (int s = 1; s <= SCENE_PAGE_ROWS; ++s)
        show_name(s, scene_name(e, s));
}

void on_param(PageFrame*, std::uint16_t id, std::uint16_t value, std::uint8_t) {
    // The same range check as on_show applies, so the current scene 13 to 16 selects no row.
    if (id == ID_SCENE_NUMBER && value >= 1 && value <= SCENE_PAGE_ROWS) scene_page_select(value);
}

void on_text(PageFrame*, int index, const char* data) {
    // index is the scene number passed to ui_deliver_text, as in scene_rename; show_name checks
    // its range.
    show_name(index, data);
}

} // namespace

// The slots tie create, on_show, on_param and on_text to the page frame; the null slots are hooks
// this page does not provide.
const PageDesc PAGE_DESC_SET_SCENE = {
    PAGE_SET_SCENE, "set_scene", create,  nullptr,  on_show, nullptr,
    nullptr,        nullptr,     nullptr, on_param, nullptr, on_text,
};

void scene_page_select(int scene) {
    if (!exists() || scene < 1 || scene > SCENE_PAGE_ROWS) return;
    radio_group_select(g.group, g.parts.rows[scene - 1]);
}

int scene_page_selected() {
    if (!exists()) return 0;
    // The group's selected button is matched against the stored rows; no selection or no match
    // gives 0.
    const QAbstractButton* b = radio_group_get_selected(g.group);
    for (int i = 0; i < SCENE_PAGE_ROWS; ++i)
        if (b && b == g.parts.rows[i]) return i + 1;
    return 0;
}

void scene_page_show_lock(bool on) {
    if (exists()) g.parts.lock->setChecked(on);
}

void scene_ask_for_row() {
    show_toast(tr_text("Please select a scene!"), ui_color::WARNING, ASK_ROW_MS);
}

// The parts are reset and refilled each time the page is created.
const ScenePageParts& scene_page_parts() {
    return g.parts;
}
