#pragma once
// The full-screen node that a screen derives from.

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

}  // namespace engine
