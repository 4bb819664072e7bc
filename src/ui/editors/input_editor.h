// "edit_input": everything about one input channel on one screen - its
// strip, preamp and input controls, EQ, gate and compressor with their
// pages, sends, DCA and mute groups, stereo link, copy and paste, and the
// channel row. Every control writes a parameter and is redrawn from the
// change notifications, never from its own input.
//
// The compressor's input and output meters are the mixer's word
// METER_COMP_ID (2868: the input level in the low byte, the output level in
// the high byte) for the selected channel, which the editor makes this one
// whenever the user opens it.
#pragma once

#include "ui/frame/page.h"

extern const PageDesc PAGE_DESC_EDIT_INPUT;

class ChannelStrip;
class QAbstractButton;
class QWidget;
struct CompPage;
struct EditorGroups;
struct EditorShell;

// The parts of the editor, for the program's tests.
struct InputEditorParts {
    int index = -1; // the channel shown, -1 before the first
    EditorShell* shell = nullptr;
    ChannelStrip* strip = nullptr;
    QAbstractButton* vol = nullptr;
    QAbstractButton* gain = nullptr;
    QAbstractButton* delay = nullptr;
    QAbstractButton* phase = nullptr;
    QAbstractButton* phantom = nullptr;
    QAbstractButton* hi_z = nullptr;
    QAbstractButton* pan = nullptr;
    QAbstractButton* link = nullptr;
    QAbstractButton* copy = nullptr;
    QAbstractButton* paste = nullptr;
    QWidget* phantom_question = nullptr;
    QAbstractButton* phantom_yes = nullptr;
    QAbstractButton* phantom_no = nullptr;
    QWidget* visible_page = nullptr; // the detail page on screen
    QWidget* channel_page = nullptr;
    QWidget* peq_page = nullptr;
    QWidget* gate_page = nullptr;
    QWidget* sends_row = nullptr;
    CompPage* comp = nullptr;
    EditorGroups* groups = nullptr;
    bool meters_running = false;
    bool rta_running = false;
};
const InputEditorParts& input_editor_parts();
// Shows one of the detail pages: the PEQ, GATE or COMP page (as the
// previews do), or back to the channel page.
enum InputDetail { INPUT_DETAIL_CHANNEL, INPUT_DETAIL_PEQ, INPUT_DETAIL_GATE, INPUT_DETAIL_COMP };
void input_editor_show_detail(InputDetail detail);
