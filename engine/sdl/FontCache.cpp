/*
 * Resolves a font file against the asset folder, opens it at a whole pixel size and measures text
 * with it.
 */
#include "engine/sdl/FontCache.h"

#include <cmath>

#include "engine/core/AssetPath.h"
#include "engine/text/TtfLine.h"

namespace engine::sdl {

TTF_Font* FontCache::find(const std::string& file, int pixels, std::string* error) {
    if (pixels <= 0) {
        if (error != nullptr) {
            *error = "font size below one pixel";
        }
        return nullptr;
    }
    return m_fonts.open(assetPath(m_assetDir, file), pixels, error);
}

TextResult FontCache::measure(const std::string& file, float size, const std::string& text) {
    std::string error;
    // Rounding comes before the size check: 0.4 becomes 0 and fails, 0.5 becomes 1.
    TTF_Font* font = find(file, static_cast<int>(std::lround(size)), &error);
    if (font == nullptr) {
        return {std::nullopt, {error}};
    }
    return engine::text::measureLine(font, text);
}

}  // namespace engine::sdl
