// The single-line edit box that text entry shows over the area being
// edited: centred text, at most MAX_CHARS characters however the text gets
// in (typed, pasted, dropped or set), Enter accepts and Escape cancels.
#pragma once

#include <QLineEdit>

class EditBox;
enum EditBoxCode { EDIT_BOX_ACCEPT = 1, EDIT_BOX_CANCEL = 2 };
using EditBoxCallback = void (*)(EditBox* box, int code, void* user);

class EditBox : public QLineEdit {
  public:
    explicit EditBox(QWidget* parent);
    // Enter reports EDIT_BOX_ACCEPT, Escape EDIT_BOX_CANCEL.
    void set_callback(EditBoxCallback cb, void* user);
    // Placed at (x, y) with the given width and at least one line of height;
    // all text selected, keyboard focus in it.
    void show_at(const QRect& area, const QString& text);

    static constexpr int MAX_CHARS = 31;
    static constexpr int LONG_CHARS = 63; // a Wi-Fi key

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

  private:
    EditBoxCallback cb_ = nullptr;
    void* user_ = nullptr;
};
