#pragma once
// A node that draws straight thick segments.

#include <memory>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

/// One segment of a line node, in the node's own space.
struct Segment {
    Vec2 from;
    Vec2 to;
    float radius = 1.0f;
    Color4F color;
};

/// Draws segments with round ends, `radius` being half the band's width.
/// @code
/// auto line = std::make_unique<engine::LineNode>();
/// line->drawSegment({0, 0}, {100, 50}, 4, {1, 1, 1, 1});
/// line->clear();
/// @endcode
class LineNode : public Node {
public:
    [[nodiscard]] std::string_view getTypeName() const override { return "Line"; }
    /// Adds a segment.
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color) {
        m_segments.push_back({from, to, radius, color});
        markChanged();
    }
    /// Removes every segment.
    void clear() {
        if (!m_segments.empty()) {
            m_segments.clear();
            markChanged();
        }
    }
    /// The segments drawn.
    [[nodiscard]] const std::vector<Segment>& getSegments() const { return m_segments; }

private:
    std::vector<Segment> m_segments;
};

}  // namespace engine
