/*
 * Builds the strip as a vertical column of a name button, a row holding the M and S buttons, and a
 * box holding the fader; the value label and the optional L / R column sit inside that box outside
 * any layout. Each button reports its click through report(), and the fader reaches report() by
 * way of fader_event(); report() passes a strip code to the callback set by fader_strip_set_cb, if
 * one is set. place_overlays() moves the overlays again whenever the value text changes, the L / R
 * column is added or toggled, or the fader box is resized.
 */
#include "ui/widgets/fader_strip.h"

#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/fader.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int PAD = 4, GAP = 4;
// Shares of the strip's height given to the name button and to the M / S row; at the 274 px size
// hint that is 274 * 13 / 100 = 35 px and 274 * 12 / 100 = 32 px, and the fader box takes what is
// left.
constexpr int NAME_PERCENT = 13, ROW_PERCENT = 12;
constexpr int LR_W = 20, LR_BUTTON_H = 18, LR_GAP = 2;
constexpr int LR_OPA = 76; // the L / R buttons let the fader show through

// The L and R buttons: flat, square, borderless and translucent until
// pressed or checked.
class LrButton : public FlatButton {
  public:
    explicit LrButton(QWidget* parent) : FlatButton(parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        const Look l = look();
        QPainter p(this);
        // The fill is opaque only while active(); otherwise it uses alpha LR_OPA out of 255.
        p.fillRect(rect(), rgb565(l.bg, active() ? 255 : LR_OPA));
        p.setPen(Qt::white);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

FaderStrip::FaderStrip(QWidget* parent) : StripFrame(parent) {
    setFont(font_16());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(PAD, PAD, PAD, PAD);
    column->setSpacing(GAP);

    // Widths expand but heights stay fixed, so resizeEvent alone sets the heights of the name
    // button and the M / S buttons.
    const auto button = [this](QWidget* parent, const char* text, int scheme, bool checkable,
                               int code) {
        auto* b = grad_button_create(parent);
        grad_button_set_scheme(b, scheme);
        b->setCheckable(checkable);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button_set_text(b, QString::fromUtf8(text));
        // The code is captured by value, so each button reports its own code when clicked.
        QObject::connect(b, &GradButton::clicked, this, [this, code] { report(code); });
        return b;
    };
    name_ = button(this, "CHx", SCHEME_DEFAULT, false, FADER_STRIP_NAME);
    column->addWidget(name_);

    buttons_row_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttons_row_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(GAP);
    mute_ = button(buttons_row_, "M", SCHEME_MUTE, true, FADER_STRIP_MUTE);
    solo_ = button(buttons_row_, "S", SCHEME_ON, true, FADER_STRIP_SOLO);
    row->addWidget(mute_, 1);
    row->addWidget(solo_, 1);
    column->addWidget(buttons_row_);

    fader_box_ = new QWidget(this);
    auto* box = new QVBoxLayout(fader_box_);
    box->setContentsMargins(0, 0, 0, 0);
    StripFaderStyle style{"res/common/img_slider_small.png", 4, 4};
    style.x_offset = 4;
    fader_ = fader_create_on_strip(fader_box_, style);
    fader_->setFont(font_10());
    box->addWidget(fader_);
    column->addWidget(fader_box_, 1);
    // The strip passes itself as the user pointer, and the captureless lambda casts it back to
    // route every fader event to fader_event().
    fader_->set_callback(
        [](Fader*, int event, void* strip) { static_cast<FaderStrip*>(strip)->fader_event(event); },
        this);

    // Outside the layout, over the fader's top right corner.
    value_ = new QLabel(fader_box_);
    value_->setFont(font_10());
    white_text(value_);
    // Clicks on the label fall through to the fader underneath.
    value_->setAttribute(Qt::WA_TransparentForMouseEvents);
    show_value(QStringLiteral("0.0"));
    // The label is outside the box's layout, so a resize of the box has to be caught here to keep
    // the label at the right edge.
    fader_box_->installEventFilter(this);

    // This triggers resizeEvent once, which sets the initial heights of the name button and the
    // button row.
    resize(sizeHint());
}

void FaderStrip::report(int code) {
    if (cb_) cb_(this, code, user_);
}

void FaderStrip::fader_event(int event) {
    if (event == FADER_CLICKED) {
        report(FADER_STRIP_FADER_CLICKED);
        return;
    }
    // The text is refreshed only in the two dB modes; in custom and range modes the label keeps
    // whatever it last showed.
    const int mode = fader_get_mode(fader_);
    if (mode == FADER_MODE_10DB || mode == FADER_MODE_0DB)
        show_value(strip_value_text(fader_get_value(fader_)));
    report(FADER_STRIP_FADER);
}

void FaderStrip::show_value(const QString& text) {
    // Unchanged text returns early and skips resizing and moving the label, so the many events of
    // a drag that round to the same text cost almost nothing.
    if (text == value_->text()) return;
    value_->setText(text);
    value_->adjustSize();
    place_overlays();
}

void FaderStrip::place_overlays() {
    // Right-aligned at the top: in a 68 px wide box (76 - 2 * 4), a 24 px label lands at x = 44.
    value_->move(fader_box_->width() - value_->width(), 0);
    value_->raise();
    if (lr_) {
        lr_->move(0, 0);
        lr_->raise();
    }
}

bool FaderStrip::eventFilter(QObject* watched, QEvent* e) {
    // The base result is still returned, so the resize is never swallowed here.
    if (watched == fader_box_ && e->type() == QEvent::Resize) place_overlays();
    return StripFrame::eventFilter(watched, e);
}

void FaderStrip::resizeEvent(QResizeEvent* e) {
    StripFrame::resizeEvent(e);
    name_->setFixedHeight(height() * NAME_PERCENT / 100);
    buttons_row_->setFixedHeight(height() * ROW_PERCENT / 100);
}

FaderStrip* fader_strip_create(QWidget* parent) {
    return new FaderStrip(parent);
}

// A null cb is allowed, because report() checks for it before calling.
void fader_strip_set_cb(FaderStrip* s, FaderStripCallback cb, void* user_data) {
    s->cb_ = cb;
    s->user_ = user_data;
}

void fader_strip_set_name(FaderStrip* s, const QString& text) {
    button_set_text(s->name_button(), text);
}

void fader_strip_set_mute(FaderStrip* s, bool on) {
    s->mute_button()->setChecked(on);
}

void fader_strip_set_solo(FaderStrip* s, bool on) {
    s->solo_button()->setChecked(on);
}

void fader_strip_add_lr(FaderStrip* s, bool show) {
    // Only the first call builds the column; later calls just show or hide it.
    if (!s->lr_) {
        s->lr_ = new QWidget(s->fader_box_);
        auto* col = new QVBoxLayout(s->lr_);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(LR_GAP);
        const auto make = [s, col](const char* text, int code) {
            auto* b = new LrButton(s->lr_);
            b->setCheckable(true);
            b->setFixedHeight(LR_BUTTON_H);
            button_set_text(b, QString::fromUtf8(text));
            QObject::connect(b, &FlatButton::clicked, s, [s, code] { s->report(code); });
            col->addWidget(b);
            return b;
        };
        s->left_ = make("L", FADER_STRIP_LEFT);
        s->right_ = make("R", FADER_STRIP_RIGHT);
        // The column is 20 x 38: two 18 px buttons with a 2 px gap between them.
        s->lr_->setFixedSize(LR_W, 2 * LR_BUTTON_H + LR_GAP);
        s->lr_->hide();
    }
    s->lr_->setVisible(show);
    s->place_overlays();
}

void fader_strip_set_value(FaderStrip* s, float db) {
    fader_set_value(s->fader_, db);
    // The text reads what the knob shows: a value arriving during a drag
    // changes neither.
    if (!s->fader_->dragging()) s->show_value(strip_value_text(db));
}
