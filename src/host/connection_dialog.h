// The connection dialog of debug mode: the serial port and rate, and the
// diagnostic switches, chosen before the interface starts.
#pragma once

#include "core/host/host_settings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;

class ConnectionDialog : public QDialog {
  public:
    explicit ConnectionDialog(const HostSettings& s);
    // Copies the choices into the settings (on confirm).
    void apply(HostSettings& s) const;

    QComboBox* port() const { return port_; }
    QComboBox* rate() const { return rate_; }
    QCheckBox* check(int i) const { return checks_[i]; }
    static constexpr int CHECK_COUNT = 9;

  private:
    QComboBox* port_;
    QComboBox* rate_;
    QCheckBox* checks_[CHECK_COUNT];
};

// Shows the dialog; true when confirmed (and the settings then hold the
// choices), false when cancelled or closed.
bool run_connection_dialog(HostSettings& s);
