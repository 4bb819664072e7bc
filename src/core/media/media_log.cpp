/*
 * Formats one diagnostic line to the engine's log, only when a log is set and its level reaches
 * the line's.
 */
#include "core/media/media_log.h"

#include "core/media/media_engine.h"

#include <cstdarg>

void media_log(const MediaEngine& m, int level, const char* format, ...) {
    if (!m.log || m.log_level < level) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(m.log, format, args);
    va_end(args);
}
