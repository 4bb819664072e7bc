// A plain container that paints its own background, border and corners from
// a style record, and the shortcuts that style it and lay out its children.
#pragma once

#include "ui/toolkit/colors.h"

#include <QWidget>

#include <cstdint>

struct BoxStyle {
    int bg_opa = 0; // 0 .. 255
    std::uint16_t bg_color = 0;
    int radius = 0;
    int border_width = 0;
    std::uint16_t border_color = ui_color::WHITE;
    int border_opa = 255;
};

class Box : public QWidget {
  public:
    explicit Box(QWidget* parent = nullptr);
    const BoxStyle& style_record() const { return style_; }
    void set_style_record(const BoxStyle& s);

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    BoxStyle style_;
};

// Sizes: 0 or more is a fixed size; a negative value -n makes the box grow
// along its parent's layout with factor n. Padding (when 0 or more) goes on
// all four sides; radius is left alone when negative.
inline constexpr int UI_SIZE_CONTENT = 0x7FFF; // let the content decide
void ui_style_box(Box* box, int width, int height, int pad, int bg_opa, std::uint16_t bg_color,
                  int radius, int border_width);

enum UiFlow { UI_FLOW_ROW = 0, UI_FLOW_COLUMN = 1 };
enum UiPlace {
    UI_PLACE_START = 0,
    UI_PLACE_END = 1,
    UI_PLACE_CENTER = 2,
    UI_PLACE_SPACE_EVENLY = 3,
    UI_PLACE_SPACE_AROUND = 4,
    UI_PLACE_SPACE_BETWEEN = 5,
};
// Gives the widget a row or column layout. The main-axis placement is kept
// and applied by ui_flex_add as children arrive; gap (when 0 or more) is the
// spacing between children.
void ui_style_flex(QWidget* w, int flow, int main_place, int cross_place, int track_place, int gap);
// Adds a child to a flex widget, honouring the grow factor ui_style_box gave
// it and the cross-axis placement.
void ui_flex_add(QWidget* parent, QWidget* child);
