#include "engine/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "engine/sdl/ExactFit.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/TextureCache.h"

namespace engine::sdl {
namespace {

SDL_FRect toSdl(const Rect& r) {
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}

// Negative scales mirror a picture; the draw list's rectangle is already normalised.
SDL_RendererFlip flipOf(const DrawItem& item) {
    int flip = SDL_FLIP_NONE;
    if (item.scaleX < 0.0f) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (item.scaleY < 0.0f) {
        flip |= SDL_FLIP_VERTICAL;
    }
    return static_cast<SDL_RendererFlip>(flip);
}

void modulate(SDL_Texture* texture, const DrawItem& item) {
    SDL_SetTextureColorMod(texture, item.color.r, item.color.g, item.color.b);
    SDL_SetTextureAlphaMod(texture, item.opacity);
}

Uint8 toByte(float unit) {
    return static_cast<Uint8>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

// The pixels a line node's bands cover; none when no band has a width.
// SDL's software renderer fills a triangle's pixels by where their centres lie
// against its edges, wherever a clip cuts it: a band drawn in pieces gives
// the pixels it gives drawn whole.
std::optional<SDL_FRect> linesBounds(const DrawItem& item, const ExactFit& fit) {
    bool any = false;
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    const float scale = std::max(fit.getScaleX(), fit.getScaleY());
    for (const Segment& seg : item.segments) {
        const float r = std::fabs(seg.radius) * scale;
        if (r <= 0.0f) {
            continue;
        }
        for (const Vec2 end : {fit.toPixels(seg.from), fit.toPixels(seg.to)}) {
            x0 = any ? std::min(x0, end.x - r) : end.x - r;
            y0 = any ? std::min(y0, end.y - r) : end.y - r;
            x1 = any ? std::max(x1, end.x + r) : end.x + r;
            y1 = any ? std::max(y1, end.y + r) : end.y + r;
            any = true;
        }
    }
    if (!any) {
        return std::nullopt;
    }
    return SDL_FRect{x0, y0, x1 - x0, y1 - y0};
}

// Rectangles along each band of a line node that together hold all of it,
// with a pixel on either side as its bounds have. A long band at a slant
// fills little of its bounds: a change of it is drawn again in these.
std::vector<SDL_Rect> linesPieces(const DrawItem& item, const ExactFit& fit) {
    // A band is cut into pieces about this many times its width, at most this
    // many: each piece costs a pass over the frame's items.
    constexpr float kPieceWidths = 1.5f;
    constexpr int kMostPieces = 8;
    constexpr std::size_t kMostSegments = 16;
    std::vector<SDL_Rect> pieces;
    if (item.segments.size() > kMostSegments) {
        return pieces;
    }
    const float scale = std::max(fit.getScaleX(), fit.getScaleY());
    for (const Segment& seg : item.segments) {
        const float r = std::fabs(seg.radius) * scale;
        if (r <= 0.0f) {
            continue;
        }
        const Vec2 from = fit.toPixels(seg.from);
        const Vec2 to = fit.toPixels(seg.to);
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        const float piece = std::max(kPieceWidths * 2.0f * (r + 1.0f), length / static_cast<float>(kMostPieces));
        const int n = std::clamp(static_cast<int>(std::ceil(length / piece)), 1, kMostPieces);
        for (int i = 0; i < n; ++i) {
            const float t0 = static_cast<float>(i) / static_cast<float>(n);
            const float t1 = static_cast<float>(i + 1) / static_cast<float>(n);
            const float ax = from.x + (to.x - from.x) * t0;
            const float ay = from.y + (to.y - from.y) * t0;
            const float bx = from.x + (to.x - from.x) * t1;
            const float by = from.y + (to.y - from.y) * t1;
            const int left = static_cast<int>(std::floor(std::min(ax, bx) - r)) - 1;
            const int top = static_cast<int>(std::floor(std::min(ay, by) - r)) - 1;
            const int right = static_cast<int>(std::ceil(std::max(ax, bx) + r)) + 1;
            const int bottom = static_cast<int>(std::ceil(std::max(ay, by) + r)) + 1;
            pieces.push_back({left, top, right - left, bottom - top});
        }
    }
    return pieces;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, TextureCache& pictures, FontCache& fonts)
    : m_renderer(renderer), m_pictures(pictures), m_texts(renderer, fonts) {
    // The software renderer cuts a copy's place to whole pixels; others place
    // it at the exact values, so there only equal values are the same frame.
    SDL_RendererInfo info{};
    m_wholePixels = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    m_damage.setWholePixels(m_wholePixels);
}

bool SceneRenderer::drawFrame(const std::vector<DrawItem>& items, const ExactFit& fit, std::size_t leaving) {
    // Everything is found before any drawing, and stretched copies are made
    // before it too, since making a copy draws into it and must not meet the
    // frame's clip.
    m_prepared.clear();
    m_prepared.reserve(items.size());
    m_placements.clear();
    m_placements.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        m_prepared.push_back(prepare(items[i], fit, i < leaving));
        m_placements.push_back(m_prepared.back().placement);
    }
    const Size pixels = fit.getPixelSize();
    const SDL_Rect surface{0, 0, static_cast<int>(pixels.width), static_cast<int>(pixels.height)};
    std::optional<SDL_Rect> area;
    if (m_partial || m_skipUnchanged) {
        const FrameShape shape{surface.w, surface.h, fit.getScaleX(), fit.getScaleY()};
        // While a screen slides in over a still one, the change grows to all
        // of the surface; drawn whole, the leaving screen would be drawn again
        // (and its copies kept) where the surface shows it already.
        const float wholeShare = m_partial && leaving > 0 ? 1.0f : FrameDamage::kWholeShare;
        // (A change of the leaving screen is drawn whole all the same: it has no copies.)
        area = m_damage.update(items, m_placements, shape, wholeShare);
        if (area && (area->w <= 0 || area->h <= 0)) {
            ++m_counts.unchanged;
            m_lastRedrawn = *area;
            m_lastRedrawnParts.clear();
            m_drawn.assign(items.size(), false);
            takeCopies();
            endFrame();
            return !m_skipUnchanged;
        }
        if (!m_partial) {
            // Changed: a surface that does not keep its pixels is drawn whole.
            area.reset();
        }
    }
    // Items outside the parts, or hidden in each under an opaque picture, are not drawn.
    m_parts.clear();
    if (area) {
        m_parts = m_damage.getParts();
    }
    const std::vector<SDL_Rect> wholeSurface{surface};
    const std::vector<SDL_Rect>& parts = area ? m_parts : wholeSurface;
    m_drawn.assign(items.size(), false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        m_drawn[i] = std::any_of(parts.begin(), parts.end(),
                                 [this, i](const SDL_Rect& part) { return !isHidden(m_placements, i, part); });
    }
    takeCopies();
    if (area) {
        for (const SDL_Rect& part : parts) {
            paint(items, fit, part);
        }
        SDL_RenderSetClipRect(m_renderer, nullptr);
        ++m_counts.partial;
        m_lastRedrawn = *area;
    } else {
        paint(items, fit, std::nullopt);
        ++m_counts.whole;
        m_lastRedrawn = surface;
    }
    m_lastRedrawnParts = parts;
    endFrame();
    return true;
}

void SceneRenderer::paint(const std::vector<DrawItem>& items, const ExactFit& fit,
                          const std::optional<SDL_Rect>& area) {
    if (area) {
        // What lies outside the area is already on the surface; only items
        // reaching into it are drawn, and only inside it.
        SDL_RenderSetClipRect(m_renderer, &*area);
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    // An opaque picture over the whole surface (a screen's background) paints
    // every pixel anyway: clearing first would only write them twice.
    if (items.empty() || !coversSurface(items.front(), m_prepared.front(), fit)) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        if (area) {
            // A clear ignores the clip, a fill keeps to it.
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(m_renderer, &*area);
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        } else {
            SDL_RenderClear(m_renderer);
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!m_drawn[i] || (area && isHidden(m_placements, i, *area))) {
            continue;
        }
        const DrawItem& item = items[i];
        if (item.kind == DrawItem::Kind::Lines) {
            drawLines(item, fit);
        } else {
            drawTexture(item, m_prepared[i]);
        }
    }
}

void SceneRenderer::takeCopies() {
    if (!m_copies) {
        return;
    }
    // Items not drawn in this frame keep their copies: the next may draw them.
    for (const Prepared& p : m_prepared) {
        if (!p.copyKey.empty()) {
            m_copies->keep(p.copyKey, p.placement.drawn.w, p.placement.drawn.h);
        }
    }
    // What is no longer asked for goes before new copies are made: a frame
    // never holds the copies of two screens that it does not both draw.
    m_copies->letGoUnasked();
    for (std::size_t i = 0; i < m_prepared.size(); ++i) {
        Prepared& p = m_prepared[i];
        if (!m_drawn[i] || p.copyKey.empty()) {
            continue;
        }
        SDL_Texture* copy = m_copies->find(p.copyKey, p.texture, p.placement.drawn.w, p.placement.drawn.h);
        if (copy != nullptr && p.fromCopy) {
            p.texture = copy;
        } else if (p.fromCopy) {
            // The copy could not be made: the picture is drawn stretched, and
            // cut by the clip it would be sampled otherwise than when drawn
            // whole, so the next frame is drawn whole.
            m_damage.forget();
        }
    }
}

void SceneRenderer::setSkipUnchanged(bool on) {
    m_skipUnchanged = on;
    m_damage.forget();
}

void SceneRenderer::setPartialRedraw(bool on) {
    m_partial = on;
    m_damage.forget();
}

void SceneRenderer::setStretchedCopies(bool on) {
    if (on && !m_copies) {
        m_copies = std::make_unique<ScaledCopies>(m_renderer);
    } else if (!on) {
        m_copies.reset();
    }
}

void SceneRenderer::endFrame() {
    m_texts.endFrame();
    if (m_copies) {
        m_copies->endFrame();
    }
}

void SceneRenderer::planStretchedCopy(const DrawItem& item, int textPixels, Prepared& p) {
    // The whole-pixel size the renderer would stretch it to.
    const int width = static_cast<int>(p.dst.w);
    const int height = static_cast<int>(p.dst.h);
    if (width <= 0 || height <= 0) {
        return;
    }
    p.copyKey = item.kind == DrawItem::Kind::Picture
                    ? "picture " + item.file
                    : "text " + item.file + " " + std::to_string(textPixels) + " " + item.text;
    if (m_copies->has(p.copyKey, width, height)) {
        p.fromCopy = true;
        p.dst.w = static_cast<float>(width);
        p.dst.h = static_cast<float>(height);
        p.placement.exact = true;
    }
}

SceneRenderer::Prepared SceneRenderer::prepare(const DrawItem& item, const ExactFit& fit, bool leaving) {
    Prepared p;
    int textPixels = 0;
    switch (item.kind) {
        case DrawItem::Kind::Picture: {
            const Picture* picture = m_pictures.find(item.file);
            if (picture == nullptr || item.opacity == 0) {
                return p;
            }
            p.texture = picture->texture.get();
            p.opaque = picture->opaque;
            p.dst = toSdl(fit.toPixelRect(item.rect));
            p.placement.exact =
                p.dst.w == static_cast<float>(picture->width) && p.dst.h == static_cast<float>(picture->height);
            break;
        }
        case DrawItem::Kind::Text: {
            const std::optional<PlacedText> text = placeText(item, fit);
            if (!text) {
                return p;
            }
            p.texture = text->text->texture.get();
            p.dst = text->dst;
            p.placement.exact =
                p.dst.w == static_cast<float>(text->text->width) && p.dst.h == static_cast<float>(text->text->height);
            textPixels = text->pixels;
            break;
        }
        case DrawItem::Kind::Lines: {
            const std::optional<SDL_FRect> bounds = linesBounds(item, fit);
            if (!bounds) {
                return p;
            }
            p.dst = *bounds;
            p.placement.pieces = linesPieces(item, fit);
            break;
        }
    }
    if (flipOf(item) != SDL_FLIP_NONE) {
        p.placement.exact = false;
    } else if (!p.placement.exact && m_copies && p.texture != nullptr && !leaving) {
        planStretchedCopy(item, textPixels, p);
    }
    if (p.texture != nullptr) {
        // Where the software renderer puts it: each value cut to whole pixels.
        p.placement.drawn = {static_cast<int>(p.dst.x), static_cast<int>(p.dst.y), static_cast<int>(p.dst.w),
                             static_cast<int>(p.dst.h)};
        if (m_wholePixels && p.placement.exact) {
            // Copied pixel for pixel: it touches exactly those pixels.
            p.placement.bounds = p.placement.drawn;
            if (item.kind == DrawItem::Kind::Picture && p.opaque && item.opacity == 255) {
                p.placement.covers = p.placement.drawn;
            }
            return p;
        }
    }
    // A pixel on either side for the renderer's rounding and smoothing.
    const int left = static_cast<int>(std::floor(p.dst.x)) - 1;
    const int top = static_cast<int>(std::floor(p.dst.y)) - 1;
    const int right = static_cast<int>(std::ceil(p.dst.x + p.dst.w)) + 1;
    const int bottom = static_cast<int>(std::ceil(p.dst.y + p.dst.h)) + 1;
    p.placement.bounds = {left, top, right - left, bottom - top};
    return p;
}

bool SceneRenderer::coversSurface(const DrawItem& item, const Prepared& prepared, const ExactFit& fit) {
    if (item.kind != DrawItem::Kind::Picture || prepared.texture == nullptr || !prepared.opaque ||
        item.opacity != 255 || item.color.r != 255 || item.color.g != 255 || item.color.b != 255) {
        return false;
    }
    const SDL_FRect& r = prepared.dst;
    const Size surface = fit.getPixelSize();
    return r.x <= 0.0f && r.y <= 0.0f && r.x + r.w >= surface.width && r.y + r.h >= surface.height;
}

void SceneRenderer::drawTexture(const DrawItem& item, const Prepared& prepared) {
    if (prepared.texture == nullptr) {
        return;
    }
    modulate(prepared.texture, item);
    if (item.kind == DrawItem::Kind::Picture) {
        // A faded picture blends even when all its pixels are opaque.
        const bool blend = !prepared.opaque || item.opacity < 255;
        SDL_SetTextureBlendMode(prepared.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
    SDL_RenderCopyExF(m_renderer, prepared.texture, nullptr, &prepared.dst, 0.0, nullptr, flipOf(item));
}

std::optional<SceneRenderer::PlacedText> SceneRenderer::placeText(const DrawItem& item, const ExactFit& fit) {
    if (item.opacity == 0) {
        return std::nullopt;
    }
    // Rendered at the size the text has on the surface: a text stretched up from
    // its layout size would be blurred.
    const float windowScale = std::max(fit.getScaleX(), fit.getScaleY());
    const int pixels = static_cast<int>(std::lround(item.fontSize * windowScale));
    const RenderedText* text = m_texts.find(item.file, pixels, item.text);
    if (text == nullptr) {
        return std::nullopt;
    }
    // Centred on the label's box. Under a uniform window scale the text lands
    // pixel for pixel, so no filtering softens it; the rendered size may differ
    // from the box by a pixel, since glyph metrics do not scale exactly.
    const Rect box = fit.toPixelRect(item.rect);
    float w = static_cast<float>(text->width) * std::fabs(item.scaleX) * fit.getScaleX() / windowScale;
    float h = static_cast<float>(text->height) * std::fabs(item.scaleY) * fit.getScaleY() / windowScale;
    float x = box.origin.x + (box.size.width - w) / 2.0f;
    float y = box.origin.y + (box.size.height - h) / 2.0f;
    if (std::fabs(w - static_cast<float>(text->width)) < 0.5f &&
        std::fabs(h - static_cast<float>(text->height)) < 0.5f) {
        w = static_cast<float>(text->width);
        h = static_cast<float>(text->height);
        x = std::round(x);
        y = std::round(y);
    }
    return PlacedText{text, pixels, {x, y, w, h}};
}

void SceneRenderer::drawLines(const DrawItem& item, const ExactFit& fit) {
    m_vertices.clear();
    m_indices.clear();
    bool opaque = true;
    const float pi = std::numbers::pi_v<float>;
    for (const Segment& seg : item.segments) {
        const float radius = std::fabs(seg.radius);
        if (radius <= 0.0f) {
            continue;
        }
        const SDL_Color color{toByte(seg.color.r * static_cast<float>(item.color.r) / 255.0f),
                              toByte(seg.color.g * static_cast<float>(item.color.g) / 255.0f),
                              toByte(seg.color.b * static_cast<float>(item.color.b) / 255.0f),
                              toByte(seg.color.a * static_cast<float>(item.opacity) / 255.0f)};
        opaque = opaque && color.a == 255;
        const auto vertex = [&](Vec2 layout) {
            const Vec2 p = fit.toPixels(layout);
            m_vertices.push_back(SDL_Vertex{{p.x, p.y}, color, {0.0f, 0.0f}});
            return static_cast<int>(m_vertices.size()) - 1;
        };
        // The band is a rectangle along the segment with a half circle on each
        // end, all in layout units, so that the band keeps its width in layout
        // units under a stretched window. Each part is a few small triangles:
        // the software renderer's cost follows the triangles' bounding boxes.
        const float dx = seg.to.x - seg.from.x;
        const float dy = seg.to.y - seg.from.y;
        const float length = std::hypot(dx, dy);
        const float side = length > 0.0f ? std::atan2(dx, -dy) : 0.0f;
        const Vec2 normal{radius * std::cos(side), radius * std::sin(side)};
        if (length > 0.0f) {
            const int a = vertex({seg.to.x + normal.x, seg.to.y + normal.y});
            const int b = vertex({seg.to.x - normal.x, seg.to.y - normal.y});
            const int c = vertex({seg.from.x - normal.x, seg.from.y - normal.y});
            const int d = vertex({seg.from.x + normal.x, seg.from.y + normal.y});
            m_indices.insert(m_indices.end(), {a, b, c, a, c, d});
        }
        const float pixelRadius = radius * std::max(fit.getScaleX(), fit.getScaleY());
        const int steps = std::clamp(static_cast<int>(pixelRadius), 8, 32);
        for (int end = 0; end < 2; ++end) {
            const Vec2 at = end == 0 ? seg.to : seg.from;
            const float start = side + static_cast<float>(end) * pi;
            const int centre = vertex(at);
            int previous = -1;
            for (int i = 0; i <= steps; ++i) {
                const float angle = start - pi * static_cast<float>(i) / static_cast<float>(steps);
                const int here = vertex({at.x + radius * std::cos(angle), at.y + radius * std::sin(angle)});
                if (previous >= 0) {
                    m_indices.insert(m_indices.end(), {centre, previous, here});
                }
                previous = here;
            }
        }
    }
    if (m_indices.empty()) {
        return;
    }
    // Opaque bands need no blending, which spares the software renderer a
    // scratch surface per triangle.
    if (opaque) {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    }
    SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()), m_indices.data(),
                       static_cast<int>(m_indices.size()));
    if (opaque) {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    }
}

}  // namespace engine::sdl
