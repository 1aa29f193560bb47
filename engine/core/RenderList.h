#pragma once
// What a frame shows, flattened: the visible pictures, texts and lines of a
// scene in drawing order, in world coordinates. Backends draw this list.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/LineNode.h"

namespace engine {

class Node;

/// One thing to draw.
struct DrawItem {
    enum class Kind { Picture, Text, Lines };
    Kind kind = Kind::Picture;
    const Node* node = nullptr;
    std::string file;       ///< picture file, or font file for a text
    std::string text;       ///< the text of a label
    float fontSize = 0.0f;  ///< the font size of a label
    unsigned revision = 0;  ///< a label's text revision
    Rect rect;              ///< where it goes, in layout units
    float scaleX = 1.0f;    ///< total x scale (texts are drawn at this scale)
    float scaleY = 1.0f;    ///< total y scale
    std::uint8_t opacity = 255;
    Color3B color;
    std::vector<Segment> segments;  ///< for lines, in layout units, radius scaled
};

/// The visible items under `root` in drawing order (z-order, then order of adding).
[[nodiscard]] std::vector<DrawItem> collectDrawItems(const Node& root);

}  // namespace engine
