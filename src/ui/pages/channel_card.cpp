/*
 * ChannelCard is a checkable, compact view of one channel. Its left column holds meters and a
 * small fader; its right column holds a name button, gain text, gate and compressor lamps, 48v/M/S
 * buttons, a compact EQ curve, a pan control and a value label. Every user action (a click on the
 * card, name, mute, solo or 48v, or a fader or pan change) goes through report to the single
 * callback set by set_callback, tagged with a CARD_ code. The setters push store values in.
 * set_kind shows or hides parts per card kind, and set_level is ignored while the fader is being
 * dragged.
 */
#include "ui/pages/channel_card.h"

#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "core/params/value_text.h"
#include "ui/eq/eq_graph.h"
#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/meter.h"
#include "ui/widgets/pan_control.h"
#include "ui/widgets/strip_frame.h"
#include "ui/widgets/strip_value_label.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int CARD_PAD = 6;
// The left column gets the remaining 29 parts of the row's stretch.
constexpr int RIGHT_PERCENT = 71; // of the card's content width

// A small square that lights when its processor is on.
class Indicator : public QWidget {
  public:
    Indicator(QWidget* parent, std::uint16_t lit) : QWidget(parent), lit_(lit) {
        setFixedSize(14, 10);
    }
    void set_on(bool on) {
        // The square is repainted only when its state actually flips.
        if (on == on_) return;
        on_ = on;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        // The off state is black, whatever the lit colour.
        QPainter(this).fillRect(rect(), on_ ? rgb565(lit_) : Qt::black);
    }

  private:
    std::uint16_t lit_;
    bool on_ = false;
};

QLabel* small_label(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setFont(font_12());
    l->setAlignment(Qt::AlignCenter);
    white_text(l);
    return l;
}

GradButton* card_button(QWidget* parent, const char* text, int scheme) {
    auto* b = grad_button_create(parent);
    b->setCheckable(true);
    grad_button_set_scheme(b, scheme);
    b->setFont(font_14());
    button_set_text(b, QString::fromLatin1(text));
    // Expanding lets the three buttons share their row evenly.
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return b;
}

} // namespace

ChannelCard::ChannelCard(QWidget* parent) : QAbstractButton(parent) {
    // The checked state chooses the colours in paintEvent.
    setCheckable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(CARD_PAD, CARD_PAD, CARD_PAD, CARD_PAD);
    row->setSpacing(4);

    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    auto* meters = new QHBoxLayout;
    meters->setSpacing(0);
    left_ = meter_create(this);
    right_ = meter_create(this);
    for (Meter* m : {left_, right_}) {
        m->set_bar_width(8);
        // Each meter starts with no signal until set_meters is called.
        meter_set_level(m, METER_NO_SIGNAL, 0);
        meters->addWidget(m);
    }
    // The right meter stays hidden until set_kind chooses CARD_DIGITAL.
    right_->hide();
    left->addLayout(meters, 1);
    StripFaderStyle style{"res/common/img_slider_smallest.png", 4, -1};
    style.show_labels = false;
    fader_ = fader_create_on_strip(this, style);
    fader_->setContentsMargins(0, 2, 0, 2);
    left->addWidget(fader_, 2);
    // The meters take stretch 1 and the fader stretch 2 of the column's height.
    row->addLayout(left, 100 - RIGHT_PERCENT);

    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    name_ = grad_button_create(this);
    name_->setFont(font_16());
    button_set_text(name_, QStringLiteral("CH1"));
    right->addWidget(name_);

    auto* info = new QHBoxLayout;
    gain_ = small_label(this, QStringLiteral("GAIN\n-119.9dB"));
    info->addWidget(gain_, 1);
    indicators_ = new QWidget(this);
    indicators_->setFixedWidth(32);
    auto* ind = new QVBoxLayout(indicators_);
    ind->setContentsMargins(0, 0, 0, 0);
    ind->setSpacing(1);
    gate_label_ = small_label(indicators_, QStringLiteral("G"));
    ind->addWidget(gate_label_);
    gate_ = new Indicator(indicators_, ui_color::GATE_LIT);
    ind->addWidget(gate_, 0, Qt::AlignHCenter);
    comp_label_ = small_label(indicators_, QStringLiteral("C"));
    ind->addWidget(comp_label_);
    comp_ = new Indicator(indicators_, ui_color::COMP_LIT);
    ind->addWidget(comp_, 0, Qt::AlignHCenter);
    info->addWidget(indicators_);
    right->addLayout(info);

    buttons_ = new QWidget(this);
    auto* brow = new QHBoxLayout(buttons_);
    brow->setContentsMargins(0, 0, 0, 0);
    brow->setSpacing(2);
    phantom_ = card_button(buttons_, "48v", SCHEME_MUTE);
    mute_ = card_button(buttons_, "M", SCHEME_MUTE);
    solo_ = card_button(buttons_, "S", SCHEME_ON);
    for (GradButton* b : {phantom_, mute_, solo_})
        brow->addWidget(b);
    right->addWidget(buttons_);
    // The small read-only EQ curve of the channel.
    eq_ = eq_graph_create(this);
    eq_graph_set_compact(eq_, true);
    eq_->set_background(ui_color::DARK_PANEL, 4);
    eq_graph_add_high_pass(eq_, 19.6, 8);
    eq_graph_add_low_pass(eq_, 20600, 9);
    // Four bands suit an input; set_kind switches to seven for bus cards.
    eq_graph_reset_bands(eq_, 4);
    eq_->setMaximumHeight(90);
    eq_->setMinimumHeight(40);
    eq_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    right->addWidget(eq_, 1);

    pan_ = pan_create(this);
    right->addWidget(pan_);
    value_ = new StripValueLabel(this);
    value_->set_text(QStringLiteral("0dB"));
    right->addWidget(value_, 0, Qt::AlignHCenter);
    row->addLayout(right, RIGHT_PERCENT);

    // A click on the card body both toggles it and reports CARD_SELECT.
    QObject::connect(this, &QAbstractButton::clicked, [this] { report(CARD_SELECT); });
    QObject::connect(name_, &QAbstractButton::clicked, [this] { report(CARD_NAME); });
    QObject::connect(mute_, &QAbstractButton::clicked, [this] { report(CARD_MUTE); });
    QObject::connect(solo_, &QAbstractButton::clicked, [this] { report(CARD_SOLO); });
    QObject::connect(phantom_, &QAbstractButton::clicked, [this] { report(CARD_PHANTOM); });
    fader_->set_callback(
        [](Fader* f, int event, void* card) {
            // Only value changes are reported; other fader events are dropped.
            if (event != FADER_VALUE_CHANGED) return;
            auto* c = static_cast<ChannelCard*>(card);
            // The text goes dB to word to text, so it matches what set_level would show for the
            // same stored word.
            c->value_->set_text(QString::fromUtf8(
                value_text(KIND_FADER, eng_to_value(KIND_FADER, fader_get_value(f)))));
            c->report(CARD_FADER);
        },
        this);
    pan_->set_callback(
        [](PanControl*, int, void* card) { static_cast<ChannelCard*>(card)->report(CARD_PAN); },
        this);
}

// The name button takes 15 % and the button row 12 % of the height inside
// the card's padding, whatever size the grid gives the card.
void ChannelCard::resizeEvent(QResizeEvent* e) {
    QAbstractButton::resizeEvent(e);
    // With height 212, inner is 200, so the name gets 30 px and the button row gets max(24, 24) =
    // 24 px.
    const int inner = std::max(0, height() - 2 * CARD_PAD);
    name_->setFixedHeight(std::max(24, inner * 15 / 100));
    buttons_->setFixedHeight(std::max(24, inner * 12 / 100));
    // The value label is 90 % as wide as the right column.
    value_->set_preferred_width((width() - 2 * CARD_PAD) * RIGHT_PERCENT / 100 * 9 / 10);
}

void ChannelCard::set_callback(ChannelCardCallback cb, void* user) {
    cb_ = cb;
    user_ = user;
}

void ChannelCard::report(int code) {
    // Before set_callback, reports are silently dropped.
    if (cb_) cb_(this, code, user_);
}

void ChannelCard::set_kind(CardKind kind) {
    const bool input = kind == CARD_INPUT;
    // Pan shows on input and digital cards; the lamps show on input and bus cards, where bus cards
    // keep only the COMP lamp.
    pan_->setVisible(input || kind == CARD_DIGITAL);
    gain_->setVisible(input);
    indicators_->setVisible(input || kind == CARD_BUS);
    gate_label_->setVisible(input);
    gate_->setVisible(input);
    // Every card has M and S; only inputs have 48v.
    phantom_->setVisible(input);
    comp_label_->setText(kind == CARD_BUS ? QStringLiteral("COMP") : QStringLiteral("C"));
    eq_graph_reset_bands(eq_, kind == CARD_BUS ? 7 : 4);
    // The digital input is a stereo pair: both meters, one scale.
    right_->setVisible(kind == CARD_DIGITAL);
    left_->set_scale_visible(kind != CARD_DIGITAL);
}

void ChannelCard::set_name(const QString& name) {
    button_set_text(name_, name);
}
void ChannelCard::set_name_colour(std::uint16_t c) {
    grad_button_set_color(name_, c);
}

void ChannelCard::set_gain(double db) {
    gain_->setText(QStringLiteral("GAIN\n%1dB").arg(db, 0, 'f', 1));
}

void ChannelCard::set_gate(bool on) {
    // The cast holds because the constructor created gate_ and comp_ as Indicator.
    static_cast<Indicator*>(gate_)->set_on(on);
}
void ChannelCard::set_comp(bool on) {
    static_cast<Indicator*>(comp_)->set_on(on);
}
void ChannelCard::set_phantom(bool on) {
    phantom_->setChecked(on);
}
void ChannelCard::set_mute(bool on) {
    mute_->setChecked(on);
}
void ChannelCard::set_solo(bool on) {
    solo_->setChecked(on);
}
void ChannelCard::set_pan(int raw) {
    // The stored value is offset by 100 around the control's centre; pan_value undoes it, so raw
    // 100 is shown as 0.
    pan_set_value(pan_, raw - 100);
}
void ChannelCard::set_pan_enabled(bool enabled) {
    // A disabled pan stays visible but lets mouse events pass through, so it cannot be moved.
    pan_->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}
int ChannelCard::pan_value() const {
    return pan_get_value(pan_) + 100;
}

void ChannelCard::set_level(std::uint16_t raw) {
    // While the user drags, echoes from the store are ignored so the fader does not jump under the
    // hand.
    if (fader_->dragging()) return;
    fader_set_value(fader_, static_cast<float>(value_to_eng(KIND_FADER, raw)));
    value_->set_text(QString::fromUtf8(value_text(KIND_FADER, raw)));
}

void ChannelCard::set_meters(int left_db, int right_db) {
    meter_set_level(left_, left_db, 10);
    // The right meter is updated only while it is shown.
    if (right_->isVisible()) meter_set_level(right_, right_db, 10);
}

void ChannelCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset keeps the 1 px antialiased border inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    const bool checked = isChecked();
    p.fillPath(shape, rgb565(checked ? ui_color::CARD_BG_CHECKED : ui_color::CARD_BG));
    // When unchecked, the border uses the fill colour, so an outline appears only on a checked
    // card.
    p.setPen(QPen(rgb565(checked ? ui_color::CARD_BORDER_CHECKED : ui_color::CARD_BG), 1));
    p.drawPath(shape);
}
