// What a function printed to a temporary file standing in for the console.
#pragma once

#include <cstdio>
#include <string>

inline std::string capture(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string s;
    char buf[512];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, f))
        s.append(buf, n);
    return s;
}
