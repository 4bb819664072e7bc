// Saves a widget's picture under the build tree for a person to look at.
#pragma once

#include <QDir>
#include <QWidget>

inline void save_screenshot(QWidget* w, const QString& name) {
    const QString dir = QStringLiteral(VORNE32_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
