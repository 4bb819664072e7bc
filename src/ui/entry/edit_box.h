// The single-line edit box that text entry shows over the area being
// edited: centred text, a 30-character limit for typing, Enter accepts and
// Escape cancels.
#pragma once

#include <QLineEdit>

#include <functional>

class EditBox : public QLineEdit {
  public:
    explicit EditBox(QWidget* parent);
    // Placed at (x, y) with the given width and at least one line of height;
    // all text selected, keyboard focus in it.
    void show_at(const QRect& area, const QString& text);
    std::function<void()> on_accept;
    std::function<void()> on_cancel;

    static constexpr int MAX_TYPED = 30;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
};
