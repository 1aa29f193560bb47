#pragma once
// Text sizes from TrueType fonts, without a window. Both backends open their
// fonts here and measure labels with the same line measurement (TtfLine.h),
// so a label has the same size in a scripted run and in the window by
// construction; the window draws with the fonts opened here too. This is
// the only part of the headless backend that needs a library: SDL2_ttf and
// the SDL2 core under it, not SDL2_image or SDL2_mixer.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Platform.h"

// The font library's handle, named here without its header.
// NOLINTNEXTLINE(bugprone-reserved-identifier,modernize-use-using): the library's own C declaration
typedef struct _TTF_Font TTF_Font;

namespace engine::text {

/// Measures single-line texts with the fonts' real metrics; keeps each font
/// open once per size. A font file is checked whole before its first use.
class FontMetrics {
public:
    FontMetrics();
    ~FontMetrics();
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    /// The size of `text` in the font at `path` and pixel `size`.
    [[nodiscard]] TextResult measure(const std::string& path, float size, const std::string& text);
    /// The font at `path` opened at `pixels`, kept open while this lives, or
    /// null when it cannot be opened; `error` (if given) then says why.
    [[nodiscard]] TTF_Font* open(const std::string& path, int pixels, std::string* error = nullptr);

private:
    struct FontHandle;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontHandle>> m_fonts;
    /// Each font file's whole-file check: empty when it passed, else why not.
    std::map<std::string, std::string> m_checked;
    bool m_ready = false;
};

}  // namespace engine::text
