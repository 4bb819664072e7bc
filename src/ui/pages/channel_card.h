// A channel card of the overview: meters and fader on the left; name, gain,
// gate and compressor indicators, 48v / M / S, pan and the level on the right.
#pragma once

#include "ui/toolkit/styled_button.h"

#include <QAbstractButton>

#include <cstdint>

class EqGraph;
class Fader;
class Meter;
class PanControl;
class QLabel;
class StripValueLabel;

enum ChannelCardCode {
    CARD_NAME = 1,
    CARD_MUTE = 2,
    CARD_SOLO = 3,
    CARD_PHANTOM = 4,
    CARD_FADER = 5,
    CARD_PAN = 6,
    CARD_SELECT = 7, // the card itself
};

class ChannelCard;
using ChannelCardCallback = void (*)(ChannelCard* card, int code, void* user);

// What a card shows for its kind of channel.
enum CardKind { CARD_INPUT, CARD_DIGITAL, CARD_EFFECT, CARD_BUS };

class ChannelCard : public QAbstractButton {
  public:
    explicit ChannelCard(QWidget* parent = nullptr);
    void set_callback(ChannelCardCallback cb, void* user);
    void set_kind(CardKind kind);
    void set_name(const QString& name);
    void set_name_colour(std::uint16_t rgb565);
    void set_gain(double db);
    void set_gate(bool on);
    void set_comp(bool on);
    void set_phantom(bool on);
    void set_mute(bool on);
    void set_solo(bool on);
    void set_pan(int raw);
    void set_pan_enabled(bool enabled);
    // The fader and the value label from a level word; ignored while dragged.
    void set_level(std::uint16_t raw);
    void set_meters(int left_db, int right_db);

    Fader* fader() const { return fader_; }
    EqGraph* eq() const { return eq_; }
    PanControl* pan() const { return pan_; }
    GradButton* name_button() const { return name_; }
    GradButton* phantom_button() const { return phantom_; }
    GradButton* mute_button() const { return mute_; }
    GradButton* solo_button() const { return solo_; }
    StripValueLabel* value_label() const { return value_; }
    Meter* left_meter() const { return left_; }
    int pan_value() const;
    QSize sizeHint() const override { return {140, 272}; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void report(int code);
    GradButton* name_;
    QLabel* gain_;
    QWidget* indicators_;
    QWidget* gate_;
    QWidget* comp_;
    QLabel* gate_label_;
    QLabel* comp_label_;
    QWidget* buttons_;
    GradButton* phantom_;
    GradButton* mute_;
    GradButton* solo_;
    EqGraph* eq_;
    PanControl* pan_;
    Fader* fader_;
    Meter* left_;
    Meter* right_;
    StripValueLabel* value_;
    ChannelCardCallback cb_ = nullptr;
    void* user_ = nullptr;
};
