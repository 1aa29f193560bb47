#pragma once
// The exact-fit mapping between layout units and the pixels of a drawing surface.

#include "engine/core/Geometry.h"

namespace engine::sdl {

/// Stretches the design area over the whole surface, width and height
/// independently. Layout points have their origin bottom left with y up;
/// pixels have theirs top left with y down.
/// @code
/// engine::sdl::ExactFit fit({960, 640}, {480, 320});
/// fit.toLayout(480, 320);     // {240, 160}
/// fit.toPixels({240, 160});   // {480, 320}
/// @endcode
class ExactFit {
public:
    /// The mapping of a `design`-sized layout onto a `pixels`-sized surface; an
    /// empty design counts as one layout unit per pixel.
    ExactFit(Size pixels, Size design);

    /// The layout point under the surface pixel position (px, py).
    [[nodiscard]] Vec2 toLayout(float px, float py) const;
    /// The surface pixel position of a layout point.
    [[nodiscard]] Vec2 toPixels(Vec2 layout) const;
    /// A layout rectangle in pixels, its origin being the top-left corner.
    [[nodiscard]] Rect toPixelRect(const Rect& layout) const;
    /// Pixels per layout unit along x.
    [[nodiscard]] float getScaleX() const { return m_scaleX; }
    /// Pixels per layout unit along y.
    [[nodiscard]] float getScaleY() const { return m_scaleY; }
    /// The surface size in pixels.
    [[nodiscard]] Size getPixelSize() const { return m_pixels; }

private:
    Size m_pixels;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
};

}  // namespace engine::sdl
