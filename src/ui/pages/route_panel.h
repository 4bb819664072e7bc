// The ROUTE panel of the overview: the selected channel's sends to the aux
// buses, the effect returns and the main pair, one small slider a row.
#pragma once

#include <QWidget>

#include <cstdint>
#include <vector>

enum RouteGroup { ROUTE_AUX = 0, ROUTE_FX = 1, ROUTE_MAIN = 2 };
inline constexpr int ROUTE_AUX_ROWS = 14;
inline constexpr int ROUTE_FX_ROWS = 4;
inline constexpr int ROUTE_MAIN_ROWS = 2;

class RoutePanel;
class RouteSlider;
class QLabel;

// A slider moved: its group, row and position 0.0 .. 1.0.
using RoutePanelCallback = void (*)(RoutePanel* panel, int group, int row, double fraction,
                                    void* user);

class RoutePanel : public QWidget {
  public:
    explicit RoutePanel(QWidget* parent = nullptr);
    void set_callback(RoutePanelCallback cb, void* user);
    void set_title(const QString& title);
    QString title() const;
    void show_group(int group, bool shown);
    void set_row_name(int group, int row, const QString& name);
    // A send word: the slider takes its level, orange, or green when the
    // send is taken before the fader (bit 15). Ignored while dragged.
    void set_row(int group, int row, std::uint16_t send_word);
    double row_fraction(int group, int row) const;
    // The row's slider: a 6-pixel track with a white knob; a press jumps the
    // value to the pointer.
    QWidget* slider(int group, int row) const;
    QSize sizeHint() const override { return {160, 600}; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    void slider_moved(const RouteSlider* s, double fraction);

    QLabel* title_;
    QWidget* groups_[3];
    std::vector<RouteSlider*> sliders_[3];
    std::vector<QLabel*> labels_[3];
    RoutePanelCallback cb_ = nullptr;
    void* user_ = nullptr;
};
