// Console dumps of link traffic: the prefix ("S: " sent, "R: " received),
// every byte as two hex digits, then the millisecond tick. Bytes of secret
// values (see DumpMask) show as "**".
#pragma once

#include "core/protocol/dump_mask.h"

#include <cstdint>
#include <cstdio>

void hex_dump(std::FILE* out, const char* prefix, const std::uint8_t* bytes, int n,
              std::uint32_t now, DumpMask& mask);
