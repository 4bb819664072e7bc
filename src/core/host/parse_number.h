// Build constants such as "0xE001" turned into numbers.
#pragma once

// Leading white space is skipped; all decimal digits read as base 10,
// anything else as base 16 with an optional "0x". Empty text, trailing
// garbage or a value above 0xFFFFFFFF give 0.
unsigned long parse_number(const char* text);
