/*
 * Builds the single meter bridge: a fixed list of entries, each pairing a short channel name label
 * with a level bar, placed by hand under two staggered name rows. The constructor hooks refresh to
 * the meter ticker, tied to the widget's visibility. Each refresh first asks the store for the
 * meter parameters, at most every 50 ms and only while visible. It then moves every bar toward the
 * segment of its channel's current level. The free functions reach the one bridge through a
 * QPointer, so after the widget is deleted they see null and return null or 0.
 */
#include "ui/pages/meter_bridge.h"

#include "core/channels/channel_table.h"
#include "core/channels/meter_levels.h"
#include "core/host/config_block.h"
#include "ui/frame/ui_context.h"
#include "ui/res/resources.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/ui_clock.h"
#include "ui/widgets/meter_bar.h"
#include "ui/widgets/ticker.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <array>

namespace {

// One column of the bridge; the label and bar are created as children of the Bridge, which owns
// them through Qt.
struct Entry {
    ChannelType type;
    std::uint8_t index;
    int row; // name row 0 or 1
    QLabel* label = nullptr;
    MeterBar* bar = nullptr;
};

constexpr int NAME_ROW_HEIGHT = 12;
constexpr int BAR_WIDTH = 12;

// Order is inputs 0 to 32 (33 entries), the effect returns, 14 buses, then main left and right; n
// is not checked, so 33 + EFFECT_COUNT + 14 + 2 must fit BRIDGE_ENTRY_COUNT.
std::array<Entry, BRIDGE_ENTRY_COUNT> build_entries() {
    std::array<Entry, BRIDGE_ENTRY_COUNT> e{};
    int n = 0;
    for (int i = 0; i <= 32; ++i)
        e[n++] = {CH_INPUT, static_cast<std::uint8_t>(i), 0};
    for (int i = 0; i < EFFECT_COUNT; ++i)
        e[n++] = {CH_EFFECT, static_cast<std::uint8_t>(i), 0};
    for (int i = 0; i < 14; ++i)
        e[n++] = {CH_BUS, static_cast<std::uint8_t>(i), 0};
    // Rows alternate from the first input through the aux buses; the main
    // pair both use the second row.
    for (int k = 0; k < n; ++k)
        e[static_cast<std::size_t>(k)].row = k % 2;
    // Appended after the alternating loop so the main pair keeps row 1 whatever the parity of n.
    e[n++] = {CH_BUS, MAIN_LEFT_BUS, 1};
    e[n++] = {CH_BUS, MAIN_RIGHT_BUS, 1};
    return e;
}

// The bridge: its name rows and bars are placed by hand so that every label
// sits centred over its bar.
class Bridge : public Box {
  public:
    // Bars run 0 to 120 and start at 0; an entry's label and bar are hidden once here if its
    // channel is hidden, and refresh never changes that.
    explicit Bridge(QWidget* parent) : Box(parent), entries_(build_entries()) {
        set_style_record({255, ui_color::STRIP_BG, 4, 1, ui_color::BRIDGE_BORDER, 255});
        setFixedHeight(BRIDGE_HEIGHT);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        for (Entry& e : entries_) {
            e.label = new QLabel(QString::fromUtf8(channel_short_label(e.type, e.index)), this);
            e.label->setFont(font_10());
            e.label->setAlignment(Qt::AlignCenter);
            white_text(e.label);
            e.bar = meter_bar_create(this);
            meter_bar_set_range(e.bar, 0, 120);
            meter_bar_set_value(e.bar, 0);
            const bool hidden = channel_hidden(channel_code(e.type, e.index));
            e.label->setVisible(!hidden);
            e.bar->setVisible(!hidden);
        }
        // The ticker hands the bridge back as the user pointer; its tick argument is ignored.
        ticker_follow_visibility(
            meter_ticker(),
            [](std::uint32_t, void* bridge) { static_cast<Bridge*>(bridge)->refresh(); }, this,
            this);
    }

    void refresh() {
        const UiContext& ui = ui_context();
        if (!ui.store || !ui.online) return; // offline: the bars keep their values
        const std::uint32_t now = ui_now_ms();
        // Unsigned subtraction keeps the 50 ms test right across a wrap of the millisecond clock;
        // the bars below still move on every tick, only the requests are throttled.
        if (now - last_request_ms_ >= 50 && isVisible()) {
            last_request_ms_ = now;
            // Adjacent entries with the same meter source are requested once; only neighbours are
            // compared, so a repeated id further on is requested again.
            ParamId last = ID_UNDEF;
            for (const Entry& e : entries_) {
                MeterSource src;
                if (meter_source(e.type, e.index, &src) && src.id != last)
                    param_request(*ui.store, src.id);
                last = src.id;
            }
        }
        const bool post_fader = config_block.post_fader_meters != 0;
        for (Entry& e : entries_) {
            // The digital input's entry shows the level of the digital pair rather than its own
            // channel level.
            const int level = is_digital_input(e.type, e.index)
                                  ? meter_level_digital_pair(*ui.store)
                                  : meter_level(*ui.store, e.type, e.index, post_fader);
            // The next bar value comes from meter_bridge_step, given the bar's current value and
            // the segment for the level, so how fast a bar rises or falls is decided there.
            meter_bar_set_value(
                e.bar, meter_bridge_step(meter_bar_get_value(e.bar), meter_bridge_segment(level)));
        }
    }

    // Does no range check; meter_bridge_value guards the index.
    int value(int i) const {
        return meter_bar_get_value(entries_[static_cast<std::size_t>(i)].bar);
    }

  protected:
    void resizeEvent(QResizeEvent*) override { lay_out(); }
    // Inside the 1-pixel border: name row 0 fills y 1 to 12, a one-pixel line sits at y 13, name
    // row 1 fills y 14 to 25.
    void paintEvent(QPaintEvent* e) override {
        Box::paintEvent(e);
        QPainter p(this);
        p.fillRect(QRect(1, 1, width() - 2, NAME_ROW_HEIGHT), rgb565(ui_color::BRIDGE_NAME_ROW));
        p.fillRect(QRect(1, 1 + NAME_ROW_HEIGHT, width() - 2, 1),
                   rgb565(ui_color::BRIDGE_NAME_LINE));
        p.fillRect(QRect(1, 2 + NAME_ROW_HEIGHT, width() - 2, NAME_ROW_HEIGHT),
                   rgb565(ui_color::BRIDGE_NAME_ROW_2));
    }

  private:
    // The free width is shared evenly: the same gap before every visible bar.
    void lay_out() {
        // Example: width 1000 and 53 visible bars give inner 990, gap (990 - 636) / 54 = 6,
        // bars_top 1 + 24 + 1 + 4 = 30, bar height 180 - 30 - 4 - 1 = 145, first x 11. Hidden
        // entries take no space. Each 28-pixel label is centred on its 12-pixel bar, wider than
        // bar plus gap, so alternating rows keep neighbouring labels apart.
        const int pad = 4, border = 1;
        int visible = 0;
        for (const Entry& e : entries_)
            visible += e.bar->isHidden() ? 0 : 1;
        const int inner = width() - 2 * (pad + border);
        const int gap = visible > 0 ? (inner - visible * BAR_WIDTH) / (visible + 1) : 0;
        const int bars_top = border + 2 * NAME_ROW_HEIGHT + 1 + pad;
        const int bars_h = height() - bars_top - pad - border;
        int x = border + pad + gap;
        for (Entry& e : entries_) {
            if (e.bar->isHidden()) continue;
            e.bar->setGeometry(x, bars_top, BAR_WIDTH, bars_h);
            const int label_w = 28;
            const int label_y = e.row == 0 ? border : border + NAME_ROW_HEIGHT + 1;
            e.label->setGeometry(x + BAR_WIDTH / 2 - label_w / 2, label_y, label_w,
                                 NAME_ROW_HEIGHT);
            x += BAR_WIDTH + gap;
        }
    }

    std::array<Entry, BRIDGE_ENTRY_COUNT> entries_;
    std::uint32_t last_request_ms_ = 0;
};

// QPointer turns null when the widget is deleted, so the next meter_bridge_create builds a new
// bridge.
QPointer<Bridge> g_bridge;

} // namespace

// The parent is used only on the first build; later calls return the existing bridge whatever
// parent they pass.
QWidget* meter_bridge_create(QWidget* parent) {
    if (!g_bridge) g_bridge = new Bridge(parent);
    return g_bridge;
}

QWidget* meter_bridge_object() {
    return g_bridge;
}

void meter_bridge_refresh() {
    if (g_bridge) g_bridge->refresh();
}

// Gives 0 without a bridge or for an entry outside 0 to BRIDGE_ENTRY_COUNT - 1.
int meter_bridge_value(int entry) {
    return g_bridge && entry >= 0 && entry < BRIDGE_ENTRY_COUNT ? g_bridge->value(entry) : 0;
}
