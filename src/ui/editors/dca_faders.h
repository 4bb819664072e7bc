// The FADER view of the DCA page: the eight DCA strips, each with its ON
// switch, fader and value. A drag, a wheel notch over the strip and a double
// click on the fader (back to 0 dB) write the DCA's level word with its
// switch bits kept; the strips are drawn from the store.
#pragma once

#include <QString>

class ChannelStrip;
class GradButton;
class QWidget;
struct DcaFaders;

DcaFaders* dca_faders_create(QWidget* parent);
QWidget* dca_faders_widget(const DcaFaders* f);
// The strip of DCA dca (0-7), or null.
ChannelStrip* dca_faders_strip(const DcaFaders* f, unsigned dca);
// A DCA's level and ON switch from the store.
void dca_faders_show(DcaFaders* f, unsigned dca);
void dca_faders_name(DcaFaders* f, unsigned dca, const QString& name);

// A DCA's ON switch as its buttons show it: checked and "ON", or "OFF".
void dca_switch_show(GradButton* b, bool on);
