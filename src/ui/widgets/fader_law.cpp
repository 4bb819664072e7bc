#include "ui/widgets/fader_law.h"

#include <algorithm>
#include <cmath>

int fader_law_position(ValueTable law, float value) {
    const float* t = law.values;
    const int n = law.count;
    if (std::isnan(value) || value <= t[0]) return 0;
    if (value >= t[n - 1]) return FADER_POS_MAX;
    int i = 0;
    while (i < n - 2 && !(t[i] <= value && value <= t[i + 1]))
        ++i;
    // Equal neighbours would divide by zero; such a step sits at its start.
    const double span = static_cast<double>(t[i + 1]) - t[i];
    const double within = span > 0 ? (value - static_cast<double>(t[i])) / span : 0.0;
    // A table that does not ascend finds no segment; keep the knob on the track.
    const double pos = (i + within) / (n - 1) * FADER_POS_MAX;
    return static_cast<int>(std::clamp(pos, 0.0, double(FADER_POS_MAX)));
}

float fader_law_value(ValueTable law, int pos) {
    const float* t = law.values;
    const int n = law.count;
    const int p = std::clamp(pos, 0, FADER_POS_MAX);
    const int i = (n - 1) * p / FADER_POS_MAX;
    if (i >= n - 1) return t[n - 1];
    // The start of segment i is an integer division of the scale, so the
    // last position of a segment may reach a hair past its upper entry.
    const int start = i * FADER_POS_MAX / (n - 1);
    const double v =
        t[i] + (static_cast<double>(t[i + 1]) - t[i]) * (p - start) * (n - 1) / FADER_POS_MAX;
    return static_cast<float>(v);
}

int fader_range_position(int value, int min, int max) {
    return static_cast<int>(static_cast<long long>(value - min) * FADER_POS_MAX / (max - min));
}

int fader_range_value(int pos, int min, int max) {
    const long long product =
        static_cast<long long>(max - min) * std::clamp(pos, 0, FADER_POS_MAX) / FADER_POS_MAX;
    return static_cast<int>(std::min<long long>(min + std::max(product, 0LL), max));
}

int fader_law_marks(FaderMode mode, const float** marks) {
    static constexpr float MARKS[FADER_MARKS_MAX] = {-120, -50, -40, -30, -20, -10, -5, 0, 5, 10};
    *marks = MARKS;
    return mode == FADER_MODE_0DB ? 8 : FADER_MARKS_MAX;
}
