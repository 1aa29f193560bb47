#pragma once
// Where a frame differs from the frame before it, for a surface that keeps its
// pixels between frames: only that area has to be drawn again.

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/core/RenderList.h"

namespace engine::sdl {

/// Where one draw item lands on the surface.
struct Placement {
    SDL_Rect bounds{0, 0, 0, 0};  ///< every pixel it may touch; empty when it draws nothing
    /// Drawn pixel for pixel (no stretching, no mirroring), so that drawing only
    /// a part of it gives the same pixels as drawing all of it.
    bool exact = true;
    /// For a picture or text: the whole pixels the renderer fills, for a
    /// renderer that places copies at whole pixels (see FrameDamage::setWholePixels).
    SDL_Rect drawn{0, 0, 0, 0};
    /// The pixels it paints over with opaque ones, whatever lies under them
    /// (an opaque picture drawn at full strength); empty for everything else.
    SDL_Rect covers{0, 0, 0, 0};
    /// Small rectangles that together hold every pixel it may touch, for an
    /// item that is thin but long (a line): its change is drawn again in
    /// them, not in all of its bounds. Empty: the bounds are one piece.
    std::vector<SDL_Rect> pieces;
};

/// The surface a frame is drawn on and how the layout maps onto it.
struct FrameShape {
    int width = 0;
    int height = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    friend bool operator==(const FrameShape&, const FrameShape&) = default;
};

/// Compares each frame's draw list with the last one's and says which area of
/// the surface must be drawn again for the surface to show the new frame, as
/// a few rectangles (getParts()). Drawing every item clipped to each of them
/// gives the same pixels as drawing the frame whole: items that differ count
/// with where they were and where they are, a thin item in its pieces, and an
/// item that is not drawn pixel for pixel is never cut in two.
/// @code
/// engine::sdl::FrameDamage damage;
/// if (auto area = damage.update(items, placements, shape)) {
///     for (const SDL_Rect& part : damage.getParts()) { /* draw clipped to part */ }
/// } else { /* draw all */ }
/// @endcode
class FrameDamage {
public:
    /// Takes in the next frame and returns the bounds of the area to draw again
    /// (empty when nothing changed), or none when the whole frame must be
    /// drawn: the first frame, a new surface shape, or a change over more than
    /// `wholeShare` of it. An item hidden in the area under a later item's
    /// cover (see isHidden) does not widen it.
    [[nodiscard]] std::optional<SDL_Rect> update(const std::vector<DrawItem>& items, std::vector<Placement> placements,
                                                 const FrameShape& shape, float wholeShare = kWholeShare);
    /// The rectangles the last area returned by update() is made of (they may
    /// overlap); none when it was empty or the whole frame.
    [[nodiscard]] const std::vector<SDL_Rect>& getParts() const { return m_parts; }
    /// The surface lost what it showed: the next frame is drawn whole.
    void forget() { m_known = false; }
    /// Whether pictures and texts count as the same when they fill the same
    /// whole pixels (Placement::drawn) with the same source, however their
    /// layout values moved: true for a renderer that cuts its copies' places
    /// to whole pixels, as SDL's software renderer does (off at first).
    void setWholePixels(bool on) { m_wholePixels = on; }

    /// A change over more than this share of the surface is drawn whole: a clip
    /// would then save little.
    static constexpr float kWholeShare = 0.5f;

private:
    std::vector<DrawItem> m_items;
    std::vector<Placement> m_placements;
    FrameShape m_shape;
    std::vector<SDL_Rect> m_parts;
    bool m_known = false;
    bool m_wholePixels = false;
};

/// Whether item `i` need not be drawn in `area`: what of it lies there is
/// painted over by the cover of an item drawn after it.
[[nodiscard]] bool isHidden(const std::vector<Placement>& placements, std::size_t i, const SDL_Rect& area);
/// Whether two draw items show the same thing in the same place.
[[nodiscard]] bool looksSame(const DrawItem& a, const DrawItem& b);
/// Whether two pictures or texts fill the same whole pixels from the same
/// source: `a` placed at `pa`, `b` at `pb` (lines compare as looksSame does).
[[nodiscard]] bool looksSameInWholePixels(const DrawItem& a, const Placement& pa, const DrawItem& b,
                                          const Placement& pb);

}  // namespace engine::sdl
