#pragma once
// Full-screen nodes: the layer that a screen derives from and the scene that holds it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

/// A full-screen node that holds a screen's items and receives input through
/// the listeners it registers.
/// @code
/// class MyScreen : public engine::Layer {
///     bool init() override { if (!Layer::init()) return false; ...; return true; }
/// };
/// @endcode
class Layer : public Node {
public:
    [[nodiscard]] std::string_view getTypeName() const override { return "Layer"; }
    /// Sets the layer up as large as the visible area; false on failure.
    virtual bool init();
    /// Appends the layer's value fields as (name, value) pairs, for inspection.
    virtual void describeState(std::vector<std::pair<std::string, std::string>>& /*fields*/) const {}
};

/// The root of what is shown; the director runs one at a time.
class Scene : public Node {
public:
    Scene();
    [[nodiscard]] std::string_view getTypeName() const override { return "Scene"; }
    /// The type name of the first child (the screen), or "Scene" when empty.
    [[nodiscard]] std::string_view getScreenName() const;
};

}  // namespace engine
