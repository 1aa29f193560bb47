#pragma once
// Helpers for the desktop backend's tests: temporary asset folders with
// picture fixtures, and pixels read back from images.

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/sdl/SdlHandles.h"

namespace sdltest {

/// A folder of its own under the system's temporary folder, removed with its contents.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The folder.
    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    /// The folder as a string.
    [[nodiscard]] std::string str() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

/// Ends a window run that would otherwise never end: pushes a quit event after
/// `seconds` of real time, unless destroyed first. A safety net, not a clock.
class QuitGuard {
public:
    explicit QuitGuard(Uint32 seconds = 20);
    ~QuitGuard();
    QuitGuard(const QuitGuard&) = delete;
    QuitGuard& operator=(const QuitGuard&) = delete;

private:
    SDL_TimerID m_timer;
};

/// Sets an environment variable for the length of a scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

/// Writes a PNG of one colour (alpha included).
void writeSolidPng(const std::filesystem::path& file, int width, int height, SDL_Color color);

/// Reads a PNG back; null when it cannot be read.
[[nodiscard]] engine::sdl::SurfacePtr readPng(const std::filesystem::path& file);

/// The colour of one pixel of an image.
[[nodiscard]] SDL_Color pixelAt(SDL_Surface* image, int x, int y);

/// Whether two colours differ by at most `tolerance` in every channel (alpha ignored).
[[nodiscard]] bool isNear(SDL_Color a, SDL_Color b, int tolerance = 2);

/// A colour as "r,g,b" for failure messages.
[[nodiscard]] std::string describe(SDL_Color c);

}  // namespace sdltest
