#include "framework/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "framework/SceneContext.h"

namespace {

// Above every item a screen draws.
constexpr int kRingZ = 10000;
// Space between the thing and the ring, in layout units.
constexpr float kRingGap = 6.0f;
// A dark band under a bright one, so the ring shows on light and dark pictures.
constexpr float kOuterRadius = 6.0f;
constexpr float kInnerRadius = 3.0f;
// The least space between the ring's outer band and the window's edge.
constexpr float kEdgeGap = 2.0f;
constexpr engine::Color4F kOuterColour{0.10f, 0.10f, 0.35f, 1.0f};
constexpr engine::Color4F kInnerColour{1.0f, 0.85f, 0.0f, 1.0f};

engine::Vec2 centreOf(const engine::Rect& r) {
    return {r.origin.x + r.size.width / 2.0f, r.origin.y + r.size.height / 2.0f};
}

}  // namespace

void KeyboardFocus::onOwnerStarted() {
    if (m_context.isKeyboardInUse() && !m_shown) {
        show();
    }
}

void KeyboardFocus::add(std::function<engine::Node*()> find, FocusAction action) {
    m_entries.push_back({std::move(find), action});
}

engine::Rect KeyboardFocus::boxInOwner(const engine::Node& node) const {
    engine::Rect box = node.getBoundingBox();
    for (const engine::Node* p = node.getParent(); p != nullptr && p != &m_owner; p = p->getParent()) {
        box = p->getNodeToParentTransform().apply(box);
    }
    return box;
}

bool KeyboardFocus::isReachable(const engine::Node& node) const {
    if (!node.isRunning()) {
        return false;
    }
    for (const engine::Node* n = &node; n != nullptr && n != &m_owner; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    // Some screens hide an item by scaling it to nothing.
    const engine::Rect box = boxInOwner(node);
    return box.size.width > 0.0f && box.size.height > 0.0f;
}

std::vector<std::vector<engine::Node*>> KeyboardFocus::rows() const {
    struct Item {
        engine::Node* node;
        engine::Rect box;
    };
    std::vector<Item> items;
    for (const Entry& e : m_entries) {
        engine::Node* n = e.find ? e.find() : nullptr;
        if (n != nullptr && isReachable(*n) &&
            std::none_of(items.begin(), items.end(), [n](const Item& i) { return i.node == n; })) {
            items.push_back({n, boxInOwner(*n)});
        }
    }
    // Rows from the top (y grows upwards), left to right within a row. A thing
    // is in a row when its centre lies within the height of the row's first
    // thing, or its own height covers that thing's centre.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return centreOf(a.box).y > centreOf(b.box).y; });
    std::vector<std::vector<engine::Node*>> result;
    std::size_t rowStart = 0;
    while (rowStart < items.size()) {
        const engine::Rect head = items[rowStart].box;
        const float headY = centreOf(head).y;
        std::size_t rowEnd = rowStart + 1;
        for (; rowEnd < items.size(); ++rowEnd) {
            const engine::Rect b = items[rowEnd].box;
            const float y = centreOf(b).y;
            const bool inRow =
                (y >= head.getMinY() && y <= head.getMaxY()) || (headY >= b.getMinY() && headY <= b.getMaxY());
            if (!inRow) {
                break;
            }
        }
        std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         items.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                         [](const Item& a, const Item& b) { return centreOf(a.box).x < centreOf(b.box).x; });
        std::vector<engine::Node*>& row = result.emplace_back();
        for (std::size_t i = rowStart; i < rowEnd; ++i) {
            row.push_back(items[i].node);
        }
        rowStart = rowEnd;
    }
    return result;
}

std::vector<engine::Node*> KeyboardFocus::reachable() const {
    std::vector<engine::Node*> order;
    for (const auto& row : rows()) {
        order.insert(order.end(), row.begin(), row.end());
    }
    return order;
}

const KeyboardFocus::Entry* KeyboardFocus::entryOf(const engine::Node* node) const {
    for (const Entry& e : m_entries) {
        if (e.find && e.find() == node) {
            return &e;
        }
    }
    return nullptr;
}

engine::Node* KeyboardFocus::getFocused() const {
    return m_shown ? m_focused : nullptr;
}

bool KeyboardFocus::onKeyReleased(engine::KeyCode key, bool enabled) {
    using engine::KeyCode;
    const bool navigation = key == KeyCode::Tab || key == KeyCode::Left || key == KeyCode::Right ||
                            key == KeyCode::Up || key == KeyCode::Down;
    const bool action = key == KeyCode::Enter || key == KeyCode::Space;
    if (!enabled || (!navigation && !action)) {
        return false;
    }
    m_context.setKeyboardInUse(true);
    if (action && m_pressHeld) {
        // The held finger is lifted where it went down.
        m_pressHeld = false;
        touch(engine::TouchPhase::Ended, m_pressPoint, false);
        return true;
    }
    if (!m_shown || getFocused() == nullptr || !isReachable(*m_focused)) {
        show();
        return true;
    }
    if (navigation) {
        move(key);
    } else {
        act();
    }
    drawRing();
    return true;
}

bool KeyboardFocus::onKeyPressed(engine::KeyCode key, bool enabled) {
    if (!enabled || (key != engine::KeyCode::Enter && key != engine::KeyCode::Space) || m_pressHeld || m_holding ||
        getFocused() == nullptr || !isReachable(*m_focused)) {
        return false;
    }
    const Entry* entry = entryOf(m_focused);
    if (entry == nullptr || entry->action != FocusAction::Hold) {
        return false;
    }
    m_pressHeld = true;
    m_pressPoint = centreOf(boxInOwner(*m_focused));
    touch(engine::TouchPhase::Began, m_pressPoint, true);
    return true;
}

void KeyboardFocus::onRealTouch() {
    m_context.setKeyboardInUse(false);
    m_shown = false;
    m_holding = false;
    m_pressHeld = false;
    if (m_ring != nullptr) {
        m_ring->setVisible(false);
    }
}

void KeyboardFocus::show() {
    const std::vector<engine::Node*> order = reachable();
    if (order.empty()) {
        return;
    }
    if (std::find(order.begin(), order.end(), m_focused) == order.end()) {
        engine::Node* first = m_first && m_focused == nullptr ? m_first() : nullptr;
        m_focused = first != nullptr && std::find(order.begin(), order.end(), first) != order.end()
                        ? first
                        : successorIn(order);
    }
    m_shown = true;
    if (m_ring == nullptr) {
        auto ring = std::make_unique<engine::LineNode>();
        ring->setName("focusRing");
        m_ring = m_owner.addChild(std::move(ring), kRingZ);
        refresh();
    }
    m_ring->setVisible(true);
    drawRing();
}

void KeyboardFocus::move(engine::KeyCode key) {
    const std::vector<std::vector<engine::Node*>> grid = rows();
    const std::vector<engine::Node*> order = reachable();
    if (order.empty()) {
        return;
    }
    auto it = std::find(order.begin(), order.end(), m_focused);
    const std::size_t at = it == order.end() ? 0 : static_cast<std::size_t>(it - order.begin());
    const std::size_t n = order.size();
    std::size_t next = at;
    if (key == engine::KeyCode::Tab || key == engine::KeyCode::Right) {
        next = (at + 1) % n;
    } else if (key == engine::KeyCode::Left) {
        next = (at + n - 1) % n;
    } else {
        // The thing of the row above or below (round the ends) nearest across.
        std::size_t row = 0;
        std::size_t first = 0;
        while (first + grid[row].size() <= at) {
            first += grid[row].size();
            ++row;
        }
        const std::size_t rowCount = grid.size();
        const std::size_t target =
            key == engine::KeyCode::Down ? (row + 1) % rowCount : (row + rowCount - 1) % rowCount;
        const float x = centreOf(boxInOwner(*order[at])).x;
        engine::Node* best = grid[target].front();
        for (engine::Node* candidate : grid[target]) {
            if (std::fabs(centreOf(boxInOwner(*candidate)).x - x) < std::fabs(centreOf(boxInOwner(*best)).x - x)) {
                best = candidate;
            }
        }
        next = static_cast<std::size_t>(std::find(order.begin(), order.end(), best) - order.begin());
    }
    m_focused = order[next];
}

engine::Node* KeyboardFocus::successorIn(const std::vector<engine::Node*>& order) const {
    // The first thing after the lost one, in the order the ring last saw, that is still there.
    auto lost = std::find(m_lastOrder.begin(), m_lastOrder.end(), m_focused);
    if (lost != m_lastOrder.end()) {
        const std::size_t at = static_cast<std::size_t>(lost - m_lastOrder.begin());
        for (std::size_t step = 1; step < m_lastOrder.size(); ++step) {
            const engine::Node* candidate = m_lastOrder[(at + step) % m_lastOrder.size()];
            auto it = std::find(order.begin(), order.end(), candidate);
            if (it != order.end()) {
                return *it;
            }
        }
    }
    return order.front();
}

void KeyboardFocus::act() {
    const Entry* entry = entryOf(m_focused);
    const engine::Vec2 at = centreOf(boxInOwner(*m_focused));
    if (m_holding) {
        // The held finger is dragged onto this thing and lifted there.
        m_holding = false;
        touch(engine::TouchPhase::Moved, at, true);
        touch(engine::TouchPhase::Ended, at, false);
        return;
    }
    touch(engine::TouchPhase::Began, at, true);
    if (entry != nullptr && entry->action == FocusAction::Join) {
        m_holding = true;
        m_holdPoint = at;
        return;
    }
    touch(engine::TouchPhase::Ended, at, false);
}

void KeyboardFocus::touch(engine::TouchPhase phase, engine::Vec2 ownerPoint, bool now) {
    const engine::Vec2 world = m_owner.getNodeToWorldTransform().apply(ownerPoint);
    if (now) {
        const engine::Touch t{kKeyboardTouchId, world};
        m_sink(phase, engine::TouchBatch{&t});
        return;
    }
    // Like a finger's lift, it comes with the next frame's input, and not at all
    // if input is off by then.
    m_context.events().queueTouches(phase, {engine::Touch{kKeyboardTouchId, world}});
}

void KeyboardFocus::refresh() {
    drawRing();
    // The focused thing may hide or move between key presses; the ring follows
    // every frame and moves on when its thing has gone.
    m_ring->scheduleOnce([this] { refresh(); }, engine::Ticks{1});
}

void KeyboardFocus::drawRing() {
    if (m_ring == nullptr) {
        return;
    }
    m_ring->clear();
    if (!m_shown) {
        return;
    }
    std::vector<engine::Node*> order = reachable();
    if (order.empty()) {
        m_ring->setVisible(false);
        return;
    }
    if (std::find(order.begin(), order.end(), m_focused) == order.end()) {
        m_focused = successorIn(order);
    }
    m_lastOrder = std::move(order);
    m_ring->setVisible(true);
    const engine::Rect b = boxInOwner(*m_focused);
    // Kept whole inside the window: a thing at the edge gets its ring just inside it.
    const engine::Size visible = m_context.director().getVisibleSize();
    const float x0 = std::max(b.getMinX() - kRingGap, kOuterRadius + kEdgeGap);
    const float y0 = std::max(b.getMinY() - kRingGap, kOuterRadius + kEdgeGap);
    const float x1 = std::min(b.getMaxX() + kRingGap, visible.width - kOuterRadius - kEdgeGap);
    const float y1 = std::min(b.getMaxY() + kRingGap, visible.height - kOuterRadius - kEdgeGap);
    const engine::Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (const auto& [radius, colour] :
         {std::pair{kOuterRadius, kOuterColour}, std::pair{kInnerRadius, kInnerColour}}) {
        for (int i = 0; i < 4; ++i) {
            m_ring->drawSegment(corners[i], corners[(i + 1) % 4], radius, colour);
        }
        // A held line shows where the next press would take it.
        if (m_holding) {
            m_ring->drawSegment(m_holdPoint, centreOf(b), radius / 2.0f, colour);
        }
    }
}
