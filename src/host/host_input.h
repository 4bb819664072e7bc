// Keyboard, wheel and pointer input as the interface expects them: key codes
// of the interface's own key set, the wheel as a rotary encoder, and pointer
// positions held inside the display.
#pragma once

#include <QPointF>
#include <QSizeF>

// Interface key codes.
enum UiKey {
    UI_KEY_HOME = 2,
    UI_KEY_END = 3,
    UI_KEY_BACKSPACE = 8,
    UI_KEY_NEXT = 9,
    UI_KEY_ENTER = 10,
    UI_KEY_PREV = 11,
    UI_KEY_UP = 17,
    UI_KEY_DOWN = 18,
    UI_KEY_RIGHT = 19,
    UI_KEY_LEFT = 20,
    UI_KEY_ESC = 27,
    UI_KEY_DELETE = 127,
};

// The interface key for a Qt key (letters become lower case); 0 for keys
// the interface has no use for.
int host_key_code(int qt_key);

// Wheel notches to encoder steps: a notch away from the user steps the
// focused value up (+1). Fine-grained wheels are summed to whole notches.
class WheelEncoder {
  public:
    // Adds a wheel delta (Qt's eighths of a degree; 120 per notch) and
    // returns the whole steps it completes.
    int add(int angle_delta_y);

  private:
    int rest_ = 0;
};

// A pointer position limited to the display: 0 .. width - 1, 0 .. height - 1.
QPointF host_clamp_point(QPointF p, QSizeF display);

// Where the host delivers keys and encoder steps: the page framework plugs
// in here. Unset hooks drop the input.
struct HostInputSink {
    void* user = nullptr;
    void (*on_key)(void* user, int key, bool pressed) = nullptr;
    void (*on_encoder)(void* user, int encoder, int step) = nullptr;
};
void host_set_input_sink(const HostInputSink& sink);
const HostInputSink& host_input_sink();
