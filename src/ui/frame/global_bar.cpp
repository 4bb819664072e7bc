/*
 * Builds and updates a strip of thin level sliders, media and settings tabs, UNDO/REDO/HISTORY
 * buttons, the link counts and a link icon, all held in the file-wide g. global_bar_create fills g
 * once. slot_of then maps a channel's type and index to the group and position its slider was
 * given in slider_tab, so global_bar_level and global_bar_slider_value can reach it. A timer owned
 * by the bar calls global_bar_refresh, which enables UNDO and REDO from the history service. Every
 * public call returns early, or returns -1, while the bar does not exist.
 */
#include "ui/frame/global_bar.h"

#include "core/history/undo_history.h"
#include "core/i18n/i18n.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "ui/device_list/device_list.h"
#include "ui/frame/main_frame.h"
#include "ui/history/history_list.h"
#include "ui/history/history_service.h"
#include "ui/history/link_counts.h"
#include "ui/history/word_list.h"
#include "ui/res/resources.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/image_label.h"
#include "ui/toolkit/press_watch.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/styled_button.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <vector>

namespace {

constexpr int SLIDER_MAX = 1300; // the raw fader level of +10 dB
constexpr int REFRESH_MS = 250;
constexpr int BUTTON_HEIGHT = 48;

// A thin read-only vertical level display.
class ThinSlider : public QWidget {
  public:
    // The slider ignores the mouse so that presses fall through to the Tab it sits in.
    explicit ThinSlider(QWidget* parent) : QWidget(parent) {
        setFixedWidth(4);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void set_value(int v) {
        // Clamps to 0..SLIDER_MAX, so -5 becomes 0 and 2000 becomes 1300; an unchanged value skips
        // the repaint.
        v = v < 0 ? 0 : v > SLIDER_MAX ? SLIDER_MAX : v;
        if (v == value_) return;
        value_ = v;
        update();
    }
    int value() const { return value_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), rgb565(ui_color::GLOBAL_SLIDER_BG));
        // The filled height is proportional to the value and grows from the bottom: a 40-pixel
        // slider at 650 fills 40*650/1300 = 20 pixels.
        const int h = height() * value_ / SLIDER_MAX;
        p.fillRect(QRect(0, height() - h, width(), h), rgb565(ui_color::SUCCESS));
    }

  private:
    int value_ = 0;
};

// A checkable tab that paints its own frame.
class Tab : public QAbstractButton {
  public:
    Tab(QWidget* parent, bool border) : QAbstractButton(parent), border_(border) {
        setCheckable(true);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the 1-pixel antialiased pen on pixel centres, so the border
        // stays sharp and inside the widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (isChecked()) p.setBrush(QColor(0xE9, 0x1E, 0x63, 127));
        // Without a border only the checked fill shows, so an unchecked borderless tab paints
        // nothing visible.
        p.setPen(border_ ? QPen(rgb565(ui_color::GLOBAL_TAB_BORDER), 1) : Qt::NoPen);
        p.drawRoundedRect(r, 4, 4);
    }

  private:
    bool border_;
};

// File-wide state shared by every function below. QPointer members become null when Qt destroys
// the bar, and global_bar_create tests that to decide whether to rebuild.
struct GlobalBar {
    QPointer<Box> bar;
    // Sliders by group: IN1-8, IN9-16, ST-FX, AUX1-8, LR.
    std::vector<ThinSlider*> groups[5];
    QPointer<ImageLabel> icon; // goes with the bar; a click opens the device list
    RadioGroup* tabs = nullptr;
    GlobalBarParts parts;
} g;

// Which slider shows a channel's level: (group, position), or false.
bool slot_of(int type, int index, int* group, int* pos) {
    // Inputs 0-15 fill the first two groups eight at a time: input 11 gives group 1, position 3.
    if (type == CH_INPUT && index >= 0 && index < 16) {
        *group = index / 8;
        *pos = index % 8;
        return true;
    }
    // In the ST-FX group, inputs 16 and 18 take positions 0 and 1, effects 0 and 1 take 2 and 3,
    // and input 20 takes 4, which uses all five sliders built for that tab. Other inputs, such as
    // 17, have no slider.
    if (type == CH_INPUT && (index == 16 || index == 18 || index == 20)) {
        *group = 2;
        *pos = index == 16 ? 0 : index == 18 ? 1 : 4;
        return true;
    }
    if (type == CH_EFFECT && (index == 0 || index == 1)) {
        *group = 2;
        *pos = 2 + index;
        return true;
    }
    if (type == CH_BUS && index >= 0 && index < 8) {
        *group = 3;
        *pos = index;
        return true;
    }
    // Buses 8 and 9 go to the two LR sliders, at positions 0 and 1.
    if (type == CH_BUS && (index == 8 || index == 9)) {
        *group = 4;
        *pos = index - 8;
        return true;
    }
    return false;
}

// Appends its sliders to g.groups[group] in creation order, so a slider's place in the group is
// the pos that slot_of returns. Equal stretches around each slider spread the sliders evenly
// across the fixed width.
QWidget* slider_tab(QWidget* parent, const char* name, int n, int group, int width, bool border) {
    auto* tab = new Tab(parent, border);
    tab->setFixedWidth(width);
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    auto* label = new QLabel(QString::fromLatin1(name), tab);
    label->setFont(font_12());
    label->setAlignment(Qt::AlignCenter);
    white_text(label);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(label);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    for (int i = 0; i < n; ++i) {
        auto* s = new ThinSlider(tab);
        g.groups[group].push_back(s);
        row->addStretch(1);
        row->addWidget(s);
    }
    row->addStretch(1);
    column->addLayout(row, 1);
    return tab;
}

QWidget* icon_tab(QWidget* parent, const char* image) {
    auto* tab = new Tab(parent, true);
    tab->setFixedWidth(64);
    auto* icon = new ImageLabel(tab);
    icon->set_image(image, ui_color::WHITE);
    auto* l = new QVBoxLayout(tab);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(icon);
    return tab;
}

// action is a plain function pointer, so only capture-free lambdas can be passed, as HISTORY does.
GradButton* bar_button(QWidget* parent, const char* english, int width, void (*action)()) {
    auto* b = grad_button_create(parent);
    b->setFixedSize(width, BUTTON_HEIGHT);
    button_set_text(b, QString::fromUtf8(i18n_text(english)));
    QObject::connect(b, &QAbstractButton::clicked, action);
    return b;
}

void add_undo_parts(QWidget* bar, QBoxLayout* row) {
    g.parts.undo = bar_button(bar, "UNDO", 80, surface_undo);
    g.parts.redo = bar_button(bar, "REDO", 80, surface_redo);
    g.parts.history = bar_button(bar, "HISTORY", 100, [] { history_list_open(); });
    for (QWidget* w : {g.parts.undo, g.parts.redo, g.parts.history})
        row->addWidget(w);
    row->addSpacing(12);
    g.parts.link_counts = link_counts_create(bar, 110, BUTTON_HEIGHT, font_16());
    row->addWidget(g.parts.link_counts);
    // The timer is a child of the bar, so it stops when the bar is destroyed; until then UNDO and
    // REDO are brought up to date every REFRESH_MS.
    auto* timer = new QTimer(bar);
    QObject::connect(timer, &QTimer::timeout, global_bar_refresh);
    timer->start(REFRESH_MS);
}

} // namespace

// Returns the existing bar when there is one. Otherwise the old slider lists, radio group and
// parts are discarded first. slider_tab appends to the groups, so a rebuilt bar would leave stale
// pointers in front of the new sliders.
QWidget* global_bar_create(QWidget* frame) {
    if (g.bar) return g.bar;
    for (auto& group : g.groups)
        group.clear();
    if (g.tabs) radio_group_delete(g.tabs);
    g.parts = {};
    auto* bar = new Box(frame);
    bar->set_style_record({255, ui_color::GLOBAL_BAR_BG, 0, 0, ui_color::WHITE, 255});
    bar->setFixedHeight(GLOBAL_BAR_HEIGHT);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 2, 2);
    row->setSpacing(4);
    std::vector<QAbstractButton*> tabs;
    const struct {
        const char* name;
        int sliders;
    } banks[] = {{"IN1-8", 8}, {"IN9-16", 8}, {"ST-FX", 5}, {"AUX1-8", 8}};
    // Tab i fills group i, so the group numbers here must match those used in slot_of.
    for (int i = 0; i < 4; ++i) {
        QWidget* t = slider_tab(bar, banks[i].name, banks[i].sliders, i, 112, true);
        row->addWidget(t);
        tabs.push_back(static_cast<QAbstractButton*>(t));
    }
    // LR takes group 4, ignores the mouse and is left out of the tab list, so it never joins the
    // radio group.
    QWidget* lr = slider_tab(bar, "LR", 2, 4, 32, false);
    lr->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(lr);
    auto* separator = new Box(bar);
    separator->set_style_record({255, ui_color::GLOBAL_SEPARATOR, 0, 0, ui_color::WHITE, 255});
    separator->setFixedWidth(1);
    row->addWidget(separator);
    for (const char* image : {"res/media/img_usb_music.png", "res/setting/png_icon_setting.png"}) {
        QWidget* t = icon_tab(bar, image);
        row->addWidget(t);
        tabs.push_back(static_cast<QAbstractButton*>(t));
    }
    row->addStretch(1);
    add_undo_parts(bar, row);
    g.icon = new ImageLabel(bar);
    g.icon->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    click_watch(
        g.icon, [](QWidget*, void*) { device_list_open(); }, nullptr);
    g.icon->setFixedWidth(48);
    row->addWidget(g.icon);
    // Paints the offline icon until the link reports otherwise. At this point g.icon is set but
    // g.bar is not yet.
    global_bar_set_online(false);
    // One tab is checked at a time. What the tabs would open lives in the
    // main frame's area, which holds only the home page, so they change
    // nothing else on screen.
    g.tabs = radio_group_create(tabs.data(), static_cast<int>(tabs.size()));
    // g.bar is assigned only after the bar is built, so the global_bar_refresh below is the first
    // call to get past its guard.
    g.bar = bar;
    global_bar_refresh();
    return bar;
}

QWidget* global_bar() {
    return g.bar;
}

void global_bar_level(std::uint16_t id, std::uint16_t value) {
    if (!g.bar) return;
    const ParamAttr a = param_attr(id);
    // Only fader parameters move a slider; slot_of drops faders of channels that have no slider.
    if (a.kind != KIND_FADER) return;
    int group = 0, pos = 0;
    if (!slot_of(a.channel_type, a.channel_index, &group, &pos)) return;
    // Only the bits in LEVEL_MASK reach the slider, which then clamps the value to 0..SLIDER_MAX.
    g.groups[group][static_cast<std::size_t>(pos)]->set_value(value & LEVEL_MASK);
}

void global_bar_set_online(bool online) {
    if (!g.icon) return;
    if (online)
        g.icon->set_image("res/common/img_online.png");
    else
        g.icon->set_image("res/common/img_offline.png", ui_color::FAILURE);
}

int global_bar_slider_value(int type, int index) {
    int group = 0, pos = 0;
    if (!g.bar || !slot_of(type, index, &group, &pos)) return -1;
    return g.groups[group][static_cast<std::size_t>(pos)]->value();
}

const GlobalBarParts& global_bar_parts() {
    return g.parts;
}

void global_bar_refresh() {
    if (!g.bar) return;
    const UndoHistory* h = history_service();
    // With no history service, both buttons are disabled.
    word_list_enable(g.parts.undo, h && history_can_undo(*h));
    word_list_enable(g.parts.redo, h && history_can_redo(*h));
}
