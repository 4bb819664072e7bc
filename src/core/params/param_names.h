// Identifier names for diagnostics, read from the enumeration of the
// identifier header. Loaded once at start when friendly write dumps are on.
#pragma once

#include <string>
#include <vector>

inline constexpr int PARAM_NAME_COUNT = 4990;

struct ParamNames {
    std::vector<std::string> names; // empty: nothing loaded
};

// Reads the header at path. The names are kept only when the enumeration
// holds exactly 4990 names ending in "ID_M0_END"; otherwise none are kept.
// Prints "Error reading file" to stderr when the file cannot be read.
bool param_names_load(ParamNames& n, const char* path);
// The same from the header's text.
bool param_names_parse(ParamNames& n, const std::string& text);
// The name of an identifier, or "ID_UNDEF".
const char* name_of_param(const ParamNames& n, unsigned id);
