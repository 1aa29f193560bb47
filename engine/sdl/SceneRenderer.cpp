#include "engine/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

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

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, TextureCache& pictures, FontCache& fonts)
    : m_renderer(renderer), m_pictures(pictures), m_texts(renderer, fonts) {}

void SceneRenderer::drawFrame(const std::vector<DrawItem>& items, const ExactFit& fit) {
    std::optional<SDL_Rect> area;
    m_drawn.assign(items.size(), true);
    if (m_partial) {
        std::vector<Placement> placements;
        placements.reserve(items.size());
        for (const DrawItem& item : items) {
            placements.push_back(place(item, fit));
        }
        const Size pixels = fit.getPixelSize();
        const FrameShape shape{static_cast<int>(pixels.width), static_cast<int>(pixels.height), fit.getScaleX(),
                               fit.getScaleY()};
        area = m_damage.update(items, placements, shape);
        if (area && (area->w <= 0 || area->h <= 0)) {
            ++m_counts.unchanged;
            m_lastRedrawn = *area;
            m_texts.endFrame();
            return;
        }
        if (area) {
            // What lies outside the area is already on the surface; only items
            // reaching into it are drawn, and only inside it.
            SDL_RenderSetClipRect(m_renderer, &*area);
            for (std::size_t i = 0; i < items.size(); ++i) {
                SDL_Rect common;
                m_drawn[i] = SDL_IntersectRect(&placements[i].bounds, &*area, &common) == SDL_TRUE;
            }
        }
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    // An opaque picture over the whole surface (a screen's background) paints
    // every pixel anyway: clearing first would only write them twice.
    if (items.empty() || !coversSurface(items.front(), fit)) {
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
        if (area && !m_drawn[i]) {
            continue;
        }
        const DrawItem& item = items[i];
        switch (item.kind) {
            case DrawItem::Kind::Picture:
                drawPicture(item, fit);
                break;
            case DrawItem::Kind::Text:
                drawText(item, fit);
                break;
            case DrawItem::Kind::Lines:
                drawLines(item, fit);
                break;
        }
    }
    if (area) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        ++m_counts.partial;
        m_lastRedrawn = *area;
    } else {
        ++m_counts.whole;
        const Size pixels = fit.getPixelSize();
        m_lastRedrawn = {0, 0, static_cast<int>(pixels.width), static_cast<int>(pixels.height)};
    }
    m_texts.endFrame();
}

void SceneRenderer::setPartialRedraw(bool on) {
    m_partial = on;
    m_damage.forget();
}

Placement SceneRenderer::place(const DrawItem& item, const ExactFit& fit) {
    Placement p;
    SDL_FRect dst{};
    switch (item.kind) {
        case DrawItem::Kind::Picture: {
            const Picture* picture = m_pictures.find(item.file);
            if (picture == nullptr || item.opacity == 0) {
                return p;
            }
            dst = toSdl(fit.toPixelRect(item.rect));
            p.exact = dst.w == static_cast<float>(picture->width) && dst.h == static_cast<float>(picture->height);
            break;
        }
        case DrawItem::Kind::Text: {
            const std::optional<PlacedText> text = placeText(item, fit);
            if (!text) {
                return p;
            }
            dst = text->dst;
            p.exact = dst.w == static_cast<float>(text->text->width) && dst.h == static_cast<float>(text->text->height);
            break;
        }
        case DrawItem::Kind::Lines: {
            // The bands' triangles are cut by the clip like any shape, but they
            // are few and small: drawn whole whenever they are drawn at all.
            p.exact = false;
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
                return p;
            }
            dst = {x0, y0, x1 - x0, y1 - y0};
            break;
        }
    }
    if (flipOf(item) != SDL_FLIP_NONE) {
        p.exact = false;
    }
    // A pixel on either side for the renderer's rounding and smoothing.
    const int left = static_cast<int>(std::floor(dst.x)) - 1;
    const int top = static_cast<int>(std::floor(dst.y)) - 1;
    const int right = static_cast<int>(std::ceil(dst.x + dst.w)) + 1;
    const int bottom = static_cast<int>(std::ceil(dst.y + dst.h)) + 1;
    p.bounds = {left, top, right - left, bottom - top};
    return p;
}

bool SceneRenderer::coversSurface(const DrawItem& item, const ExactFit& fit) {
    if (item.kind != DrawItem::Kind::Picture || item.opacity != 255 || item.color.r != 255 || item.color.g != 255 ||
        item.color.b != 255) {
        return false;
    }
    const Picture* picture = m_pictures.find(item.file);
    if (picture == nullptr || !picture->opaque) {
        return false;
    }
    const Rect r = fit.toPixelRect(item.rect);
    const Size surface = fit.getPixelSize();
    return r.origin.x <= 0.0f && r.origin.y <= 0.0f && r.origin.x + r.size.width >= surface.width &&
           r.origin.y + r.size.height >= surface.height;
}

void SceneRenderer::drawPicture(const DrawItem& item, const ExactFit& fit) {
    const Picture* picture = m_pictures.find(item.file);
    if (picture == nullptr || item.opacity == 0) {
        return;
    }
    const SDL_FRect dst = toSdl(fit.toPixelRect(item.rect));
    modulate(picture->texture.get(), item);
    // A faded picture blends even when all its pixels are opaque.
    const bool blend = !picture->opaque || item.opacity < 255;
    SDL_SetTextureBlendMode(picture->texture.get(), blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderCopyExF(m_renderer, picture->texture.get(), nullptr, &dst, 0.0, nullptr, flipOf(item));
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
    return PlacedText{text, {x, y, w, h}};
}

void SceneRenderer::drawText(const DrawItem& item, const ExactFit& fit) {
    const std::optional<PlacedText> placed = placeText(item, fit);
    if (!placed) {
        return;
    }
    modulate(placed->text->texture.get(), item);
    SDL_RenderCopyExF(m_renderer, placed->text->texture.get(), nullptr, &placed->dst, 0.0, nullptr, flipOf(item));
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
