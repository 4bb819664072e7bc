// What the input and output editors share around their own controls: the
// left column (the name field, which opens the colour choice and renames on
// a long press, the VOL button and the channel strip whose fader is the
// shared value fader, the meters), the right column (SELECT with PARAMETERS
// and FADER, DCA and mute groups, LINK, COPY and PASTE), the value focus,
// and the meter and analyser beats while the editor is on screen.
//
//   EditorShell* s = editor_shell_create(page, CH_BUS, hooks);
//   layout: s->left | the editor's centre | s->right (the editor may add
//           to s->right_column); the editor sets s->peq and s->comp
//   show:   editor_shell_bind(s, index); ... editor_shell_start(s);
//   hide:   editor_shell_stop(s);
//   notifications: editor_shell_on_param first, then the editor's own
#pragma once

#include "core/params/param_id.h"

#include <QPointer>

#include <cstdint>

class ChannelStrip;
class GradButton;
class Meter;
class PageFrame;
class QBoxLayout;
class QLabel;
class QString;
class QWidget;
class RadioGroup;
class ValueButton;
struct CompPage;
struct EditorGroups;
struct PeqPage;
struct ValueFocus;

struct EditorShellHooks {
    void* user = nullptr;
    void (*view)(void* user, bool faders) = nullptr; // PARAMETERS or FADER chosen
    void (*link)(void* user) = nullptr;
    void (*copy)(void* user) = nullptr;
    void (*paste)(void* user) = nullptr;
    // A meter beat found the mixer gone.
    void (*offline)(void* user) = nullptr;
};

struct EditorShell {
    ChannelType type = CH_INPUT;
    unsigned index = 0;
    bool bound = false; // shown a channel at least once
    QPointer<PageFrame> frame;
    EditorShellHooks hooks;
    QWidget* left = nullptr;
    QWidget* right = nullptr;
    QBoxLayout* right_column = nullptr;
    GradButton* name = nullptr;
    ValueButton* vol = nullptr;
    ChannelStrip* strip = nullptr;
    Meter* meter = nullptr;
    Meter* meter_right = nullptr; // the digital input's right half
    GradButton* parameters = nullptr;
    GradButton* fader_view = nullptr;
    RadioGroup* view_group = nullptr;
    EditorGroups* groups = nullptr;
    GradButton* link = nullptr;
    GradButton* copy = nullptr;
    GradButton* paste = nullptr;
    ValueFocus* focus = nullptr;
    PeqPage* peq = nullptr;   // fed by the analyser beat
    CompPage* comp = nullptr; // its meters on the meter beat
    bool rta_skip = false;    // the first analyser beat after a switch shows nothing
    bool meters_running = false;
    bool rta_running = false;
};

EditorShell* editor_shell_create(PageFrame* page, ChannelType type, const EditorShellHooks& hooks);
// Names, colour, groups and the level focus for a channel; the editor then
// hands the channel's stored values to its notifications.
void editor_shell_bind(EditorShell* s, unsigned index);
// Every slot of the channel from the store to the page's notifications;
// nothing is requested from the mixer.
void editor_shell_deliver(EditorShell* s);
// The channel becomes the mixer's selected channel (the analyser's and the
// compressor meters' source) and the beats start; the analyser shows
// nothing of the channel before.
void editor_shell_start(EditorShell* s);
void editor_shell_stop(EditorShell* s);
// Picks PARAMETERS or FADER without telling the editor.
void editor_shell_show_view(EditorShell* s, bool faders);
// The strip, VOL, colour, groups and analyser words; true when handled
// (the editor then has nothing more to do with it).
bool editor_shell_on_param(EditorShell* s, ParamId id, std::uint16_t value);
void editor_shell_on_name(EditorShell* s, int code, const char* text);
// Shows a name in the name field and on VOL.
void editor_shell_show_name(EditorShell* s, const QString& name);

// The editors' buttons: a styled button with an English label through the
// language table, and a two-line value button.
GradButton* editor_button(QWidget* parent, const char* label, bool checkable, int font_size = 16);
ValueButton* editor_value_button(QWidget* parent, const char* title, const char* initial);
// A box layout without margins: the editors' way of stacking their parts.
QBoxLayout* editor_layout(QWidget* w, int direction, int gap);
// A centred white label of a given size; the text as it is given.
QLabel* editor_label(QWidget* parent, const QString& text, int font_size);
// A preview (a small graph of a detail page) that opens its page when
// clicked: open(which) is called with the value given.
void editor_preview(QBoxLayout* row, QWidget* graph, void (*open)(int which), int which);

// Over a value button, the wheel steps the parameter of a role of the
// shell's channel and a double click types it.
void editor_shell_value_gestures(EditorShell* s, QWidget* button, unsigned role);
