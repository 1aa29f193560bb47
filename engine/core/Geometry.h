#pragma once
// Plain value types of the layout: points, sizes, rectangles, colours and the
// scale-and-translate transform that maps a node's space into its parent's.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

/// A point or vector in layout units (origin bottom left, y up).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const Vec2&, const Vec2&) = default;
};

/// A width and height in layout units.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const Size&, const Size&) = default;
};

/// An axis-aligned rectangle given by its lower-left corner and its size.
///
/// Containment and overlap are closed: a point on the edge is inside, and two
/// rectangles that only touch overlap.
/// @code
/// engine::Rect box{{0, 0}, {10, 10}};
/// box.containsPoint({10, 5});                   // true: on the edge
/// box.intersectsRect({{10, 10}, {5, 5}});       // true: corners touch
/// @endcode
struct Rect {
    Vec2 origin;
    Size size;

    /// Smallest x.
    [[nodiscard]] float getMinX() const { return origin.x; }
    /// Largest x.
    [[nodiscard]] float getMaxX() const { return origin.x + size.width; }
    /// Smallest y.
    [[nodiscard]] float getMinY() const { return origin.y; }
    /// Largest y.
    [[nodiscard]] float getMaxY() const { return origin.y + size.height; }
    /// Whether the point lies inside or on the edge.
    [[nodiscard]] bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    /// Whether the two rectangles share at least one point.
    [[nodiscard]] bool intersectsRect(const Rect& o) const {
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

/// An opaque-capable 8-bit colour.
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    friend bool operator==(const Color3B&, const Color3B&) = default;
};

/// A colour with alpha, each channel 0..1.
struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Color4F&, const Color4F&) = default;
};

/// Scale then translate: p' = (p.x * sx + tx, p.y * sy + ty). Nodes never rotate,
/// so this is the whole of a node's transform.
struct Transform {
    float sx = 1.0f;
    float sy = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    /// Maps a point.
    [[nodiscard]] Vec2 apply(Vec2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    /// Maps a rectangle (keeps it normalised when a scale is negative).
    [[nodiscard]] Rect apply(const Rect& r) const {
        // The size is scaled, not taken as the distance between the mapped
        // corners: away from the origin that distance loses its last bits, and
        // a picture meant to land pixel for pixel would be drawn a pixel narrow.
        const Vec2 a = apply(r.origin);
        const float w = sx * r.size.width;
        const float h = sy * r.size.height;
        return {{w < 0.0f ? a.x + w : a.x, h < 0.0f ? a.y + h : a.y}, {std::fabs(w), std::fabs(h)}};
    }
    /// This transform applied after `inner`.
    [[nodiscard]] Transform compose(const Transform& inner) const {
        return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty};
    }
    /// The inverse; a zero scale maps every point onto the node's origin axis.
    [[nodiscard]] Vec2 applyInverse(Vec2 p) const {
        return {sx != 0.0f ? (p.x - tx) / sx : 0.0f, sy != 0.0f ? (p.y - ty) / sy : 0.0f};
    }
};

}  // namespace engine
