// What the settings' dialogs are made of: a layer over the whole screen that
// takes every touch, a centred box on it, captions and buttons whose texts
// pass through the language table.
#pragma once

#include "core/protocol/text_command.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/modal_layer.h"
#include "ui/toolkit/styled_button.h"

#include <QLabel>

// Hidden at first, over the top layer; dim 255 hides what is beneath.
ModalLayer* dialog_layer_create(int dim);
// A box of width pixels (its height follows its content) centred on layer,
// with a column layout of the given spacing.
Box* dialog_box(ModalLayer* layer, int width, int spacing);
QLabel* dialog_label(QWidget* parent, const char* english, int px);
GradButton* dialog_button(QWidget* parent, const char* english, int width, int height);
// Shows the layer in front of everything.
void dialog_show(ModalLayer* layer);
// A red, touch-blocking toast of an English text: a refusal.
void dialog_refuse(const char* english);
// Sends pairs as one text set; false, with "No mixer connected!" or the
// English refusal unsent told, when it cannot go.
bool dialog_send(const TextPair* pairs, int n, const char* unsent);
