// "edit_output": everything about one bus - the AUX buses 1 to 14 and the
// main pair - on one screen: its strip, delay and polarity, the 7-band PEQ
// with its filters, the compressor, the 15-band graphic EQ, DCA and mute
// groups, the bus-pair link, copy and paste, and the sends the channels of a
// chosen bank make into this bus. Built on the same parts as the input
// editor (editor_shell.h).
#pragma once

#include "ui/frame/page.h"

extern const PageDesc PAGE_DESC_EDIT_OUTPUT;

class QAbstractButton;
class QWidget;
struct SendRow;
struct CompPage;
struct EditorShell;
struct GeqPage;
struct PeqPage;

// The parts of the editor, for the program's tests.
struct OutputEditorParts {
    int index = -1; // the bus shown, -1 before the first
    EditorShell* shell = nullptr;
    QAbstractButton* delay = nullptr;
    QAbstractButton* phase = nullptr;
    QAbstractButton* geq = nullptr;
    QWidget* visible_page = nullptr;
    QWidget* channel_page = nullptr;
    PeqPage* peq = nullptr;
    CompPage* comp = nullptr;
    GeqPage* geq_page = nullptr;
    SendRow* sends = nullptr;
};
const OutputEditorParts& output_editor_parts();
enum OutputDetail {
    OUTPUT_DETAIL_CHANNEL,
    OUTPUT_DETAIL_PEQ,
    OUTPUT_DETAIL_COMP,
    OUTPUT_DETAIL_GEQ
};
void output_editor_show_detail(OutputDetail detail);
