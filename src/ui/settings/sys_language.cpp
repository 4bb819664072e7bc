// LANGUAGE: the language of the next start, kept as LANG in nativecfg.ini in
// the working directory. The choice is checked on the disk: a file that
// cannot be written shows a red failure instead of the restart notice.
#include "core/host/host_settings.h"
#include "core/i18n/i18n.h"
#include "ui/res/resources.h"
#include "ui/settings/sys_subpages.h"
#include "ui/toolkit/overlays.h"
#include "ui/toolkit/styled_button.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>

#include <cstring>

namespace {

constexpr int BUTTON_WIDTH = 240;
constexpr int BUTTON_HEIGHT = 64;
constexpr int RESTART_FAILED_MS = 2500;

// The notice is in both languages: it speaks to whoever just changed them.
constexpr const char* RESTART_NOTICE =
    "\n请重启软件以使更改生效. \nPlease restart the software for the changes to take effect.\n";

struct Choice {
    const char* label; // the language's own name, not translated
    const char* code;
};
constexpr Choice CHOICES[] = {{"简体中文", "zh-cn"}, {"ENGLISH", "en"}};

SysPageParts* g_parts = nullptr;

QAbstractButton* button_of(const SysPageParts& p, int i) {
    return i == 0 ? p.chinese : p.english;
}

// Checks the button of the stored language only: none for a value this
// surface does not know, and the old one when a choice was not written.
void select_stored() {
    char lang[HOST_SETTING_SIZE];
    read_language(HOST_INI_NAME, lang, sizeof lang);
    for (int i = 0; i < 2; ++i)
        button_of(*g_parts, i)->setChecked(std::strcmp(lang, CHOICES[i].code) == 0);
}

void chosen(int choice) {
    SysPageParts& p = *g_parts;
    const char* code = CHOICES[choice].code;
    const bool written = write_language(HOST_INI_NAME, code);
    p.restart_notice->setVisible(written);
    p.restart->setVisible(written);
    p.write_failed->setVisible(!written);
    select_stored();
}

// The same program with the same arguments in the same folder, then this one
// ends.
void restart_now() {
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), args,
                                 QDir::currentPath())) {
        show_toast(QString::fromUtf8(i18n_text("The program could not be restarted!")),
                   ui_color::FAILURE, RESTART_FAILED_MS);
        return;
    }
    QCoreApplication::quit();
}

QLabel* red_label(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setFont(font_of_size(20));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, rgb565(ui_color::FAILURE));
    l->setPalette(pal);
    l->hide();
    return l;
}

} // namespace

QWidget* sys_language_build(QWidget* parent, SysPageParts& parts, SysBack back) {
    g_parts = &parts;
    auto* sub = new QWidget(parent);
    QBoxLayout* column = sys_subpage_header(sub, "LANGUAGE", back, &parts.language_back);
    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    QAbstractButton* buttons[2];
    for (int i = 0; i < 2; ++i) {
        auto* b = grad_button_create(sub);
        b->setCheckable(true);
        b->setFont(font_of_size(20));
        b->setFixedSize(BUTTON_WIDTH, BUTTON_HEIGHT);
        button_set_text(b, QString::fromUtf8(CHOICES[i].label));
        QObject::connect(b, &QAbstractButton::clicked, [i] { chosen(i); });
        row->addWidget(b);
        buttons[i] = b;
    }
    parts.chinese = buttons[0];
    parts.english = buttons[1];
    row->addStretch(1);
    column->addLayout(row);
    parts.restart_notice = red_label(sub, QString::fromUtf8(RESTART_NOTICE));
    parts.write_failed =
        red_label(sub, QString::fromUtf8(i18n_text("The language could not be saved!")));
    column->addWidget(parts.restart_notice);
    column->addWidget(parts.write_failed);
    auto* restart = grad_button_create(sub);
    restart->setFont(font_of_size(20));
    restart->setFixedSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    button_set_text(restart, QString::fromUtf8(i18n_text("RESTART NOW")));
    QObject::connect(restart, &QAbstractButton::clicked, restart_now);
    restart->hide();
    parts.restart = restart;
    column->addWidget(restart, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return sub;
}

void sys_language_show(SysPageParts& parts) {
    parts.restart_notice->hide();
    parts.restart->hide();
    parts.write_failed->hide();
    select_stored();
}
