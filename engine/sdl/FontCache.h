#pragma once
// TrueType fonts opened once per file and pixel size.

#include <string>
#include <utility>

#include "engine/core/Platform.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/text/FontMetrics.h"

namespace engine::sdl {

/// Opens fonts from an asset folder and keeps each (file, pixel size) open;
/// a font that fails to open is remembered as failed. The fonts are kept by
/// the same table the headless backend measures with (text::FontMetrics).
/// @code
/// engine::sdl::FontCache fonts("assets");
/// engine::TextResult r = fonts.measure("arial.ttf", 40, "Q1");
/// @endcode
class FontCache {
public:
    /// Fonts from files in `assetDir`.
    explicit FontCache(std::string assetDir) : m_assetDir(std::move(assetDir)) {}

    /// The font `file` at `pixels`, or null when it cannot be opened; `error` (if given) then says why.
    [[nodiscard]] TTF_Font* find(const std::string& file, int pixels, std::string* error = nullptr);
    /// The size of a single-line `text` in `file` at `size` pixels (rounded to whole pixels).
    [[nodiscard]] TextResult measure(const std::string& file, float size, const std::string& text);

private:
    std::string m_assetDir;
    text::FontMetrics m_fonts;
};

}  // namespace engine::sdl
