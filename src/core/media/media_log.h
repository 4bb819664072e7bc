// The media engine's diagnostic lines, printed to its log at its own level.
#pragma once

struct MediaEngine;

// Prints when the engine's level is at least level (MediaLogLevel).
void media_log(const MediaEngine& m, int level, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
