#include "engine/sdl/FrameDamage.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine::sdl {
namespace {

bool isEmpty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

void grow(SDL_Rect& area, const SDL_Rect& more) {
    if (isEmpty(more)) {
        return;
    }
    if (isEmpty(area)) {
        area = more;
        return;
    }
    SDL_Rect both;
    SDL_UnionRect(&area, &more, &both);
    area = both;
}

bool sameSegments(const std::vector<Segment>& a, const std::vector<Segment>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Segment& x, const Segment& y) {
        return x.from == y.from && x.to == y.to && x.radius == y.radius && x.color == y.color;
    });
}

double areaOf(const SDL_Rect& r) {
    return isEmpty(r) ? 0.0 : static_cast<double>(r.w) * static_cast<double>(r.h);
}

// Where an item may touch the surface: its pieces, or its bounds as one.
void addPlace(std::vector<SDL_Rect>& parts, const Placement& place) {
    if (place.pieces.empty()) {
        if (!isEmpty(place.bounds)) {
            parts.push_back(place.bounds);
        }
        return;
    }
    std::copy_if(place.pieces.begin(), place.pieces.end(), std::back_inserter(parts),
                 [](const SDL_Rect& r) { return !isEmpty(r); });
}

// Joins two rectangles wherever one round both holds no more pixels than the
// two apart (overlapping ones, or the pieces of a line where it was and where
// it is now): fewer rectangles to draw in, and no pixel drawn twice for them.
void merge(std::vector<SDL_Rect>& parts) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < parts.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                SDL_Rect both;
                SDL_UnionRect(&parts[i], &parts[j], &both);
                if (areaOf(both) <= areaOf(parts[i]) + areaOf(parts[j])) {
                    parts[i] = both;
                    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

bool isHidden(const std::vector<Placement>& placements, std::size_t i, const SDL_Rect& area) {
    SDL_Rect part;
    if (SDL_IntersectRect(&placements[i].bounds, &area, &part) == SDL_FALSE) {
        return true;
    }
    for (std::size_t j = i + 1; j < placements.size(); ++j) {
        if (!isEmpty(placements[j].covers) && contains(placements[j].covers, part)) {
            return true;
        }
    }
    return false;
}

bool looksSame(const DrawItem& a, const DrawItem& b) {
    return a.kind == b.kind && a.file == b.file && a.text == b.text && a.fontSize == b.fontSize && a.rect == b.rect &&
           a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.opacity == b.opacity && a.color == b.color &&
           sameSegments(a.segments, b.segments);
}

bool looksSameInWholePixels(const DrawItem& a, const Placement& pa, const DrawItem& b, const Placement& pb) {
    if (a.kind == DrawItem::Kind::Lines || b.kind == DrawItem::Kind::Lines) {
        return looksSame(a, b);
    }
    // The layout rectangle and scale reach the surface only through the
    // pixels filled, and a scale's sign through the mirroring.
    return a.kind == b.kind && a.file == b.file && a.text == b.text && a.fontSize == b.fontSize &&
           (a.scaleX < 0.0f) == (b.scaleX < 0.0f) && (a.scaleY < 0.0f) == (b.scaleY < 0.0f) && a.opacity == b.opacity &&
           a.color == b.color && SDL_RectEquals(&pa.drawn, &pb.drawn) == SDL_TRUE;
}

std::optional<SDL_Rect> FrameDamage::update(const std::vector<DrawItem>& items, std::vector<Placement> placements,
                                            const FrameShape& shape, float wholeShare) {
    const bool known = m_known && shape == m_shape;
    m_parts.clear();
    if (known) {
        const std::size_t count = std::max(items.size(), m_items.size());
        for (std::size_t i = 0; i < count; ++i) {
            const bool before = i < m_items.size();
            const bool now = i < items.size();
            if (before && now &&
                (m_wholePixels ? looksSameInWholePixels(m_items[i], m_placements[i], items[i], placements[i])
                               : looksSame(m_items[i], items[i]))) {
                continue;
            }
            // Where it was is uncovered, where it is now is covered.
            if (before) {
                addPlace(m_parts, m_placements[i]);
            }
            if (now) {
                addPlace(m_parts, placements[i]);
            }
        }
        merge(m_parts);
        // A stretched or mirrored item cut by the clip would be sampled from
        // other source pixels than when drawn whole: such an item is drawn
        // whole or not at all; one hidden there under a cover is not drawn.
        // Each widening can reach more of them.
        for (bool widened = true; widened && !m_parts.empty();) {
            widened = false;
            for (SDL_Rect& part : m_parts) {
                for (std::size_t i = 0; i < placements.size(); ++i) {
                    const Placement& p = placements[i];
                    SDL_Rect common;
                    if (!p.exact && SDL_IntersectRect(&p.bounds, &part, &common) == SDL_TRUE &&
                        !SDL_RectEquals(&common, &p.bounds) && !isHidden(placements, i, part)) {
                        grow(part, p.bounds);
                        widened = true;
                    }
                }
            }
            if (widened) {
                merge(m_parts);
            }
        }
        const SDL_Rect surface{0, 0, shape.width, shape.height};
        std::erase_if(m_parts, [&surface](SDL_Rect& part) {
            SDL_Rect onSurface;
            if (SDL_IntersectRect(&part, &surface, &onSurface) == SDL_FALSE) {
                return true;
            }
            part = onSurface;
            return false;
        });
    }
    m_items = items;
    m_placements = std::move(placements);
    m_shape = shape;
    m_known = true;
    SDL_Rect area{0, 0, 0, 0};
    double pixels = 0.0;
    for (const SDL_Rect& part : m_parts) {
        grow(area, part);
        pixels += areaOf(part);
    }
    const double share = pixels / std::max(1.0, static_cast<double>(shape.width) * static_cast<double>(shape.height));
    if (!known || share > static_cast<double>(wholeShare)) {
        m_parts.clear();
        return std::nullopt;
    }
    return area;
}

}  // namespace engine::sdl
