#pragma once
// The full-screen node that a screen derives from.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

/// A full-screen node that holds a screen's items and receives input through
/// the listeners it registers. It is made with the host of the scene it will
/// join, so that its listeners go with it even if it never joins one.
/// @code
/// class MyScreen : public engine::Layer {
///     explicit MyScreen(engine::NodeHost& host) : Layer(host) {}
///     bool init() override { if (!Layer::init()) return false; ...; return true; }
/// };
/// @endcode
class Layer : public Node {
public:
    /// A layer of no scene yet: init() fails until it has a host.
    Layer() = default;
    /// A layer for a scene of `host`.
    explicit Layer(NodeHost& host) : Node(host) {}
    [[nodiscard]] std::string_view getTypeName() const override { return "Layer"; }
    /// Sets the layer up as large as its host's visible area; false without a host.
    virtual bool init();
    /// Appends the layer's value fields as (name, value) pairs, for inspection.
    virtual void describeState(std::vector<std::pair<std::string, std::string>>& /*fields*/) const {}
};

}  // namespace engine
