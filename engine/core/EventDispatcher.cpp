/*
 * Queues touch and key events and hands them to the listeners of running nodes when deliverQueued
 * is called. Each event goes from the topmost node down, in an order worked out afresh per event,
 * since an earlier handler may have changed the tree. Handlers may also add or remove listeners or
 * switch input off during delivery, so listeners are followed by id and looked up again before
 * each call.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {
namespace {

// Visits the tree in drawing order and records each node's rank in it.
void rankNodes(const Node* n, std::vector<const Node*>& order) {
    order.push_back(n);
    for (const auto& c : n->getChildren()) {
        rankNodes(c.get(), order);
    }
}

}  // namespace

void EventDispatcher::addTouchListener(Node* node, TouchListener listener) {
    m_touch.push_back(Entry{m_nextId++, node, std::move(listener), {}});
}

void EventDispatcher::addKeyListener(Node* node, KeyListener listener) {
    m_keys.push_back(Entry{m_nextId++, node, {}, std::move(listener)});
}

void EventDispatcher::removeListenersFor(const Node* node) {
    auto gone = [node](const Entry& e) { return e.node == node; };
    m_touch.erase(std::remove_if(m_touch.begin(), m_touch.end(), gone), m_touch.end());
    m_keys.erase(std::remove_if(m_keys.begin(), m_keys.end(), gone), m_keys.end());
    // Input comes back on when m_pauseOwner goes, even if that node had no listeners of its own.
    if (node != nullptr && node == m_pauseOwner) {
        setEnabled(true);
    }
}

void EventDispatcher::queueTouches(TouchPhase phase, std::vector<Touch> touches) {
    Queued q;
    q.phase = phase;
    q.touches = std::move(touches);
    m_queue.push_back(std::move(q));
}

void EventDispatcher::queueKeyReleased(KeyCode key) {
    Queued q;
    q.isKey = true;
    q.key = key;
    m_queue.push_back(std::move(q));
}

void EventDispatcher::queueKeyPressed(KeyCode key) {
    Queued q;
    q.isKey = true;
    q.key = key;
    q.pressed = true;
    m_queue.push_back(std::move(q));
}

// Returns listener ids by falling rank: with the root at 0 and two childless children at 1 and 2,
// child 2 hears first, then child 1, then the root. Listeners of the same node keep their order in
// the list. A null root ranks nothing, so the event reaches no one.
std::vector<std::uint64_t> EventDispatcher::deliveryOrder(const std::vector<Entry>& list, Node* root) const {
    std::vector<const Node*> order;
    if (root != nullptr) {
        rankNodes(root, order);
    }
    std::vector<std::pair<std::size_t, std::uint64_t>> ranked;
    for (const Entry& e : list) {
        if (e.node == nullptr || !e.node->isRunning()) {
            continue;
        }
        auto it = std::find(order.begin(), order.end(), e.node);
        if (it == order.end()) {
            continue;
        }
        ranked.emplace_back(static_cast<std::size_t>(it - order.begin()), e.id);
    }
    // The node drawn last (on top) hears first.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::uint64_t> ids;
    ids.reserve(ranked.size());
    for (const auto& r : ranked) {
        ids.push_back(r.second);
    }
    return ids;
}

void EventDispatcher::deliverQueued(Node* root) {
    // Events that handlers queue during delivery land in the emptied m_queue and wait for the next
    // call.
    std::vector<Queued> queue;
    queue.swap(m_queue);
    for (const Queued& q : queue) {
        // Checked per event: a handler may switch input off for the events after it.
        if (!m_enabled) {
            // Events met while input is off are dropped, not held back for later.
            continue;
        }
        deliver(q, root);
    }
}

void EventDispatcher::deliver(const Queued& q, Node* root) {
    const std::vector<Entry>& list = q.isKey ? m_keys : m_touch;
    const std::vector<std::uint64_t> ids = deliveryOrder(list, root);
    TouchBatch batch;
    for (const Touch& t : q.touches) {
        // The batch points into the touches of q, which last only as long as this delivery.
        batch.push_back(&t);
    }
    for (std::uint64_t id : ids) {
        if (!m_enabled) {
            return;
        }
        const std::vector<Entry>& current = q.isKey ? m_keys : m_touch;
        auto it = std::find_if(current.begin(), current.end(), [id](const Entry& e) { return e.id == id; });
        if (it == current.end() || !it->node->isRunning()) {
            continue;
        }
        if (q.isKey) {
            // Copied, because the handler may remove its own listener and so destroy the stored
            // function while it runs.
            auto cb = q.pressed ? it->key.onPressed : it->key.onReleased;
            if (cb) {
                cb(q.key);
            }
            continue;
        }
        std::function<void(const TouchBatch&)> cb;
        switch (q.phase) {
            case TouchPhase::Began:
                cb = it->touch.onBegan;
                break;
            case TouchPhase::Moved:
                cb = it->touch.onMoved;
                break;
            case TouchPhase::Ended:
                cb = it->touch.onEnded;
                break;
            case TouchPhase::Cancelled:
                cb = it->touch.onCancelled;
                break;
        }
        if (cb) {
            cb(batch);
        }
    }
}

}  // namespace engine
