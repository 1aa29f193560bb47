/*
 * Keeps one scale per axis, pixels over design size, and flips y against the surface height in
 * each conversion.
 */
#include "engine/sdl/ExactFit.h"

namespace engine::sdl {

ExactFit::ExactFit(Size pixels, Size design) : m_pixels(pixels) {
    if (design.width > 0.0f && design.height > 0.0f) {
        m_scaleX = pixels.width / design.width;
        m_scaleY = pixels.height / design.height;
    }
}

Vec2 ExactFit::toLayout(float px, float py) const {
    return {px / m_scaleX, (m_pixels.height - py) / m_scaleY};
}

Vec2 ExactFit::toPixels(Vec2 layout) const {
    return {layout.x * m_scaleX, m_pixels.height - layout.y * m_scaleY};
}

Rect ExactFit::toPixelRect(const Rect& layout) const {
    const float left = layout.getMinX() * m_scaleX;
    // Y flips, so the top edge comes from the highest layout y: height 640, scale 2 and y 30 give
    // 580.
    const float top = m_pixels.height - layout.getMaxY() * m_scaleY;
    return {{left, top}, {layout.size.width * m_scaleX, layout.size.height * m_scaleY}};
}

}  // namespace engine::sdl
