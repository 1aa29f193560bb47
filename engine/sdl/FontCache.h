#pragma once
// TrueType fonts opened once per file and pixel size.

#include <map>
#include <string>
#include <utility>

#include "engine/core/Platform.h"
#include "engine/sdl/SdlHandles.h"

namespace engine::sdl {

/// Opens fonts from an asset folder and keeps each (file, pixel size) open;
/// a font that fails to open is remembered as failed.
/// @code
/// engine::sdl::FontCache fonts("assets");
/// engine::TextResult r = fonts.measure("arial.ttf", 40, "Q1");
/// @endcode
class FontCache {
public:
    /// Fonts from files in `assetDir`.
    explicit FontCache(std::string assetDir);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The font `file` at `pixels`, or null when it cannot be opened; `error` (if given) then says why.
    [[nodiscard]] TTF_Font* find(const std::string& file, int pixels, std::string* error = nullptr);
    /// The size of a single-line `text` in `file` at `size` pixels (rounded to whole pixels).
    [[nodiscard]] TextResult measure(const std::string& file, float size, const std::string& text);

private:
    /// Why the font file at `path` cannot be used, or an empty text; checked once.
    const std::string& checkedFile(const std::string& path);

    struct Entry {
        FontPtr font;
        std::string error;
    };

    std::string m_assetDir;
    std::map<std::pair<std::string, int>, Entry> m_fonts;
    /// Each font file's whole-file check: empty when it passed, else why not.
    std::map<std::string, std::string> m_checked;
    bool m_ready = false;
};

}  // namespace engine::sdl
