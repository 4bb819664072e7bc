// The program's window: a 1280 x 800 surface in logical pixels (Qt scales it
// by the screen's DPI), maximised on a smaller screen. Keys and the wheel go
// to the input sink; pointer positions stay inside the display. A scene file
// (one local file named *.scn) dropped on it is offered to the scene page.
#pragma once

#include "host/host_input.h"

#include <QWidget>

inline constexpr int DISPLAY_WIDTH = 1280;
inline constexpr int DISPLAY_HEIGHT = 800;

class RootWindow : public QWidget {
  public:
    RootWindow();
    // The frame every page and overlay lives in.
    QWidget* root_frame() const { return frame_; }
    // Shown normally, or maximised when the screen is smaller than the display.
    void show_for_screen();

  protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

  private:
    QWidget* frame_;
    WheelEncoder wheel_;
    bool first_frame_reported_ = false;
};

// Keeps the pointer inside the display while a button is held and the
// pointer leaves the window: the widget that holds the grab sees the nearest
// edge pixel instead.
class PointerClamp : public QObject {
  public:
    explicit PointerClamp(QWidget* display) : QObject(display), display_(display) {}

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    QWidget* display_;
    bool resending_ = false;
};
