/*
 * Gives a new log working sinks at once, so messages reach standard error, with no prefix for
 * Info, until a caller replaces them.
 */
#include "platform/Log.h"

#include <iostream>

namespace tandem::platform {

Log::Log()
    : sink_([](LogLevel level, std::string_view message) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::cerr << prefix << message << '\n';
      }),
      noticeSink_([](std::string_view message) { std::cerr << "warning: " << message << '\n'; }) {}

}  // namespace tandem::platform
