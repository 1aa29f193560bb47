#pragma once
// The root of what is shown: the scene that holds a screen.

#include <string_view>

#include "engine/core/Node.h"

namespace engine {

/// The root of what is shown; the director runs one at a time. A scene is
/// made with its host (the director), whose visible area it covers; one made
/// without is given the director's when it is run.
/// @code
/// auto scene = std::make_unique<engine::Scene>(director);
/// director.runWithScene(std::move(scene));
/// @endcode
class Scene : public Node {
public:
    /// A scene of no host yet, of size 0.
    Scene() = default;
    /// A scene of `host`, as large as its visible area.
    explicit Scene(NodeHost& host);
    [[nodiscard]] std::string_view getTypeName() const override { return "Scene"; }
    /// The type name of the first child (the screen), or "Scene" when empty.
    [[nodiscard]] std::string_view getScreenName() const;
};

}  // namespace engine
