/*
 * Installs one application-wide event filter that marks where input turns begin in the history.
 * Presses, double clicks and touch begins start a fresh turn. Wheel events and auto-repeated keys
 * start a turn that may continue the last entry.
 */
#include "ui/history/input_turns.h"

#include "ui/history/history_service.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace {

class InputTurns : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            history_input_turn(false);
            break;
        case QEvent::KeyPress:
            history_input_turn(static_cast<QKeyEvent*>(e)->isAutoRepeat());
            break;
        case QEvent::Wheel:
            history_input_turn(true);
            break;
        default:
            break;
        }
        // Returning false lets every event reach its target unchanged.
        return false;
    }
};

} // namespace

void input_turns_watch() {
    static InputTurns* watcher = nullptr;
    // Needs a QCoreApplication: a call made before one exists returns without installing, and a
    // later call can still install.
    if (watcher || !QCoreApplication::instance()) return;
    watcher = new InputTurns;
    QCoreApplication::instance()->installEventFilter(watcher);
}
