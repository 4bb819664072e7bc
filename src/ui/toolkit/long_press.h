// A press held on one widget for LONG_PRESS_MS without letting go: the
// long-press gesture of touch screens (renaming, resetting a value). The
// release that ends a long press is swallowed, so a long press on a button
// never also counts as its click.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

inline constexpr std::uint32_t LONG_PRESS_MS = 400;

void long_press_watch(QWidget* widget, std::function<void(QWidget*)> on_long_press);
