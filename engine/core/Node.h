#pragma once
// The scene graph: a node owns its children, its running actions and its
// one-shot timers, so all of them end when the node is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/NodeHost.h"
#include "engine/core/Time.h"

namespace engine {

class Action;

/// A node of the scene graph.
///
/// Children are kept sorted by z-order, then by order of adding. A node's
/// position is where its anchor point lies in its parent's space.
///
/// A node reaches the running tree only through its host (see NodeHost): a
/// scene is made with one, and a node takes its parent's host on when it is
/// added, with all its children. So a node is built and changed with no engine
/// at all; once it belongs to a hosted scene, its changes mark the redraw, a
/// removed child is destroyed at the frame's scene-change step, and its input
/// listeners go when it is destroyed.
/// @code
/// auto child = std::make_unique<engine::Node>();
/// engine::Node* raw = parent.addChild(std::move(child), 50);
/// raw->setPosition({100, 200});
/// raw->setScale(0.5f);
/// @endcode
class Node {
public:
    Node();
    /// A node that belongs to `host` from the start (a scene, a screen's layer).
    explicit Node(NodeHost& host);
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    /// The kind shown in dumps ("Node", "Sprite", or a screen's class name).
    [[nodiscard]] virtual std::string_view getTypeName() const { return "Node"; }

    /// Adds a child at a z-order and returns a plain pointer to it; the node owns it.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int zOrder = 0) {
        T* raw = child.get();
        addChildNode(std::unique_ptr<Node>(std::move(child)), zOrder);
        return raw;
    }
    /// Detaches a child; it is destroyed at the end of the frame's update.
    void removeChild(Node* child);
    /// The children in drawing order.
    [[nodiscard]] const std::vector<std::unique_ptr<Node>>& getChildren() const { return m_children; }
    /// The parent, or null.
    [[nodiscard]] Node* getParent() const { return m_parent; }
    /// The host of the tree the node belongs to, or null while it belongs to none.
    [[nodiscard]] NodeHost* getHost() const { return m_host; }
    /// Gives the node and its children without a host `host`; a node keeps a
    /// host it has.
    void adoptHost(NodeHost& host);

    /// Sets the position of the anchor point in the parent's space.
    void setPosition(Vec2 p);
    /// The position.
    [[nodiscard]] Vec2 getPosition() const { return m_position; }
    /// Sets the x and y scale to the same value.
    void setScale(float s);
    /// Sets the x scale.
    void setScaleX(float s);
    /// Sets the y scale.
    void setScaleY(float s);
    /// The x scale.
    [[nodiscard]] float getScaleX() const { return m_scaleX; }
    /// The y scale.
    [[nodiscard]] float getScaleY() const { return m_scaleY; }
    /// Shows or hides the node and its children.
    void setVisible(bool v);
    /// Whether the node is visible.
    [[nodiscard]] bool isVisible() const { return m_visible; }
    /// Sets the opacity, 0 (clear) to 255 (opaque).
    void setOpacity(std::uint8_t o);
    /// The opacity.
    [[nodiscard]] std::uint8_t getOpacity() const { return m_opacity; }
    /// Sets the tint colour.
    void setColor(Color3B c);
    /// The tint colour.
    [[nodiscard]] Color3B getColor() const { return m_color; }
    /// Sets the integer tag.
    void setTag(int tag) { m_tag = tag; }
    /// The integer tag.
    [[nodiscard]] int getTag() const { return m_tag; }
    /// Sets the name used in dumps.
    void setName(std::string name) { m_name = std::move(name); }
    /// The name.
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// The z-order among its siblings.
    [[nodiscard]] int getLocalZOrder() const { return m_zOrder; }
    /// The anchor point as a fraction of the content size.
    [[nodiscard]] Vec2 getAnchorPoint() const { return m_anchor; }
    /// Sets the anchor point.
    void setAnchorPoint(Vec2 a);
    /// The unscaled size of the content.
    [[nodiscard]] Size getContentSize() const { return m_contentSize; }
    /// Sets the unscaled size of the content.
    void setContentSize(Size s);

    /// The box the node covers in its parent's space, after scale.
    [[nodiscard]] Rect getBoundingBox() const;
    /// Maps the node's own space into its parent's.
    [[nodiscard]] Transform getNodeToParentTransform() const;
    /// Maps the node's own space into the world (the running scene).
    [[nodiscard]] Transform getNodeToWorldTransform() const;
    /// Converts a world point into the node's own space.
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 world) const;

    /// Starts an action on the node's own clock; several may run at once.
    void runAction(std::unique_ptr<Action> action);
    /// The number of actions still running.
    [[nodiscard]] std::size_t getNumberOfRunningActions() const { return m_actions.size(); }

    /// Calls `callback` once, `delay` after now, counting only while the node runs.
    void scheduleOnce(std::function<void()> callback, Ticks delay);
    /// Seconds version of scheduleOnce.
    void scheduleOnce(std::function<void()> callback, double delaySeconds);
    /// The number of timers still waiting.
    [[nodiscard]] std::size_t getNumberOfPendingTimers() const { return m_timers.size(); }
    /// The time left until the node's next timer falls due, or none without timers.
    [[nodiscard]] std::optional<Ticks> getTimeToNextTimer() const;

    /// Whether the node is part of a running scene.
    [[nodiscard]] bool isRunning() const { return m_running; }
    /// Called when the node joins a running scene; recurses into children.
    virtual void onEnter();
    /// Called when the node leaves a running scene; recurses into children.
    virtual void onExit();

    /// Advances the node's actions by `dt` (not its children's).
    void stepActions(Ticks dt);
    /// Advances the node's timers by `dt` (not its children's); fires those due.
    void stepTimers(Ticks dt);

protected:
    /// Tells the director that what this node shows changed, when it is on screen.
    void markChanged() const;
    /// Sets `field` to `value`, and marks the node changed when that is news.
    template <typename T>
    void changeTo(T& field, const T& value) {
        if (field != value) {
            field = value;
            markChanged();
        }
    }
    /// Called by addChild; adds in z-order.
    void addChildNode(std::unique_ptr<Node> child, int zOrder);
    /// Takes a child out of the tree without stopping it and hands it over.
    [[nodiscard]] std::unique_ptr<Node> releaseChild(Node* child);

private:
    struct Timer {
        std::function<void()> callback;
        Ticks delay = 0;
        Ticks elapsed = 0;
        std::uint64_t id = 0;
    };

    NodeHost* m_host = nullptr;
    Node* m_parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    std::vector<std::unique_ptr<Action>> m_actions;
    std::vector<Timer> m_timers;
    std::uint64_t m_nextTimerId = 1;
    Vec2 m_position;
    Vec2 m_anchor{0.0f, 0.0f};
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    Color3B m_color;
    std::string m_name;
    int m_tag = 0;
    int m_zOrder = 0;
    std::uint8_t m_opacity = 255;
    bool m_visible = true;
    bool m_running = false;
};

}  // namespace engine
