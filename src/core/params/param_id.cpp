/*
 * Maps an EQ slot to its 0-based band by counting groups of four from the first slot of its range:
 * bus slot 97 gives (97 - 93) / 4 = 1.
 */
#include "core/params/param_id.h"

int param_eq_band_of_slot(unsigned slot) {
    if (slot >= 52 && slot <= 74) return static_cast<int>((slot - 52) / 4);
    if (slot >= 93 && slot <= 123) return static_cast<int>((slot - 93) / 4);
    if (slot >= 209 && slot <= 231) return static_cast<int>((slot - 209) / 4);
    return -1;
}

int param_geq_band_of_slot(unsigned slot) {
    if (slot >= 121 && slot <= 183) return static_cast<int>((slot - 121) / 4);
    return -1;
}
