/*
 * Builds the debug-mode start dialog at fixed positions and moves its choices into HostSettings
 * and the shared config block. SWITCHES and CHECK_TEXTS pair by index with the check boxes, so the
 * constructor reads each switch into its box and apply writes each one back. The heartbeat box has
 * a null switch, so it is filled from nothing and written to config_block instead.
 * run_connection_dialog shows the dialog modally and applies the choices only on confirm.
 */
#include "host/connection_dialog.h"

#include "ui/res/resources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The switches in the order of their check boxes.
bool DebugSwitches::*const SWITCHES[ConnectionDialog::CHECK_COUNT] = {
    &DebugSwitches::disable_spectrum,
    &DebugSwitches::disable_online_lock,
    nullptr, // heartbeat: the block's switch, checked means disabled
    &DebugSwitches::disable_resync,
    &DebugSwitches::print_bluetooth_data,
    &DebugSwitches::print_link_tx,
    &DebugSwitches::print_link_rx,
    &DebugSwitches::take_over_panel,
    &DebugSwitches::print_friendly_writes,
};

// Labels in the same order as SWITCHES; the two arrays and CHECK_COUNT must change together.
const char* const CHECK_TEXTS[ConnectionDialog::CHECK_COUNT] = {
    "禁用频谱",         "禁用联机锁屏",     "禁用心跳包", "禁用重连",         "打印蓝牙模块数据",
    "打印串口发送数据", "打印串口接收数据", "接管面板",   "打印友好的写操作",
};

} // namespace

ConnectionDialog::ConnectionDialog(const HostSettings& s) {
    setWindowTitle(QStringLiteral("启动"));
    setFixedSize(560, 350);
    setFont(font_of_size(16));
    auto* port_label = new QLabel(QStringLiteral("通信端口："), this);
    port_label->setGeometry(80, 30, 90, 30);
    port_ = new QComboBox(this);
    port_->setGeometry(190, 30, 130, 30);
    port_->setEditable(true);
    port_->lineEdit()->setMaxLength(static_cast<int>(HOST_PATH_SIZE) - 1);
    for (const char* dev :
         {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2", "/dev/ttyUSB3", "/dev/ttyACM0",
          "/dev/ttyACM1", "/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"})
        port_->addItem(QString::fromLatin1(dev));
    // An empty saved path falls back to the first listed device.
    port_->setCurrentText(QString::fromUtf8(s.serial_path[0] ? s.serial_path : "/dev/ttyUSB0"));
    auto* rate_label = new QLabel(QStringLiteral("波特率："), this);
    rate_label->setGeometry(80, 80, 80, 30);
    rate_ = new QComboBox(this);
    rate_->setGeometry(190, 80, 130, 30);
    rate_->setEditable(true);
    rate_->lineEdit()->setMaxLength(11);
    rate_->addItems({QStringLiteral("19200"), QStringLiteral("115200"), QStringLiteral("128000")});
    // The rate always starts at 128000, whatever the settings hold.
    rate_->setCurrentText(QStringLiteral("128000"));
    auto* ok = new QPushButton(QStringLiteral("确认"), this);
    ok->setGeometry(90, 140, 90, 40);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setGeometry(220, 140, 90, 40);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (int i = 0; i < CHECK_COUNT; ++i) {
        checks_[i] = new QCheckBox(QString::fromUtf8(CHECK_TEXTS[i]), this);
        // Boxes stack 30 pixels apart from y 30: the ninth sits at y 270 and ends at 290, inside
        // the fixed height of 350.
        checks_[i]->setGeometry(360, 30 + 30 * i, 200, 20);
        checks_[i]->setChecked(SWITCHES[i] ? s.sw.*SWITCHES[i] : false);
    }
    // This overrides whatever the settings held for print_friendly_writes.
    checks_[8]->setChecked(true); // friendly writes start checked
}

void ConnectionDialog::apply(HostSettings& s) const {
    const QByteArray port = port_->currentText().toUtf8();
    std::snprintf(s.serial_path, sizeof s.serial_path, "%s", port.constData());
    const long rate = option_number(rate_->currentText().toUtf8().constData());
    // A parsed rate of 0 or less, or above 0x7FFFFFFF, is stored as 0; "115200" is stored as
    // 115200.
    s.serial_rate = rate > 0 && rate <= 0x7FFFFFFF ? static_cast<unsigned>(rate) : 0;
    for (int i = 0; i < CHECK_COUNT; ++i)
        if (SWITCHES[i]) s.sw.*SWITCHES[i] = checks_[i]->isChecked();
    // Checked means the heartbeat is off, so the block's flag is the inverse of the box.
    config_block.heartbeat_enabled = checks_[2]->isChecked() ? 0 : 1;
}

bool run_connection_dialog(HostSettings& s) {
    ConnectionDialog d(s);
    if (d.exec() != QDialog::Accepted) return false;
    d.apply(s);
    return true;
}
