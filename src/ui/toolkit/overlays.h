// The layers above every page: the timed message (toast) and the busy
// overlay of long device operations. Both live on the top-level widget the
// host registers, and are created once and then only shown and hidden.
#pragma once

#include <QFont>
#include <QLabel>
#include <QString>

#include <cstdint>

// The widget the overlays cover (the host's root frame).
void ui_set_top_layer(QWidget* root);
QWidget* ui_top_layer();

// Shows text in colour for duration_ms; modal blocks touches to the page
// below. A second toast replaces the first and restarts the duration. The
// font only counts on the first call.
void show_toast(const QString& text, std::uint16_t text_color, int duration_ms,
                const QFont* font = nullptr, bool modal = false);
void hide_toast();
// One step of the toast's 100 ms timer: hides it once its duration passed.
void toast_poll();
bool toast_visible();
QLabel* toast_label(); // null before the first toast

// A notice that ends the session with the mixer: a dark layer over the whole
// screen, above every page and message, with centred white text. It stays
// until the program ends.
void show_system_notice(const QString& text);
QLabel* system_notice_label(); // null until shown

// The busy overlay: created at start-up, hidden. A page that starts a long
// operation sets the label's text, shows the overlay in front and hides it
// again when the operation ends.
void busy_overlay_create();
QWidget* busy_overlay();
QLabel* busy_label();
// The label's text colour (RGB565).
void busy_set_colour(std::uint16_t colour);
// Sets the text and its colour and shows the overlay in front.
void busy_show_text(const QString& text, std::uint16_t colour);

// Calls fn(a, b) once, delay_ms later, on the user-interface thread.
void run_later(void (*fn)(void* a, void* b), void* a, void* b, int delay_ms);
