// The text shown for a raw value: "0.0dB", "L = R", "1kHz", "-∞" and so on.
// Every result lives in one buffer that the next call overwrites; callers
// copy it before formatting again. Formatting never allocates.
#pragma once

#include "core/params/param_store.h"

#include <cstdint>

inline constexpr int VALUE_TEXT_SIZE = 64;

// Looks up the shown form of an English key ("Infinity", effect and filter
// names). Until the user interface installs one, keys are shown as they are.
using TextTranslator = const char* (*)(const char* english);
void value_text_set_translator(TextTranslator translate);
// An English key in the shown form, through the installed translator.
const char* value_text_translate(const char* english);

const char* value_text(unsigned kind, std::uint16_t raw);
// Without the unit of the kind and without "Hz".
const char* value_text_plain(unsigned kind, std::uint16_t raw);
// The same for a parameter's current value; effect parameters are formatted
// for the effect type of their channel.
const char* param_text(const ParamStore& s, unsigned id);
const char* param_text_plain(const ParamStore& s, unsigned id);
