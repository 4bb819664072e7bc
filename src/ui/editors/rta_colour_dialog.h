// "SELECT RTA COLOR": the analyser's colour choice over the whole screen,
// one swatch per palette colour. A swatch writes the choice and closes the
// dialog; a press beside the panel closes it without writing.
#pragma once

class QWidget;

void rta_colour_dialog_open();
QWidget* rta_colour_dialog(); // null until first opened
