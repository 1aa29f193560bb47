/*
 * Formats printf-style lines and hands them to the observer, if one is set; warnings can go to
 * standard error as well. The formatting is shared by vformat, which measures the text first and
 * then writes it into a buffer of that size.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/core/Observer.h"

namespace engine {
namespace {

std::string vformat(const char* format, va_list args) {
    va_list copy;
    // The measuring pass uses up the list it is given, so it gets a copy and args stays fresh for
    // the second pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) {
        return {};
    }
    // One byte extra holds the terminating null: "abc" gives n = 3 and a buffer of 4.
    std::vector<char> buf(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    return std::string(buf.data(), static_cast<std::size_t>(n));
}

}  // namespace

void Log::debug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = vformat(format, args);
    va_end(args);
    if (m_observer != nullptr) {
        m_observer->onDebugLog(line);
    }
}

void Log::warn(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = vformat(format, args);
    va_end(args);
    if (m_warningsToStderr) {
        std::fprintf(stderr, "tindlebrook: warning: %s\n", line.c_str());
    }
    if (m_observer != nullptr) {
        m_observer->onWarning(line);
    }
}

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string s = vformat(format, args);
    va_end(args);
    return s;
}

}  // namespace engine
