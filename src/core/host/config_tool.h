// vorne32-cfg: shows or patches the configuration block inside a built
// vorne32 executable, so that a deployment can change the link, the serial
// port and the switches without rebuilding.
#pragma once

#include <cstdio>

// Exit statuses: 0 done; 1 no unique block in the file, or it could not be
// written; 2 a bad command line, or a path that is not a readable regular
// file.
int config_tool_run(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
