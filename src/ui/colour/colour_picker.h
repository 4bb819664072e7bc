// The channel colour picker: a popup of twelve swatches and "CLR" that
// writes the channel's colour parameter and closes.
#pragma once

#include "core/params/param_id.h"

#include <QPoint>

class QWidget;

// Opens a new popup with its top-left corner at point (in the top layer's
// coordinates) for the channel.
void colour_picker_open(QPoint point, ChannelType type, unsigned index);
bool colour_picker_is_open();
QWidget* colour_picker_popup();
