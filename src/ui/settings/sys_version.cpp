// VERSION: the device's name and firmware, as the device reports them. A tap
// on the name renames the device, when the name is one the device can hold.
#include "core/i18n/i18n.h"
#include "core/protocol/engine.h"
#include "core/protocol/text_command.h"
#include "ui/entry/text_entry.h"
#include "ui/frame/ui_context.h"
#include "ui/res/resources.h"
#include "ui/settings/sys_subpages.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/overlays.h"
#include "ui/toolkit/press_watch.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>

namespace {

constexpr int CAPTION_WIDTH = 160;
constexpr int FIELD_WIDTH = 420;
constexpr int FIELD_HEIGHT = 48;
constexpr int REFUSED_MS = 2500;

// What the device said last; the labels show it once they exist.
struct Version {
    // QPointer becomes null when a label is destroyed, so the hooks can keep recording values
    // without touching a deleted label.
    QPointer<QLabel> name;
    QPointer<QLabel> firmware;
    // The product name is shown until the device reports a name.
    QString last_name = QString::fromUtf8(PRODUCT_NAME);
    QString last_firmware;
} g;

// The value is remembered even before the labels exist; sys_version_build copies it in when it
// creates them.
void show_name(const QString& name) {
    g.last_name = name;
    if (g.name) g.name->setText(name);
}

void show_firmware(const QString& version) {
    g.last_firmware = version;
    if (g.firmware) g.firmware->setText(version);
}

void refuse_name() {
    show_toast(
        QString::fromUtf8(i18n_text(
            "A device name is 1 to 31 letters, digits or signs, without spaces at its ends!")),
        ui_color::FAILURE, REFUSED_MS);
}

// The name is shown only if text_device_name_ok accepts it, an engine exists and send_text_pairs
// succeeds. Any failure keeps the old name and shows the toast; an empty text, which the entry
// allows, goes through the same check.
void renamed(QWidget*, std::uint16_t, int, void*, const char* text) {
    const TextPair pair{"DEVNAME", text};
    Engine* e = ui_context().engine;
    if (!text_device_name_ok(text) || !e || !send_text_pairs(*e, &pair, 1)) {
        refuse_name();
        return;
    }
    show_name(QString::fromUtf8(text));
}

// The entry is prefilled with the last name, which is the product name while the device has
// reported none.
void name_clicked(QWidget* field, void*) {
    text_entry_open(renamed, QRect(), field, ENTRY_CODE_FREE_TEXT,
                    ENTRY_TOUCH_ACCEPTS | ENTRY_ALLOW_EMPTY, nullptr, g.last_name);
}

QLabel* caption(QWidget* parent, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(i18n_text(text)), parent);
    l->setFont(font_of_size(20));
    l->setFixedWidth(CAPTION_WIDTH);
    white_text(l);
    return l;
}

QLabel* value_label(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setFont(font_of_size(20));
    white_text(l);
    return l;
}

} // namespace

QWidget* sys_version_build(QWidget* parent, SysPageParts& parts, SysBack back) {
    auto* sub = new QWidget(parent);
    // An empty title gives a header with only a close button.
    QBoxLayout* column = sys_subpage_header(sub, "", back, &parts.version_close);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(24);
    grid->addWidget(caption(sub, "DEVICE NAME:"), 0, 0);
    auto* field = new Box(sub);
    field->set_style_record({255, ui_color::VALUE_FIELD, 6, 1, ui_color::VALUE_FRAME, 255});
    field->setFixedSize(FIELD_WIDTH, FIELD_HEIGHT);
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(12, 0, 12, 0);
    g.name = value_label(field);
    // Clicks pass through the label to the box, where click_watch catches them.
    g.name->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(g.name);
    click_watch(field, name_clicked, nullptr);
    grid->addWidget(field, 0, 1);
    grid->addWidget(caption(sub, "FIRMWARE:"), 1, 0);
    g.firmware = value_label(sub);
    grid->addWidget(g.firmware, 1, 1);
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    column->addStretch(1);
    // Shows what the hooks received before this sub-page was built.
    g.name->setText(g.last_name);
    g.firmware->setText(g.last_firmware);
    parts.device_name = g.name;
    parts.firmware = g.firmware;
    return sub;
}

// Resets the remembered values, so a newly wired engine starts from the product name and an empty
// firmware. Both lambdas capture nothing and ignore their first argument; the assignments replace
// any earlier hooks.
void sys_page_wire(Engine& engine) {
    g.last_name = QString::fromUtf8(PRODUCT_NAME);
    g.last_firmware.clear();
    engine.hooks.show_device_name = [](void*, const char* name) {
        show_name(QString::fromUtf8(name));
    };
    engine.hooks.show_firmware_version = [](void*, const char* version) {
        show_firmware(QString::fromUtf8(version));
    };
}
