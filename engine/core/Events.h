#pragma once
// Input as the screens see it: touch batches and key releases, delivered to
// listeners that belong to a node, behind one application-wide switch.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/KeyCode.h"

namespace engine {

class Node;

/// One finger.
class Touch {
public:
    Touch(int id, Vec2 location) : m_id(id), m_location(location) {}
    /// The finger's id.
    [[nodiscard]] int getId() const { return m_id; }
    /// Where the finger is, in layout units (world space).
    [[nodiscard]] Vec2 getLocation() const { return m_location; }

private:
    int m_id;
    Vec2 m_location;
};

/// The phase of a touch batch.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// The touches of one batch.
using TouchBatch = std::vector<const Touch*>;

/// Callbacks for all touches of a batch at once; any may be empty.
struct TouchListener {
    std::function<void(const TouchBatch&)> onBegan;
    std::function<void(const TouchBatch&)> onMoved;
    std::function<void(const TouchBatch&)> onEnded;
    std::function<void(const TouchBatch&)> onCancelled;
};

/// Callbacks for a key: released, and pressed (the first press of a held
/// key; its repeats are not reported).
struct KeyListener {
    std::function<void(KeyCode)> onReleased;
    std::function<void(KeyCode)> onPressed;
};

}  // namespace engine
