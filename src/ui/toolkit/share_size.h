// Sizes given as a share of another widget ("35 % of the screen wide"). The
// share is applied whenever the other widget changes size, so a panel built
// before its window has its final size still ends up right.
#pragma once

class QWidget;

// Keeps widget at width_percent x height_percent of reference's size; a
// percentage of 0 leaves that direction to the layout.
void keep_share_of(QWidget* widget, QWidget* reference, int width_percent, int height_percent);
