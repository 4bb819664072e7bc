// The vertical fader: a track with tick marks and dB labels, a fill below
// the knob, and an image knob that moves only when it is grabbed. Pressing
// on the track elsewhere does nothing. The value follows a law (fader_law.h)
// or an integer range. Values set from outside are never reported and are
// ignored while the user drags, so an incoming value never fights a drag.
#pragma once

#include "ui/toolkit/colors.h"
#include "ui/widgets/fader_law.h"

#include <QPixmap>
#include <QWidget>

#include <cstdint>

// Everything that decides how a fader looks. Pages read it, change what they
// need and set it back; the static part of the picture is then redrawn once.
struct FaderLook {
    // The fader's own card.
    std::uint16_t bg_color = ui_color::WHITE;
    int bg_opa = 255;
    int radius = 8;
    int border_width = 2;
    std::uint16_t border_color = ui_color::FADER_CARD_BORDER;
    // The fader itself.
    std::uint16_t track_color = ui_color::FADER_TRACK;
    std::uint16_t fill_color = ui_color::ONLINE; // the fill below the knob, and the glow
    std::uint16_t tick_color = ui_color::FADER_TICKS;
    int track_w = 4;
    int tick_len = 10;
    int tick_gap = -1; // gap between track and ticks; negative: from the knob width
    int label_gap = 4; // gap between ticks and labels
    int glow_radius = 12;
    int x_offset = 0; // horizontal shift of the track
    bool show_labels = true;
    bool centred = false; // otherwise room is left for the labels on the left
    bool show_fill = true;
    bool glow = false; // glow under the fill and around the knob while dragging
};

// Derived from the size, the padding, the look, the knob and the mode.
struct FaderGeometry {
    int label_w = 0;
    int centre_x = 0;
    int tick_gap = 0;                   // effective
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0; // track, inclusive
    int top = 0, bottom = 0;            // knob centre travel
};

class Fader;
enum FaderEvent {
    FADER_VALUE_CHANGED = 1, // a drag changed the value
    FADER_CLICKED = 2,       // pressed and released on the fader (also after a drag)
};
using FaderCallback = void (*)(Fader* fader, int event, void* user);

// The value, the law and the knob image are set and read through the
// fader_ functions below.
class Fader : public QWidget {
  public:
    explicit Fader(QWidget* parent = nullptr);

    void set_callback(FaderCallback cb, void* user);
    const FaderLook& look() const { return look_; }
    void set_look(const FaderLook& look);

    ValueTable law() const { return law_; }
    bool dragging() const { return dragging_; }

    // Knob position in per mille, and the knob's rectangle.
    int position() const;
    QRect knob_rect() const;
    const FaderGeometry& layout_geometry() const;
    // Positions (per mille) of the scale marks last computed from a built-in law.
    int mark_count() const { return mark_count_; }
    int mark_position(int i) const { return mark_pos_[i]; }

    QSize sizeHint() const override { return {130, 130}; }

  protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    friend void fader_set_knob_image(Fader*, const char*);
    friend void fader_set_law(Fader*, const float*, int);
    friend void fader_set_mode(Fader*, int);
    friend void fader_set_range(Fader*, int, int);
    friend void fader_set_value(Fader*, float);
    friend float fader_get_value(const Fader*);
    friend int fader_get_int(const Fader*);
    friend int fader_get_mode(const Fader*);

    void set_knob_image(const char* path);
    void set_law(const float* table, int count);
    int knob_y(int position) const;
    bool labels_drawn() const;
    void compute_marks();
    void relayout();
    void compute_geometry() const;
    void drag_to(int y);
    void update_knob_column();
    void render_static();
    void report(int event);

    FaderLook look_;
    // Computed when first needed after a change, so a hidden fader that is
    // resized (its resize event waits until it is shown) still answers right.
    mutable FaderGeometry geo_;
    mutable QSize geo_size_;
    ValueTable law_ = FADER_LAW_10DB;
    int mode_ = FADER_MODE_10DB;
    int range_min_ = 0, range_max_ = 100;
    float value_ = 0.0f;
    int value_int_ = 0;
    QPixmap knob_;
    int knob_w_ = 0, knob_h_ = 0;
    int mark_pos_[FADER_MARKS_MAX] = {};
    float mark_db_[FADER_MARKS_MAX] = {};
    int mark_count_ = 0;
    bool dragging_ = false;
    bool pressed_ = false;
    QPoint last_point_;
    QPixmap static_; // card, track, ticks and labels at the current size
    FaderCallback cb_ = nullptr;
    void* user_ = nullptr;
};

Fader* fader_create(QWidget* parent);

// How a fader sits on a dark strip or card: no card of its own (a white one
// would hide the white texts written over it), the track centred.
struct StripFaderStyle {
    const char* knob;
    int tick_len;
    int tick_gap; // negative: from the knob width
    int glow_radius = 8;
    bool show_labels = true;
    int x_offset = 0;
};
Fader* fader_create_on_strip(QWidget* parent, const StripFaderStyle& style);
// A resource path such as "res/common/img_slider_small.png"; the knob takes
// the image's size.
void fader_set_knob_image(Fader* f, const char* path);
// Null or FADER_LAW_10DB selects mode 0, FADER_LAW_0DB mode 1, any other
// table of at least two entries mode 2. The value is kept.
void fader_set_law(Fader* f, const float* table, int count);
// 0 and 1 select the two built-in laws; other modes are left alone.
void fader_set_mode(Fader* f, int mode);
// Mode 3 with the integer range min .. max; nothing happens unless min < max.
void fader_set_range(Fader* f, int min, int max);
// Reports nothing; ignored while the knob is dragged.
void fader_set_value(Fader* f, float value);
// The value (the integer one in mode 3), the value rounded, the mode.
float fader_get_value(const Fader* f);
int fader_get_int(const Fader* f);
int fader_get_mode(const Fader* f);
