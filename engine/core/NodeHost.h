#pragma once
// What a node of a scene reaches through the scene it belongs to.

#include <memory>

#include "engine/core/Geometry.h"

namespace engine {

class Log;
class Node;

/// The side of the running tree that a node needs: the redraw mark, the
/// end-of-frame destruction of removed nodes, the input listeners that go with
/// a node, the visible area and the log. The director is the host of every
/// scene it runs.
///
/// A scene (or a full-screen layer) is made with its host; every node added
/// under it takes the host on, so a node built on its own needs none until it
/// joins a scene. A node without a host changes, is removed and is destroyed
/// without telling anyone (it cannot be on screen).
/// @code
/// auto scene = std::make_unique<engine::Scene>(director);   // director is a NodeHost
/// scene->addChild(engine::Sprite::create(assets, "bg.png"));  // the sprite takes the host on
/// @endcode
class NodeHost {
public:
    /// Notes that the picture on screen has to be drawn again.
    virtual void setNeedsRedraw() = 0;
    /// Keeps a detached node until the frame's scene-change step.
    virtual void retire(std::unique_ptr<Node> node) = 0;
    /// Removes every input listener of a node that goes.
    virtual void forgetNode(const Node& node) = 0;
    /// The visible size in layout units, which a scene and a full-screen layer cover.
    [[nodiscard]] virtual Size getVisibleSize() const = 0;
    /// The log that misuse of a node is reported to.
    [[nodiscard]] virtual Log& getLog() = 0;

protected:
    NodeHost() = default;
    ~NodeHost() = default;
    NodeHost(const NodeHost&) = default;
    NodeHost& operator=(const NodeHost&) = default;
};

}  // namespace engine
