#pragma once
// The one log sink: the game's printf-style debug lines and the engine's warnings.

#include <string>

namespace engine {

class EngineObserver;

/// Formats and routes log lines. Debug lines go to the observer only; warnings go
/// to standard error and to the observer.
/// @code
/// engine.log().debug("locationX:%2.0f", 12.4);
/// @endcode
class Log {
public:
    /// Sets who receives the lines (may be null).
    void setObserver(EngineObserver* observer) { m_observer = observer; }
    /// Writes one debug line, printf-style.
    void debug(const char* format, ...) __attribute__((format(printf, 2, 3)));
    /// Writes one warning line, printf-style.
    void warn(const char* format, ...) __attribute__((format(printf, 2, 3)));
    /// Whether warnings also go to standard error (on by default).
    void setWarningsToStderr(bool on) { m_warningsToStderr = on; }

private:
    EngineObserver* m_observer = nullptr;
    bool m_warningsToStderr = true;
};

// MinGW's C99 printf (the one the Windows build uses) is checked as GNU's.
#ifdef __MINGW_PRINTF_FORMAT
#define TB_PRINTF_FORMAT __MINGW_PRINTF_FORMAT
#else
#define TB_PRINTF_FORMAT printf
#endif

/// printf-style formatting into a string.
[[nodiscard]] std::string formatString(const char* format, ...) __attribute__((format(TB_PRINTF_FORMAT, 1, 2)));

}  // namespace engine
