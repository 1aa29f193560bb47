#pragma once
// Draws a frame's draw list with an SDL renderer.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RenderList.h"
#include "engine/sdl/FrameDamage.h"
#include "engine/sdl/ScaledCopies.h"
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
    /// over all of it) and draws `items` in order (does not present). Returns
    /// false when it drew nothing because the surface already shows this frame
    /// (see setSkipUnchanged), true otherwise. The first `leaving` items are
    /// a screen that the next one slides in over: they keep no stretched
    /// copies (a frame holds one screen's, not two), and while they stand
    /// still the surface keeps what shows of them and they are not drawn.
    bool drawFrame(const std::vector<DrawItem>& items, const ExactFit& fit, std::size_t leaving = 0);
    /// The rendered label texts.
    [[nodiscard]] const TextCache& getTexts() const { return m_texts; }
    /// The stretched copies kept, or null when there are none (see setStretchedCopies).
    [[nodiscard]] const ScaledCopies* getCopies() const { return m_copies.get(); }

    /// Whether a frame may draw again only where it differs from the last one
    /// (off at first). Only for a surface that keeps its pixels from one frame
    /// to the next, as a software renderer's does.
    void setPartialRedraw(bool on);
    /// Whether a frame whose items land where the last frame's did, in the
    /// surface's whole pixels, is not drawn at all (off at first). Only for a
    /// surface that shows the last frame until the next is presented.
    void setSkipUnchanged(bool on);
    /// The surface lost what it showed (a window uncovered or resized): the
    /// next frame is drawn whole.
    void redrawWholeNextFrame() { m_damage.forget(); }
    /// Whether pictures and texts drawn stretched are stretched once into a
    /// copy kept while they keep their size (off at first). Worth it only for
    /// a renderer that stretches on the processor, as the software one does.
    void setStretchedCopies(bool on);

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
    /// The rectangles the last frame drew, within getLastRedrawn(); none when it drew nothing.
    [[nodiscard]] const std::vector<SDL_Rect>& getLastRedrawnParts() const { return m_lastRedrawnParts; }

private:
    struct PlacedText {
        const RenderedText* text;
        int pixels;  ///< the size it is rendered at
        SDL_FRect dst;
    };
    // An item made ready to draw: what it draws and where.
    struct Prepared {
        SDL_Texture* texture = nullptr;  ///< its picture, text or stretched copy; null for lines or nothing
        bool opaque = false;             ///< a picture with no transparent pixel
        SDL_FRect dst{};
        Placement placement;
        std::string copyKey;    ///< its stretched copy's name; empty when it is drawn as it is
        bool fromCopy = false;  ///< drawn from the copy, which is kept or due in this frame
    };

    [[nodiscard]] Prepared prepare(const DrawItem& item, const ExactFit& fit, bool leaving);
    /// Plans to draw `p` from a copy stretched to whole pixels, when there is
    /// one for it in this frame (made in takeCopies()).
    void planStretchedCopy(const DrawItem& item, int textPixels, Prepared& p);
    /// Draws the items marked drawn, clipped to `area` when there is one
    /// (those hidden there are not drawn).
    void paint(const std::vector<DrawItem>& items, const ExactFit& fit, const std::optional<SDL_Rect>& area);
    /// Asks for the copies the frame's items plan, lets the others go, then
    /// puts the copies of the items drawn in place.
    void takeCopies();
    [[nodiscard]] std::optional<PlacedText> placeText(const DrawItem& item, const ExactFit& fit);
    [[nodiscard]] static bool coversSurface(const DrawItem& item, const Prepared& prepared, const ExactFit& fit);
    void drawTexture(const DrawItem& item, const Prepared& prepared);
    void endFrame();
    void drawLines(const DrawItem& item, const ExactFit& fit);

    SDL_Renderer* m_renderer;
    TextureCache& m_pictures;
    TextCache m_texts;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    bool m_partial = false;
    bool m_skipUnchanged = false;
    FrameDamage m_damage;
    bool m_wholePixels = false;  ///< the renderer cuts every picture's place to whole pixels
    std::vector<Prepared> m_prepared;
    std::vector<Placement> m_placements;
    std::vector<bool> m_drawn;
    std::unique_ptr<ScaledCopies> m_copies;
    Counts m_counts;
    SDL_Rect m_lastRedrawn{0, 0, 0, 0};
    std::vector<SDL_Rect> m_parts;
    std::vector<SDL_Rect> m_lastRedrawnParts;
};

}  // namespace engine::sdl
