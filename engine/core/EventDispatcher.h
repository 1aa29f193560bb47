#pragma once
// The input switch and the delivery of queued input to the listeners of nodes.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Events.h"

namespace engine {

class Node;

/// Queues input from the backend and delivers it, at the start of a frame, to
/// the listeners of running nodes, in scene-graph order (topmost node first).
/// While the switch is off nothing is delivered and queued input is dropped.
/// @code
/// events.addTouchListener(screen, {.onBegan = [](const engine::TouchBatch& b) { ... }});
/// events.queueTouches(engine::TouchPhase::Began, {{0, {10, 20}}});
/// @endcode
class EventDispatcher {
public:
    /// Registers a touch listener owned by `node`; removed when the node goes.
    void addTouchListener(Node* node, TouchListener listener);
    /// Registers a key listener owned by `node`; removed when the node goes.
    void addKeyListener(Node* node, KeyListener listener);
    /// Removes every listener of `node`, and ends its input pause.
    void removeListenersFor(const Node* node);
    /// The number of registered listeners.
    [[nodiscard]] std::size_t getListenerCount() const { return m_touch.size() + m_keys.size(); }

    /// Turns delivery of all input on or off; any pause held by a node is
    /// forgotten (the switch now stands as set here).
    void setEnabled(bool on) {
        m_enabled = on;
        m_pauseOwner = nullptr;
    }
    /// Turns input off on behalf of `owner`: the pause ends with setEnabled(true)
    /// or, at the latest, when `owner` is destroyed, so a screen that goes away
    /// in the middle of its pause never leaves the game deaf.
    void pauseFor(const Node* owner) {
        m_enabled = false;
        m_pauseOwner = owner;
    }
    /// The node whose pause keeps input off, or null.
    [[nodiscard]] const Node* getPauseOwner() const { return m_pauseOwner; }
    /// Whether input is delivered.
    [[nodiscard]] bool isEnabled() const { return m_enabled; }

    /// Queues a touch batch for the next frame.
    void queueTouches(TouchPhase phase, std::vector<Touch> touches);
    /// Queues a key release for the next frame.
    void queueKeyReleased(KeyCode key);
    /// Queues a key press for the next frame.
    void queueKeyPressed(KeyCode key);
    /// Whether input waits for delivery.
    [[nodiscard]] bool hasQueued() const { return !m_queue.empty(); }
    /// Delivers queued input to the listeners of nodes under `root`.
    void deliverQueued(Node* root);

private:
    struct Entry {
        std::uint64_t id;
        Node* node;
        TouchListener touch;
        KeyListener key;
    };
    struct Queued {
        bool isKey = false;
        TouchPhase phase = TouchPhase::Began;
        std::vector<Touch> touches;
        KeyCode key = KeyCode::None;
        bool pressed = false;  ///< a key press, not a release
    };

    [[nodiscard]] std::vector<std::uint64_t> deliveryOrder(const std::vector<Entry>& list, Node* root) const;
    void deliver(const Queued& q, Node* root);

    std::vector<Entry> m_touch;
    std::vector<Entry> m_keys;
    std::vector<Queued> m_queue;
    std::uint64_t m_nextId = 1;
    const Node* m_pauseOwner = nullptr;
    bool m_enabled = true;
};

}  // namespace engine
