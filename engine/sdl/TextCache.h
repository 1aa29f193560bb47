#pragma once
// Label texts rendered once and kept as textures until they stop being drawn.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/sdl/SdlHandles.h"

namespace engine::sdl {

class FontCache;

/// A rendered text: white glyphs on a clear ground, tinted when drawn.
struct RenderedText {
    TexturePtr texture;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
};

/// Renders each (font, pixel size, text) once. A label whose text stays the
/// same is never rendered again; texts not drawn for a while are let go when
/// the cache grows large.
/// @code
/// engine::sdl::TextCache texts(renderer, fonts);
/// const auto* t = texts.find("arial.ttf", 40, "Q1");
/// texts.endFrame();
/// @endcode
class TextCache {
public:
    /// Texts for `renderer` in fonts from `fonts`; both must outlive the cache.
    TextCache(SDL_Renderer* renderer, FontCache& fonts);

    /// The rendered `text` in `font` at `pixels`, or null when it cannot be rendered.
    [[nodiscard]] const RenderedText* find(const std::string& font, int pixels, const std::string& text);
    /// Ends a drawn frame; lets go of the texts it did not use when more than `limit` are kept.
    void endFrame(std::size_t limit = 256);
    /// How many texts were rendered so far.
    [[nodiscard]] std::size_t getRenderCount() const { return m_renders; }
    /// How many texts are kept.
    [[nodiscard]] std::size_t getKeptCount() const { return m_texts.size(); }

private:
    using Key = std::tuple<std::string, int, std::string>;

    SDL_Renderer* m_renderer;
    FontCache& m_fonts;
    std::map<Key, RenderedText> m_texts;
    std::uint64_t m_frame = 1;
    std::size_t m_renders = 0;
};

}  // namespace engine::sdl
