// The EQ graph: a logarithmic frequency axis from 14 Hz to 24 kHz, a gain
// axis from -12 to +12 dB, the summed response of one channel's high-pass,
// low-pass and parametric bands, a draggable point per filter and band with
// a value tooltip, and analyser bars behind the curve. The compact form (no
// labels, no points) is the read-only picture of the channel cards and the
// editors' overviews; it lets the pointer through to its parent.
//
// The graph knows nothing of parameters: its owner feeds it frequencies,
// gains, Q values and filter-type codes through the point setters and hears
// of drags through the change callback. Setters only mark a point; curves
// are recomputed at most once per EQ_RECOMPUTE_MS for the points that
// changed, never while painting and not while the graph is hidden.
#pragma once

#include "core/eq/eq_band.h"
#include "core/eq/eq_grid.h"
#include "core/eq/pass_filter_code.h"
#include "ui/eq/eq_graph_layout.h"
#include "ui/eq/eq_graph_tables.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class EqGraph;

enum EqPointKind : std::int32_t {
    EQ_POINT_HIGH_PASS = 0,
    EQ_POINT_LOW_PASS = 1,
    EQ_POINT_BAND = 2,
};

// One filter or band of the graph, owned by it.
struct EqPoint {
    std::uint16_t id; // bands 1, 2, 3 ... in creation order; the filters 0
    EqGraph* graph;
    EqPointKind kind;
    double freq, gain, q; // Hz, dB; the filters keep gain 0 and ignore q
    EqBandShape shape;    // bands only
    PassFilterCode code;  // filters only
    std::vector<CentiDb> curve;
    // The values x 100, rounded: setters ignore changes below that.
    std::int32_t freq_x100, gain_x100, q_x100;
    bool dirty; // changed since its curve was computed
};

// Called while the user drags a point, after each move that changed it.
using EqGraphChangeCb = void (*)(EqGraph* graph, EqPoint* point, void* user);

inline constexpr int EQ_RECOMPUTE_MS = 100;
inline constexpr int EQ_RTA_FALL_MAX = 10; // percent of the height per update

class EqGraph : public QWidget {
  public:
    // Empty tables (or tables of fewer than two entries) select the defaults.
    EqGraph(QWidget* parent, std::span<const EqAxisEntry> freqs,
            std::span<const EqAxisEntry> gains);
    ~EqGraph() override;

    // Runs a scheduled recomputation at once (the timer does it otherwise).
    void recompute_now();
    bool recompute_pending() const { return pending_; }
    // How many recomputations ran: lets tests and benchmarks see that
    // painting and bursts of setters cost none extra.
    int recompute_count() const { return recompute_count_; }

    // The background behind the plot (black, corner radius 3 unless set):
    // the channel cards put the graph on a colour of their own.
    void set_background(std::uint16_t rgb565, int radius);

    // The analyser's levels (percent of the plot height) and bars.
    std::span<const std::int32_t> rta_levels() const { return rta_levels_; }
    std::span<const QRect> rta_bars() const { return rta_bars_; }

    // What the input handler works from.
    const EqLayout& plot_layout() const { return layout_; }
    // Heights of the summed curve above the plot bottom, one per column.
    std::span<const std::int32_t> sum_heights() const { return sum_; }
    EqPoint* selected() const { return selected_; }
    bool dragging() const { return dragging_; }

    QSize sizeHint() const override { return {304, 140}; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    friend bool eq_graph_add_high_pass(EqGraph*, double, PassFilterCode);
    friend bool eq_graph_add_low_pass(EqGraph*, double, PassFilterCode);
    friend void eq_graph_add_bands(EqGraph*, int);
    friend void eq_graph_reset_bands(EqGraph*, int);
    friend EqPoint* eq_graph_high_pass(const EqGraph*);
    friend EqPoint* eq_graph_low_pass(const EqGraph*);
    friend EqPoint* eq_graph_band(const EqGraph*, int);
    friend int eq_graph_band_count(const EqGraph*);
    friend void eq_graph_set_compact(EqGraph*, bool);
    friend void eq_graph_set_plain_grid(EqGraph*, bool);
    friend void eq_graph_set_curve_color(EqGraph*, std::uint16_t);
    friend void eq_graph_set_outline(EqGraph*, bool);
    friend void eq_graph_set_fill_opa(EqGraph*, int);
    friend void eq_graph_set_change_cb(EqGraph*, EqGraphChangeCb, void*);
    friend void eq_graph_set_rta(EqGraph*, bool);
    friend void eq_graph_set_rta_color(EqGraph*, std::uint16_t);
    friend void eq_graph_set_rta_levels(EqGraph*, const std::int32_t*, int);
    friend bool eq_point_set_freq(EqPoint*, double);
    friend bool eq_point_set_gain(EqPoint*, double);
    friend bool eq_point_set_q(EqPoint*, double);
    friend bool eq_point_set_code(EqPoint*, PassFilterCode);

    void add_bands(int count);
    void set_compact(bool on);
    void set_rta_levels(const std::int32_t* levels, int count);
    // Called by the point setters: schedules the recomputation.
    void point_changed(EqPoint* p);
    std::unique_ptr<EqPoint> make_point(EqPointKind kind, std::uint16_t id, double freq,
                                        double gain, double q, PassFilterCode code);
    // High-pass, low-pass, then the bands: the order of drawing and hits.
    template <class Fn> void for_each_point(Fn fn) const;
    void lay_out();
    void compute_curve(EqPoint& p);
    void rebuild_sum();
    void invalidate();
    void end_drag();
    // Painting (eq_graph_paint.cpp).
    void render_static();
    void render_frame();
    void draw_grid();
    void draw_points();

    EqGraphChangeCb change_cb_ = nullptr;
    void* change_user_ = nullptr;
    std::uint16_t next_band_id_ = 1;
    bool compact_ = false, plain_grid_ = false, outline_ = true;
    int fill_opa_ = 102;
    std::uint16_t curve_color_ = eq_color::MAIN_RED;
    std::uint16_t bg_color_ = eq_color::BACKGROUND;
    int bg_radius_ = 3;
    EqPadding pad_;

    EqLayout layout_;
    EqGrid grid_;
    std::vector<EqAxisEntry> freq_table_, gain_table_;
    std::unique_ptr<EqPoint> high_pass_, low_pass_;
    std::vector<std::unique_ptr<EqPoint>> bands_;
    std::vector<std::int32_t> total_, sum_, selected_heights_;
    EqPoint* selected_ = nullptr;
    bool dragging_ = false;

    bool pending_ = false;
    QTimer recompute_timer_;
    int recompute_count_ = 0;

    std::array<QRect, EQ_RTA_BANDS> rta_bars_{};
    std::array<std::int32_t, EQ_RTA_BANDS> rta_levels_{};
    std::uint16_t rta_color_ = eq_color::RTA;
    bool rta_on_ = false;

    // The background with its labels, redrawn on layout changes, and the
    // whole picture, redrawn when something in it changed.
    QImage static_layer_, frame_;
    bool static_dirty_ = true, frame_dirty_ = true;
};

template <class Fn> void EqGraph::for_each_point(Fn fn) const {
    if (high_pass_) fn(*high_pass_);
    if (low_pass_) fn(*low_pass_);
    for (const auto& b : bands_)
        fn(*b);
}

// The graph's interface, as the pages call it. A null or short table
// selects the default one.
EqGraph* eq_graph_create(QWidget* parent, const EqAxisEntry* freq_table = nullptr,
                         int freq_count = 0, const EqAxisEntry* gain_table = nullptr,
                         int gain_count = 0);
// The filters exist at most once each: adding a second one fails (false)
// and keeps the first.
bool eq_graph_add_high_pass(EqGraph* g, double freq, PassFilterCode code);
bool eq_graph_add_low_pass(EqGraph* g, double freq, PassFilterCode code);
// Bands spread from 50 Hz upwards over a factor of 400, Q 1, each with a
// random placeholder gain the owner overwrites from its parameters.
inline void eq_graph_add_bands(EqGraph* g, int count) {
    g->add_bands(count);
}
// Drops every band, then adds count new ones.
void eq_graph_reset_bands(EqGraph* g, int count);
inline EqPoint* eq_graph_high_pass(const EqGraph* g) {
    return g->high_pass_.get();
}
inline EqPoint* eq_graph_low_pass(const EqGraph* g) {
    return g->low_pass_.get();
}
inline int eq_graph_band_count(const EqGraph* g) {
    return static_cast<int>(g->bands_.size());
}
// Null when index is out of range.
inline EqPoint* eq_graph_band(const EqGraph* g, int index) {
    return index < 0 || index >= eq_graph_band_count(g)
               ? nullptr
               : g->bands_[static_cast<std::size_t>(index)].get();
}
// The compact form: no labels, no points, no margins.
inline void eq_graph_set_compact(EqGraph* g, bool on) {
    g->set_compact(on);
}
// Every grid line solid.
void eq_graph_set_plain_grid(EqGraph* g, bool on);
void eq_graph_set_curve_color(EqGraph* g, std::uint16_t rgb565);
void eq_graph_set_outline(EqGraph* g, bool on);
void eq_graph_set_fill_opa(EqGraph* g, int opa);
void eq_graph_set_change_cb(EqGraph* g, EqGraphChangeCb cb, void* user);
// The analyser: switching it on or off clears the levels. Levels are
// percent of the plot height; a bar rises at once and falls by at most
// EQ_RTA_FALL_MAX per update.
void eq_graph_set_rta(EqGraph* g, bool on);
void eq_graph_set_rta_color(EqGraph* g, std::uint16_t rgb565);
inline void eq_graph_set_rta_levels(EqGraph* g, const std::int32_t* levels, int count) {
    g->set_rta_levels(levels, count);
}

// Point setters: each stores the value and schedules the graph's
// recomputation when the value changed by at least 0.01 of its unit (the
// code: when it differs), and returns whether it did. Values that are not
// finite numbers are ignored.
bool eq_point_set_freq(EqPoint* p, double freq);
bool eq_point_set_gain(EqPoint* p, double gain);
bool eq_point_set_q(EqPoint* p, double q);
bool eq_point_set_code(EqPoint* p, PassFilterCode code);
inline double eq_point_freq(const EqPoint* p) {
    return p->freq;
}
inline double eq_point_gain(const EqPoint* p) {
    return p->gain;
}
