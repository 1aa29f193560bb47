/*
 * Hands picture and text requests to the platform, returns the result unchanged even on failure,
 * and logs a warning for the first failure of each file.
 */
#include "engine/core/Assets.h"

#include "engine/core/Log.h"

namespace engine {

ImageResult Assets::openImage(const std::string& file) {
    ImageResult r = m_platform.loadImage(file);
    if (!r.ok()) {
        warnOnce("picture", file, r.error.reason);
    }
    return r;
}

TextResult Assets::measureText(const std::string& font, float size, const std::string& text) {
    TextResult r = m_platform.measureText(font, size, text);
    if (!r.ok()) {
        warnOnce("font", font, r.error.reason);
    }
    return r;
}

void Assets::reportSoundFailure(const std::string& file, const std::string& reason) {
    warnOnce("sound", file, reason);
}

void Assets::reportPictureFailure(const std::string& file, const std::string& reason) {
    warnOnce("picture", file, reason);
}

void Assets::warnOnce(const std::string& what, const std::string& file, const std::string& reason) {
    // The key joins kind and name, so a second failure of "picture:bg.png" stays silent even if
    // its reason differs.
    if (!m_warned.insert(what + ":" + file).second) {
        return;
    }
    m_log.warn("cannot use %s \"%s\": %s", what.c_str(), file.c_str(), reason.c_str());
}

}  // namespace engine
