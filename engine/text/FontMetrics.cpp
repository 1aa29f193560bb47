/*
 * Opens TrueType fonts through SDL_ttf, keeps them open and measures labels with them. A
 * measurement rounds its size to whole pixels and asks open for the font, which is looked up by
 * path and pixel size. On a miss, the file's bytes are checked once per path, then the font is
 * opened for that size. Failures are stored like fonts, so a failed path and size is not tried
 * again.
 */
#include "engine/text/FontMetrics.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/core/AssetCheck.h"
#include "engine/text/TtfLine.h"

namespace engine::text {

struct FontMetrics::FontHandle {
    TTF_Font* font = nullptr;
    std::string error;
    ~FontHandle() {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
};

FontMetrics::FontMetrics() {
    m_ready = TTF_Init() == 0;
}

FontMetrics::~FontMetrics() {
    // The fonts must be closed while the library is still running; left to the member's own
    // destructor, they would be closed after TTF_Quit.
    m_fonts.clear();
    if (m_ready) {
        TTF_Quit();
    }
}

TextResult FontMetrics::measure(const std::string& path, float size, const std::string& text) {
    std::string error;
    // Sizes that round alike share one font: 15.5 and 16.4 both open at 16 pixels.
    TTF_Font* font = open(path, static_cast<int>(std::lround(size)), &error);
    if (font == nullptr) {
        return {std::nullopt, {error}};
    }
    return measureLine(font, text);
}

TTF_Font* FontMetrics::open(const std::string& path, int pixels, std::string* error) {
    if (!m_ready) {
        if (error != nullptr) {
            *error = std::string("font system unavailable: ") + TTF_GetError();
        }
        return nullptr;
    }
    auto key = std::make_pair(path, pixels);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        auto handle = std::make_unique<FontHandle>();
        auto checked = m_checked.find(path);
        if (checked == m_checked.end()) {
            // The font library opens a cut-off file happily and then draws
            // nothing: the whole file is checked once, before it is opened.
            FileBytes bytes;
            std::optional<std::string> failure = readFileBytes(path, bytes);
            if (!failure) {
                failure = checkFont(bytes);
            }
            checked = m_checked.emplace(path, failure.value_or(std::string())).first;
        }
        handle->error = checked->second;
        if (handle->error.empty()) {
            handle->font = TTF_OpenFont(path.c_str(), pixels);
            if (handle->font == nullptr) {
                handle->error = std::string("cannot open the font: ") + TTF_GetError();
            }
        }
        it = m_fonts.emplace(key, std::move(handle)).first;
    }
    if (it->second->font == nullptr && error != nullptr) {
        *error = it->second->error;
    }
    return it->second->font;
}

}  // namespace engine::text
