#pragma once
// Access to the game's files through the backend, warning once per bad file.

#include <set>
#include <string>

#include "engine/core/Platform.h"

namespace engine {

class Log;

/// Opens pictures and fonts and plays sounds through the backend. A file that
/// cannot be used is reported once, by name; the caller goes on without it.
class Assets {
public:
    Assets(Platform& platform, Log& log) : m_platform(platform), m_log(log) {}
    /// Opens a picture.
    [[nodiscard]] ImageResult openImage(const std::string& file);
    /// Measures a text in a font.
    [[nodiscard]] TextResult measureText(const std::string& font, float size, const std::string& text);
    /// Notes that a sound could not be played.
    void reportSoundFailure(const std::string& file, const std::string& reason);
    /// Notes that a picture could not be drawn (its size could be read, its pixels not).
    void reportPictureFailure(const std::string& file, const std::string& reason);

private:
    void warnOnce(const std::string& what, const std::string& file, const std::string& reason);

    Platform& m_platform;
    Log& m_log;
    std::set<std::string> m_warned;
};

}  // namespace engine
