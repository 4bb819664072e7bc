/*
 * Turns Qt keys, wheel deltas and pointer positions into the interface's terms, and holds the one
 * input sink, which host_set_input_sink replaces by copy.
 */
#include "host/host_input.h"

#include <Qt>

int host_key_code(int k) {
    switch (k) {
    case Qt::Key_Backspace:
        return UI_KEY_BACKSPACE;
    case Qt::Key_Escape:
        return UI_KEY_ESC;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return UI_KEY_ENTER;
    case Qt::Key_PageUp:
        return UI_KEY_PREV;
    case Qt::Key_PageDown:
        return UI_KEY_NEXT;
    case Qt::Key_End:
        return UI_KEY_END;
    case Qt::Key_Home:
        return UI_KEY_HOME;
    case Qt::Key_Left:
        return UI_KEY_LEFT;
    case Qt::Key_Up:
        return UI_KEY_UP;
    case Qt::Key_Right:
        return UI_KEY_RIGHT;
    case Qt::Key_Down:
        return UI_KEY_DOWN;
    case Qt::Key_Delete:
        return UI_KEY_DELETE;
    default:
        break;
    }
    // Qt codes letters by their capitals: Key_C (0x43) becomes 'c' (0x63).
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'a' + (k - Qt::Key_A);
    if (k >= 0x20 && k < 0x7F) return k; // other printable keys keep their code
    return 0;
}

int WheelEncoder::add(int delta) {
    rest_ += delta;
    // Division truncates toward zero, so the sign stays in rest_: -200 gives -1 step with -80
    // left, and a further +40 leaves -40 and 0 steps.
    const int notches = rest_ / 120;
    rest_ -= notches * 120;
    return notches;
}

QPointF host_clamp_point(QPointF p, QSizeF d) {
    // With a width of 800, x 805 becomes 799 and x -3 becomes 0.
    const qreal x = p.x() < 0 ? 0 : p.x() > d.width() - 1 ? d.width() - 1 : p.x();
    const qreal y = p.y() < 0 ? 0 : p.y() > d.height() - 1 ? d.height() - 1 : p.y();
    return {x, y};
}

namespace {
HostInputSink g_sink;
}

void host_set_input_sink(const HostInputSink& sink) {
    g_sink = sink;
}
const HostInputSink& host_input_sink() {
    return g_sink;
}
