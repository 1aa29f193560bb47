#pragma once
// Draws a frame's draw list with an SDL renderer.

#include <vector>

#include "engine/core/RenderList.h"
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

private:
    [[nodiscard]] bool coversSurface(const DrawItem& item, const ExactFit& fit);
    void drawPicture(const DrawItem& item, const ExactFit& fit);
    void drawText(const DrawItem& item, const ExactFit& fit);
    void drawLines(const DrawItem& item, const ExactFit& fit);

    SDL_Renderer* m_renderer;
    TextureCache& m_pictures;
    TextCache m_texts;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace engine::sdl
