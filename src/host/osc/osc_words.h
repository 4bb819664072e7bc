// OSC arguments as words on a command line, both ways: what vorne32-osc
// sends and how it prints what comes back.
#pragma once

#include "core/osc/osc_message.h"

#include <cstddef>

// One argument from a word: a whole number is an int, a number with a point
// or an exponent a float, anything else text; "i:", "f:" and "s:" in front
// say the type. False for a forced number that is not one, and for a text
// past OSC_TEXT_SIZE - 1 bytes.
bool osc_word_arg(const char* word, OscArg* out);

// A message as one line: the address, then each argument; texts in double
// quotes (with \" and \\ inside), other types by their tag.
void osc_words_of(const OscMessage& m, char* line, std::size_t cap);
