// Console dumps of link traffic: the prefix ("S: " sent, "R: " received),
// every byte as two hex digits, then the millisecond tick.
#pragma once

#include <cstdint>
#include <cstdio>

void hex_dump(std::FILE* out, const char* prefix, const std::uint8_t* bytes, int n,
              std::uint32_t now);
