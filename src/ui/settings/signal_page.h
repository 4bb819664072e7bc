// "signal": the signal generator. OFF/ON, the signal (white noise, pink
// noise, sine wave; shown only while the generator runs), its frequency and
// volume on one fader (the button picked last, or an encoder), and the
// sixteen outputs it may feed. What is shown is always the store's: a change
// of the switch, the signal or a routing redraws the page 50 ms later.
#pragma once

#include "core/params/param_id.h"
#include "ui/frame/page.h"

extern const PageDesc PAGE_DESC_SIGNAL;

class Fader;
class QAbstractButton;

inline constexpr ParamId ID_GENERATOR_ON = 2511;
inline constexpr ParamId ID_GENERATOR_SIGNAL = 2512; // 1 white, 2 pink, 3 sine
inline constexpr ParamId ID_GENERATOR_FREQUENCY = 2513;
inline constexpr ParamId ID_GENERATOR_LEVEL = 2514;
inline constexpr ParamId ID_GENERATOR_OUTPUTS = 2515;   // outputs 1 to 14
inline constexpr ParamId ID_GENERATOR_MAIN_LEFT = 2531; // then the main right
inline constexpr std::uint16_t GENERATOR_ROUTED = 1200;
inline constexpr int GENERATOR_OUTPUT_COUNT = 16;

// The parts of the page, for the program's tests.
struct SignalPageParts {
    PageFrame* page = nullptr;
    QAbstractButton* on = nullptr;
    QAbstractButton* shapes[3] = {};
    QAbstractButton* frequency = nullptr;
    QAbstractButton* volume = nullptr;
    Fader* fader = nullptr;
    QAbstractButton* outputs[GENERATOR_OUTPUT_COUNT] = {};
};
const SignalPageParts& signal_page_parts();
// The routing parameter of output button k (0 to 15).
ParamId signal_output_id(int k);
