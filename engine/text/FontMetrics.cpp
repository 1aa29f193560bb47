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
    m_fonts.clear();
    if (m_ready) {
        TTF_Quit();
    }
}

TextResult FontMetrics::measure(const std::string& path, float size, const std::string& text) {
    if (!m_ready) {
        return {std::nullopt, {std::string("font system unavailable: ") + TTF_GetError()}};
    }
    const int px = static_cast<int>(std::lround(size));
    auto key = std::make_pair(path, px);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        auto handle = std::make_unique<FontHandle>();
        auto checked = m_checked.find(path);
        if (checked == m_checked.end()) {
            // The font library opens a cut-off file happily and then draws
            // nothing: the whole file is checked once, before it is opened.
            FileBytes bytes;
            std::optional<std::string> error = readFileBytes(path, bytes);
            if (!error) {
                error = checkFont(bytes);
            }
            checked = m_checked.emplace(path, error.value_or(std::string())).first;
        }
        handle->error = checked->second;
        if (handle->error.empty()) {
            handle->font = TTF_OpenFont(path.c_str(), px);
            if (handle->font == nullptr) {
                handle->error = std::string("cannot open the font: ") + TTF_GetError();
            }
        }
        it = m_fonts.emplace(key, std::move(handle)).first;
    }
    TTF_Font* font = it->second->font;
    if (font == nullptr) {
        return {std::nullopt, {it->second->error}};
    }
    return measureLine(font, text);
}

}  // namespace engine::text
