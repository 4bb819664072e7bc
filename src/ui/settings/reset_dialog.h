// The factory reset: a question, then its progress with a seconds counter.
// The reset word (55 = 0x55AA) goes only with the link up, through the
// paced writes, sent again until the device acknowledges it; given up, the
// dialog says so in red. The device's RESET result closes the dialog (a
// result other than OK is told in red); a result that never comes is told
// after RESET_CONFIRM_S seconds.
#pragma once

class QAbstractButton;
class QLabel;
class ModalLayer;
struct Engine;

inline constexpr int RESET_CONFIRM_S = 60;

void open_factory_reset_dialog();
void close_factory_reset_dialog();
// Points the engine's reset-result hook at the dialog.
void reset_dialog_wire(Engine& engine);

// The parts of the dialog, for the program's tests; null before the first
// opening.
struct ResetDialogParts {
    ModalLayer* layer = nullptr;
    QLabel* question = nullptr;
    QLabel* progress = nullptr;
    QAbstractButton* ok = nullptr;
    QAbstractButton* cancel = nullptr;
};
const ResetDialogParts& reset_dialog_parts();
