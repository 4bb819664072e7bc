// The graph's state: its points and their setters, the deferred
// recomputation of the curves, the layout, the options and the analyser
// levels. Painting and pointer input live in their own files.
#include "ui/eq/eq_graph.h"

#include "core/eq/eq_pass.h"
#include "ui/res/resources.h"

#include <QEvent>
#include <QFontMetrics>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {

// The text measured for the room an axis label needs: its width and the font height go to the
// layout.
const QString LABEL_SAMPLE = QStringLiteral("888");

// A value x 100, rounded half away from zero, kept inside 32 bits.
std::int32_t x100(double v) {
    // The clamp to ±2e9 keeps the rounded value inside 32 bits for any finite input: 0.125 gives
    // 13 and -0.125 gives -13.
    return static_cast<std::int32_t>(std::lround(std::clamp(v * 100, -2e9, 2e9)));
}

// The placeholder gain of a new band: -12.0 to +12.0 dB in steps of 0.1.
double placeholder_gain() {
    return (static_cast<int>(QRandomGenerator::global()->bounded(241)) - 120) / 10.0;
}

} // namespace

EqGraph::EqGraph(QWidget* parent, std::span<const EqAxisEntry> freqs,
                 std::span<const EqAxisEntry> gains)
    : QWidget(parent) {
    // A frequency table of fewer than two entries is replaced by the defaults, and so is a gain
    // table that is short or does not rise from first to last. lay_out takes the gain table's
    // front and back as the plot's limits.
    if (freqs.size() < 2) freqs = eq_default_freq_table();
    if (gains.size() < 2 || !(gains.back().value > gains.front().value))
        gains = eq_default_gain_table();
    freq_table_.assign(freqs.begin(), freqs.end());
    gain_table_.assign(gains.begin(), gains.end());
    setFont(font_14());
    // Recomputation is single-shot and deferred by EQ_RECOMPUTE_MS after a change, so a burst of
    // setter calls costs one pass.
    recompute_timer_.setSingleShot(true);
    recompute_timer_.setInterval(EQ_RECOMPUTE_MS);
    connect(&recompute_timer_, &QTimer::timeout, this, [this] { recompute_now(); });
    // The layout is computed here because Qt holds a hidden widget's resize event until the widget
    // is shown.
    resize(sizeHint());
    lay_out();
}

EqGraph::~EqGraph() = default;

EqGraph* eq_graph_create(QWidget* parent, const EqAxisEntry* freq_table, int freq_count,
                         const EqAxisEntry* gain_table, int gain_count) {
    // A null table, or one with fewer than two entries, becomes an empty span, which the
    // constructor replaces with the default table.
    const auto table = [](const EqAxisEntry* t, int count) {
        return t && count >= 2 ? std::span<const EqAxisEntry>(t, static_cast<std::size_t>(count))
                               : std::span<const EqAxisEntry>();
    };
    return new EqGraph(parent, table(freq_table, freq_count), table(gain_table, gain_count));
}

// --- points ---

std::unique_ptr<EqPoint> EqGraph::make_point(EqPointKind kind, std::uint16_t id, double freq,
                                             double gain, double q, PassFilterCode code) {
    // The x100 copies are what the setters compare against. The curve is left empty and dirty
    // starts true, so the first recomputation computes it.
    auto p = std::make_unique<EqPoint>(EqPoint{id,
                                               this,
                                               kind,
                                               freq,
                                               gain,
                                               q,
                                               EQ_SHAPE_PEAKING,
                                               code,
                                               {},
                                               x100(freq),
                                               x100(gain),
                                               x100(q),
                                               true});
    p->curve.assign(static_cast<std::size_t>(layout_.n), 0);
    return p;
}

bool eq_graph_add_high_pass(EqGraph* g, double freq, PassFilterCode code) {
    // Only one high pass may exist; a second call keeps the first and returns false.
    if (g->high_pass_) return false;
    g->high_pass_ = g->make_point(EQ_POINT_HIGH_PASS, 0, freq, 0, 0, code);
    g->point_changed(g->high_pass_.get());
    return true;
}

bool eq_graph_add_low_pass(EqGraph* g, double freq, PassFilterCode code) {
    if (g->low_pass_) return false;
    g->low_pass_ = g->make_point(EQ_POINT_LOW_PASS, 0, freq, 0, 0, code);
    g->point_changed(g->low_pass_.get());
    return true;
}

void EqGraph::add_bands(int count) {
    // Bands are appended, not replaced. A count of zero or less adds none and schedules nothing.
    if (count <= 0) return;
    for (int i = 0; i < count; ++i) {
        // 50 Hz x 400^(i / count): 50, 224, 1000 and 4472 Hz for four bands.
        const double freq = 50 * std::pow(1.03, i * 202.69664949333225 / count);
        // Ids come from next_band_id_, which eq_graph_reset_bands does not reset, so a band's id
        // is not reused after a reset.
        bands_.push_back(
            make_point(EQ_POINT_BAND, next_band_id_++, freq, placeholder_gain(), 1, 0));
    }
    // One point_changed covers the whole batch, since the recomputation visits every dirty point.
    point_changed(bands_.back().get());
}

void eq_graph_reset_bands(EqGraph* g, int count) {
    // A drag on a band is ended before the bands it may hold are freed.
    if (g->selected_ && g->selected_->kind == EQ_POINT_BAND) g->end_drag();
    g->bands_.clear();
    g->add_bands(count);
    // With no new bands, point_changed(nullptr) still schedules a recomputation, so the sum loses
    // the cleared bands.
    if (count <= 0) g->point_changed(nullptr);
}

bool eq_point_set_freq(EqPoint* p, double freq) {
    // A NaN or infinite value, or one equal to the current value at 0.01 resolution, is ignored
    // and returns false: 1000.001 after 1000.0 rounds to 100000 both times and changes nothing.
    if (!std::isfinite(freq) || x100(freq) == p->freq_x100) return false;
    p->freq = freq;
    p->freq_x100 = x100(freq);
    p->graph->point_changed(p);
    return true;
}

bool eq_point_set_gain(EqPoint* p, double gain) {
    if (!std::isfinite(gain) || x100(gain) == p->gain_x100) return false;
    p->gain = gain;
    p->gain_x100 = x100(gain);
    p->graph->point_changed(p);
    return true;
}

bool eq_point_set_q(EqPoint* p, double q) {
    if (!std::isfinite(q) || x100(q) == p->q_x100) return false;
    p->q = q;
    p->q_x100 = x100(q);
    p->graph->point_changed(p);
    return true;
}

bool eq_point_set_code(EqPoint* p, PassFilterCode code) {
    if (code == p->code) return false;
    p->code = code;
    p->graph->point_changed(p);
    return true;
}

// --- recomputation ---

void EqGraph::point_changed(EqPoint* p) {
    // A null point only schedules the recomputation.
    if (p) p->dirty = true;
    if (!pending_) {
        pending_ = true;
        // A hidden graph waits until it is shown.
        if (isVisible()) recompute_timer_.start();
    }
    // The point itself moves at once; its curve follows with the timer.
    if (!compact_) invalidate();
}

void EqGraph::compute_curve(EqPoint& p) {
    // The curve is resized first, since the layout's column count may have changed since its last
    // computation.
    p.curve.resize(static_cast<std::size_t>(layout_.n));
    if (p.kind == EQ_POINT_BAND)
        eq_curve_band(EqBand{p.freq, p.gain, p.q, p.shape}, grid_, p.curve);
    else
        eq_curve_pass(p.kind == EQ_POINT_HIGH_PASS ? PASS_ROW_HIGH : PASS_ROW_LOW, p.code, p.freq,
                      grid_, p.curve);
    p.dirty = false;
}

void EqGraph::rebuild_sum() {
    // Each point's curve is added into total_ column by column, and each summed level is then
    // turned into a pixel height through the layout, so sum_ holds one height per plot column.
    const auto n = static_cast<std::size_t>(layout_.n);
    total_.assign(n, 0);
    for_each_point([this](const EqPoint& p) { eq_curve_add(p.curve, total_); });
    sum_.resize(n);
    for (std::size_t j = 0; j < n; ++j)
        sum_[j] = eq_layout_level_height(layout_, total_[j]);
}

void EqGraph::recompute_now() {
    recompute_timer_.stop();
    pending_ = false;
    const auto n = static_cast<std::size_t>(layout_.n);
    for_each_point([this, n](EqPoint& p) {
        // Only dirty points, and points whose curve length no longer matches the layout, are
        // computed again.
        if (p.dirty || p.curve.size() != n) compute_curve(p);
    });
    rebuild_sum();
    ++recompute_count_;
    invalidate();
}

// --- layout and options ---

void EqGraph::lay_out() {
    const QFontMetrics fm(font());
    const QSize label(fm.horizontalAdvance(LABEL_SAMPLE), fm.height());
    // The gain table's first and last values become the plot's vertical limits.
    layout_ = eq_layout_compute(size(), pad_, label, compact_, gain_table_.front().value,
                                gain_table_.back().value);
    eq_layout_axes(layout_, freq_table_, gain_table_);
    eq_layout_rta_bars(layout_, rta_bars_.data());
    eq_grid_build(grid_, layout_.n); // empties the grid when there is no plot
    // A new layout makes every curve and the static background stale.
    for_each_point([](EqPoint& p) { p.dirty = true; });
    static_dirty_ = true;
    // A visible graph recomputes at once; a hidden one only marks the work pending, and showEvent
    // performs it.
    if (isVisible()) {
        recompute_now();
    } else {
        pending_ = true;
        invalidate();
    }
}

void EqGraph::invalidate() {
    frame_dirty_ = true;
    update();
}

void EqGraph::resizeEvent(QResizeEvent*) {
    lay_out();
}

void EqGraph::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange) lay_out();
    QWidget::changeEvent(e);
}

void EqGraph::showEvent(QShowEvent*) {
    // Performs the work deferred while the graph was hidden or the timer was stopped.
    if (pending_) recompute_now();
}

void EqGraph::hideEvent(QHideEvent*) {
    end_drag();
    recompute_timer_.stop(); // pending stays set: showing the graph catches up
}

void eq_graph_set_change_cb(EqGraph* g, EqGraphChangeCb cb, void* user) {
    g->change_cb_ = cb;
    g->change_user_ = user;
}

void EqGraph::set_compact(bool on) {
    if (on == compact_) return;
    compact_ = on;
    // The drag is ended because the compact layout moves every point's position.
    end_drag();
    lay_out();
}

void eq_graph_set_plain_grid(EqGraph* g, bool on) {
    if (on == g->plain_grid_) return;
    g->plain_grid_ = on;
    g->invalidate();
}

void eq_graph_set_curve_color(EqGraph* g, std::uint16_t rgb565) {
    g->curve_color_ = rgb565;
    g->invalidate();
}

void eq_graph_set_outline(EqGraph* g, bool on) {
    g->outline_ = on;
    g->invalidate();
}

void eq_graph_set_fill_opa(EqGraph* g, int opa) {
    // Opacity is held to 0 .. 255.
    g->fill_opa_ = std::clamp(opa, 0, 255);
    g->invalidate();
}

void EqGraph::set_background(std::uint16_t rgb565, int radius) {
    bg_color_ = rgb565;
    // A negative radius becomes 0. The background belongs to the static layer, which must be
    // redrawn.
    bg_radius_ = std::max(0, radius);
    static_dirty_ = true;
    invalidate();
}

// --- analyser ---

void eq_graph_set_rta(EqGraph* g, bool on) {
    // Switching the analyser on or off clears the held levels, so stale bars never show.
    g->rta_levels_.fill(0);
    g->rta_on_ = on;
    g->invalidate();
}

void eq_graph_set_rta_color(EqGraph* g, std::uint16_t rgb565) {
    g->rta_color_ = rgb565;
    // The colour alone repaints only when the analyser is on.
    if (g->rta_on_) g->invalidate();
}

void EqGraph::set_rta_levels(const std::int32_t* levels, int count) {
    if (!levels) return;
    bool changed = false;
    // Levels past EQ_RTA_BANDS are ignored. Each level is clamped to 0 .. 100 and falls by at most
    // EQ_RTA_FALL_MAX per call, so a stored 80 followed by a 0 becomes 80 - EQ_RTA_FALL_MAX.
    for (int i = 0; i < std::min(count, EQ_RTA_BANDS); ++i) {
        std::int32_t& stored = rta_levels_[static_cast<std::size_t>(i)];
        const std::int32_t v = std::max(std::clamp(levels[i], 0, 100), stored - EQ_RTA_FALL_MAX);
        if (v != stored) {
            stored = v;
            changed = true;
        }
    }
    // The graph repaints only when a level changed and the analyser is on; levels are still stored
    // while it is off.
    if (changed && rta_on_) invalidate();
}
