#pragma once
// The root of what is shown: the scene that holds a screen.

#include <string_view>

#include "engine/core/Node.h"

namespace engine {

/// The root of what is shown; the director runs one at a time.
class Scene : public Node {
public:
    Scene();
    [[nodiscard]] std::string_view getTypeName() const override { return "Scene"; }
    /// The type name of the first child (the screen), or "Scene" when empty.
    [[nodiscard]] std::string_view getScreenName() const;
};

}  // namespace engine
