// The meter bridge: one level bar for each of 53 channels (the inputs, the
// digital input, the effect returns, the aux buses and the main pair) with a
// short name above it. There is one bridge; the pages that show it take it
// into their own layout.
#pragma once

#include <QWidget>

inline constexpr int BRIDGE_ENTRY_COUNT = 53;
inline constexpr int BRIDGE_HEIGHT = 180;

// Builds the bridge once (in parent) and returns it.
QWidget* meter_bridge_create(QWidget* parent);
QWidget* meter_bridge_object();
// One refresh, as the meters' beat runs it.
void meter_bridge_refresh();
// The bar value of an entry (0 .. 120), for tests.
int meter_bridge_value(int entry);
