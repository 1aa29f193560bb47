#pragma once
// Text sizes from TrueType fonts, without a window.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Platform.h"

namespace engine::headless {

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

private:
    struct FontHandle;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontHandle>> m_fonts;
    /// Each font file's whole-file check: empty when it passed, else why not.
    std::map<std::string, std::string> m_checked;
    bool m_ready = false;
};

}  // namespace engine::headless
