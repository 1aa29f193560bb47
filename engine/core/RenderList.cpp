/*
 * Flattens a node tree into a list by one recursive walk that carries the accumulated transform
 * down. A node's own item goes between its children of negative z-order and the others, so the
 * list order is the drawing order. Each item holds a plain pointer to its node, so it must not be
 * followed once that node is gone.
 */
#include "engine/core/RenderList.h"

#include <cmath>

#include "engine/core/Label.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace engine {
namespace {

void visit(const Node& n, const Transform& parent, std::vector<DrawItem>& out) {
    // Returning before the children are visited hides the whole subtree.
    if (!n.isVisible()) {
        return;
    }
    const Transform t = parent.compose(n.getNodeToParentTransform());
    const Rect local{{0.0f, 0.0f}, n.getContentSize()};
    const auto& children = n.getChildren();
    std::size_t i = 0;
    // Stopping at the first z-order of 0 or more relies on the children being sorted: with -1, 0
    // and 2, one is visited here and the loop at the end goes on from the same index.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        visit(*children[i], t, out);
    }
    DrawItem item;
    item.node = &n;
    item.rect = t.apply(local);
    item.scaleX = t.sx;
    item.scaleY = t.sy;
    item.opacity = n.getOpacity();
    item.color = n.getColor();
    if (const auto* s = dynamic_cast<const Sprite*>(&n)) {
        if (s->hasTexture()) {
            item.kind = DrawItem::Kind::Picture;
            item.file = s->getTextureName();
            out.push_back(std::move(item));
        }
    } else if (const auto* l = dynamic_cast<const Label*>(&n)) {
        if (!l->getText().empty() && l->getContentSize().width > 0.0f) {
            item.kind = DrawItem::Kind::Text;
            item.file = l->getFontFile();
            item.text = l->getText();
            item.fontSize = l->getFontSize();
            item.revision = l->getRevision();
            out.push_back(std::move(item));
        }
    } else if (const auto* line = dynamic_cast<const LineNode*>(&n)) {
        if (!line->getSegments().empty()) {
            item.kind = DrawItem::Kind::Lines;
            // A radius has a single value, so it takes the mean of both scales without their
            // signs: -2 and 1 give 1.5.
            const float r = (std::fabs(t.sx) + std::fabs(t.sy)) / 2.0f;
            for (Segment seg : line->getSegments()) {
                seg.from = t.apply(seg.from);
                seg.to = t.apply(seg.to);
                seg.radius *= r;
                item.segments.push_back(seg);
            }
            out.push_back(std::move(item));
        }
    }
    for (; i < children.size(); ++i) {
        visit(*children[i], t, out);
    }
}

}  // namespace

std::vector<DrawItem> collectDrawItems(const Node& root) {
    std::vector<DrawItem> out;
    visit(root, Transform{}, out);
    return out;
}

}  // namespace engine
