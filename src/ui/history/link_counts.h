// The link's counts beside a link icon: the values waiting for the mixer's
// acknowledgement and the values given up, "WAITING / GIVEN UP", the second
// red while not 0. A tap opens the list of given-up values (which a tap on
// the icon beside it does not: that one opens the device list). It follows
// the store every 250 ms while it exists.
#pragma once

class QFont;
class QLabel;
class QWidget;

// A counter of the given size in parent, its numbers in font.
QWidget* link_counts_create(QWidget* parent, int width, int height, const QFont& font);
// Its numbers, for the program's tests.
QLabel* link_counts_waiting(QWidget* counts);
QLabel* link_counts_given_up(QWidget* counts);
