/*
 * Keeps the tree of nodes and, for each node, its geometry, actions and timers. Adding a child
 * passes the host down to it and, in a running tree, enters the new subtree. Property changes
 * become redraw requests through markChanged, which does nothing while a node is not running.
 * Transforms are computed on demand by walking up the parents, so no cached matrix needs updating.
 * stepActions and stepTimers advance this node alone, without descending into its children.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Log.h"

namespace engine {

Node::Node() = default;

Node::Node(NodeHost& host) : m_host(&host) {}

Node::~Node() {
    // Children go first, so that every listener of the subtree is gone before
    // this node's memory is.
    m_children.clear();
    if (m_host != nullptr) {
        m_host->forgetNode(*this);
    }
}

void Node::adoptHost(NodeHost& host) {
    if (m_host == nullptr) {
        m_host = &host;
    }
    // Descends even when this node already had a host, so that a child without one still gets it.
    for (const std::unique_ptr<Node>& c : m_children) {
        c->adoptHost(host);
    }
}

void Node::addChildNode(std::unique_ptr<Node> child, int zOrder) {
    if (!child) {
        if (m_host != nullptr) {
            m_host->getLog().warn("addChild: no node to add");
        }
        return;
    }
    if (child->m_parent != nullptr) {
        return;
    }
    if (m_host != nullptr) {
        child->adoptHost(*m_host);
    }
    child->m_parent = this;
    child->m_zOrder = zOrder;
    Node* raw = child.get();
    // After every sibling of lower or equal z-order: equal z keeps the order of adding.
    auto pos = std::upper_bound(m_children.begin(), m_children.end(), zOrder,
                                [](int z, const std::unique_ptr<Node>& n) { return z < n->m_zOrder; });
    // With siblings at z 0, 5 and 5, a new 5 goes last and a new 0 goes to index 1.
    m_children.insert(pos, std::move(child));
    // Entering comes last, when the child already has its parent, host and place among its
    // siblings.
    if (m_running) {
        raw->onEnter();
    }
}

void Node::removeChild(Node* child) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const std::unique_ptr<Node>& n) { return n.get() == child; });
    if (it == m_children.end()) {
        return;
    }
    std::unique_ptr<Node> owned = std::move(*it);
    m_children.erase(it);
    if (owned->m_running) {
        owned->onExit();
    }
    owned->m_parent = nullptr;
    if (m_host != nullptr) {
        // Destroyed at a fixed point of the frame, never under a running traversal.
        m_host->retire(std::move(owned));
    }
}

// Unlike removeChild, this calls no onExit and retires nothing: the subtree keeps its running
// state, actions and timers, and the caller owns it. Returns null when the node is not a child of
// this one.
std::unique_ptr<Node> Node::releaseChild(Node* child) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const std::unique_ptr<Node>& n) { return n.get() == child; });
    if (it == m_children.end()) {
        return nullptr;
    }
    std::unique_ptr<Node> owned = std::move(*it);
    m_children.erase(it);
    owned->m_parent = nullptr;
    return owned;
}

void Node::markChanged() const {
    // A node off screen can change freely: joining a running scene redraws it.
    if (!m_running || m_host == nullptr) {
        return;
    }
    m_host->setNeedsRedraw();
}

void Node::setPosition(Vec2 p) {
    changeTo(m_position, p);
}

void Node::setScale(float s) {
    changeTo(m_scaleX, s);
    changeTo(m_scaleY, s);
}

void Node::setScaleX(float s) {
    changeTo(m_scaleX, s);
}

void Node::setScaleY(float s) {
    changeTo(m_scaleY, s);
}

void Node::setVisible(bool v) {
    changeTo(m_visible, v);
}

void Node::setOpacity(std::uint8_t o) {
    changeTo(m_opacity, o);
}

void Node::setColor(Color3B c) {
    changeTo(m_color, c);
}

void Node::setAnchorPoint(Vec2 a) {
    changeTo(m_anchor, a);
}

void Node::setContentSize(Size s) {
    changeTo(m_contentSize, s);
}

Transform Node::getNodeToParentTransform() const {
    const float ax = m_anchor.x * m_contentSize.width;
    const float ay = m_anchor.y * m_contentSize.height;
    // The translation puts the scaled anchor on the position. With x position 300, anchor 0.5,
    // width 100 and scale 2, tx is 300 - 50 * 2 = 200, so the content spans 200 to 400.
    return {m_scaleX, m_scaleY, m_position.x - ax * m_scaleX, m_position.y - ay * m_scaleY};
}

Transform Node::getNodeToWorldTransform() const {
    Transform t = getNodeToParentTransform();
    for (const Node* p = m_parent; p != nullptr; p = p->m_parent) {
        // Each ancestor's transform is applied after the one built so far, so the order runs from
        // this node outwards.
        t = p->getNodeToParentTransform().compose(t);
    }
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return getNodeToWorldTransform().applyInverse(world);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect{{0.0f, 0.0f}, m_contentSize});
}

void Node::runAction(std::unique_ptr<Action> action) {
    if (action) {
        m_actions.push_back(std::move(action));
    }
}

void Node::scheduleOnce(std::function<void()> callback, Ticks delay) {
    m_timers.push_back(Timer{std::move(callback), delay, 0, m_nextTimerId++});
}

void Node::scheduleOnce(std::function<void()> callback, double delaySeconds) {
    scheduleOnce(std::move(callback), secondsToTicks(delaySeconds));
}

std::optional<Ticks> Node::getTimeToNextTimer() const {
    std::optional<Ticks> next;
    for (const Timer& t : m_timers) {
        // An overdue timer counts as due now, not as a negative time.
        const Ticks left = std::max<Ticks>(0, t.delay - t.elapsed);
        if (!next || left < *next) {
            next = left;
        }
    }
    return next;
}

void Node::onEnter() {
    m_running = true;
    // Must follow setting m_running, since markChanged ignores a node that is not running; onExit
    // marks first for the same reason.
    markChanged();
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->onEnter();
    }
}

void Node::onExit() {
    markChanged();
    m_running = false;
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->onExit();
    }
}

void Node::stepActions(Ticks dt) {
    for (std::size_t i = 0; i < m_actions.size();) {
        m_actions[i]->step(*this, dt);
        // After an erase the next action has moved into slot i, so the index advances only when
        // the action stays.
        if (m_actions[i]->isDone()) {
            m_actions.erase(m_actions.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void Node::stepTimers(Ticks dt) {
    // Most nodes never have a timer; they cost nothing per frame.
    if (m_timers.empty()) {
        return;
    }
    // Only the timers that existed when the step began take part: one added by a
    // callback starts counting at the next frame.
    std::vector<std::uint64_t> ids;
    ids.reserve(m_timers.size());
    for (const Timer& t : m_timers) {
        ids.push_back(t.id);
    }
    // Timers are found again by id because a callback may schedule more and reallocate the vector,
    // which would invalidate iterators.
    for (std::uint64_t id : ids) {
        auto it = std::find_if(m_timers.begin(), m_timers.end(), [id](const Timer& t) { return t.id == id; });
        if (it == m_timers.end()) {
            continue;
        }
        it->elapsed += dt;
        // With a delay of 100 and steps of 40, elapsed goes 40, 80, 120: the timer fires on the
        // third step and the extra 20 is dropped.
        if (it->elapsed < it->delay) {
            continue;
        }
        // The callback is moved out and its timer erased before the call, so the callback can add
        // timers freely and no longer counts as pending itself.
        std::function<void()> callback = std::move(it->callback);
        m_timers.erase(it);
        if (callback) {
            callback();
        }
        // A callback may have taken this node out of the running scene; the timers left over then
        // wait without being advanced.
        if (!m_running) {
            return;
        }
    }
}

}  // namespace engine
