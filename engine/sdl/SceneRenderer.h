#pragma once
// Draws a frame's draw list with an SDL renderer.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/RenderList.h"
#include "engine/sdl/FrameDamage.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/TextCache.h"

namespace engine::sdl {

class ExactFit;
class FontCache;
class TextureCache;

/// Draws pictures, texts and thick lines in list order, mapped onto the
/// renderer's surface by exact fit. Pictures take their scale, opacity and
/// colour; texts are rendered at their size on the surface so that they stay
/// sharp however far the window stretches the design area.
/// @code
/// engine::sdl::SceneRenderer draw(renderer, pictures, fonts);
/// draw.drawFrame(engine::collectDrawItems(*scene), engine::sdl::ExactFit(pixels, design));
/// @endcode
class SceneRenderer {
public:
    /// Draws with `renderer`, pictures from `pictures`, fonts from `fonts`; all must outlive it.
    SceneRenderer(SDL_Renderer* renderer, TextureCache& pictures, FontCache& fonts);

    /// Clears the surface to black (unless the first item is an opaque picture
    /// over all of it) and draws `items` in order (does not present).
    void drawFrame(const std::vector<DrawItem>& items, const ExactFit& fit);
    /// The rendered label texts.
    [[nodiscard]] const TextCache& getTexts() const { return m_texts; }

    /// Whether a frame may draw again only where it differs from the last one
    /// (off at first). Only for a surface that keeps its pixels from one frame
    /// to the next, as a software renderer's does.
    void setPartialRedraw(bool on);
    /// The surface lost what it showed (a window uncovered or resized): the
    /// next frame is drawn whole.
    void redrawWholeNextFrame() { m_damage.forget(); }

    /// How the frames so far were drawn.
    struct Counts {
        std::uint64_t whole = 0;      ///< every item, the whole surface
        std::uint64_t partial = 0;    ///< clipped to where the frame changed
        std::uint64_t unchanged = 0;  ///< nothing to draw: the surface already shows it
    };
    /// How the frames so far were drawn.
    [[nodiscard]] const Counts& getCounts() const { return m_counts; }
    /// The surface pixels the last frame drew (empty when it drew nothing).
    [[nodiscard]] SDL_Rect getLastRedrawn() const { return m_lastRedrawn; }

private:
    struct PlacedText {
        const RenderedText* text;
        SDL_FRect dst;
    };

    [[nodiscard]] Placement place(const DrawItem& item, const ExactFit& fit);
    [[nodiscard]] std::optional<PlacedText> placeText(const DrawItem& item, const ExactFit& fit);
    [[nodiscard]] bool coversSurface(const DrawItem& item, const ExactFit& fit);
    void drawPicture(const DrawItem& item, const ExactFit& fit);
    void drawText(const DrawItem& item, const ExactFit& fit);
    void drawLines(const DrawItem& item, const ExactFit& fit);

    SDL_Renderer* m_renderer;
    TextureCache& m_pictures;
    TextCache m_texts;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    bool m_partial = false;
    FrameDamage m_damage;
    std::vector<bool> m_drawn;
    Counts m_counts;
    SDL_Rect m_lastRedrawn{0, 0, 0, 0};
};

}  // namespace engine::sdl
