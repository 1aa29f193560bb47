/*
 * Advances node actions by elapsed ticks and carries leftover time from one action to the next.
 * The public step captures starting values on its first call, then hands over to the subclass's
 * update, which returns the unused time and calls finish when complete. Timed actions turn elapsed
 * time into a fraction for apply, while a sequence steps its children in order on the same node.
 */
#include "engine/core/Action.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

Ticks Action::step(Node& target, Ticks dt) {
    if (m_done) {
        return dt;
    }
    // Starting values are read here rather than at construction, so a move later in a sequence
    // begins where the earlier one left the node.
    if (!m_started) {
        m_started = true;
        start(target);
    }
    return update(target, dt);
}

Ticks IntervalAction::update(Node& target, Ticks dt) {
    // With a duration of 100, 90 elapsed and a dt of 30, used is 10 and the caller gets 20 back.
    const Ticks used = std::min(dt, m_duration - m_elapsed);
    m_elapsed += used;
    // A zero duration ends here on its first step, which keeps the division below from being 0 /
    // 0.
    if (m_elapsed >= m_duration) {
        apply(target, 1.0);
        finish();
    } else {
        apply(target, static_cast<double>(m_elapsed) / static_cast<double>(m_duration));
    }
    return dt - used;
}

void ScaleTo::start(Node& target) {
    m_startX = target.getScaleX();
    m_startY = target.getScaleY();
}

void ScaleTo::apply(Node& target, double fraction) {
    if (fraction >= 1.0) {
        // The end value exactly, not start + (end - start) * 1 with its rounding.
        target.setScaleX(m_endX);
        target.setScaleY(m_endY);
        return;
    }
    target.setScaleX(static_cast<float>(m_startX + (m_endX - m_startX) * fraction));
    target.setScaleY(static_cast<float>(m_startY + (m_endY - m_startY) * fraction));
}

void MoveTo::start(Node& target) {
    m_start = target.getPosition();
}

void MoveTo::apply(Node& target, double fraction) {
    if (fraction >= 1.0) {
        target.setPosition(m_end);
        return;
    }
    target.setPosition({static_cast<float>(m_start.x + (m_end.x - m_start.x) * fraction),
                        static_cast<float>(m_start.y + (m_end.y - m_start.y) * fraction)});
}

Ticks SetVisible::update(Node& target, Ticks dt) {
    target.setVisible(m_visible);
    finish();
    // Takes no time, so the whole dt is left for the next action.
    return dt;
}

Ticks Sequence::getDuration() const {
    Ticks total = 0;
    for (const auto& a : m_actions) {
        total += a->getDuration();
    }
    return total;
}

// An empty sequence finishes at once and returns all of dt.
Ticks Sequence::update(Node& target, Ticks dt) {
    Ticks left = dt;
    while (m_current < m_actions.size()) {
        left = m_actions[m_current]->step(target, left);
        if (!m_actions[m_current]->isDone()) {
            return 0;
        }
        ++m_current;
        // An action that ends exactly at the frame's end still lets instant
        // actions after it run now; a timed one waits for the next frame.
        if (left == 0 && m_current < m_actions.size() && m_actions[m_current]->getDuration() > 0) {
            return 0;
        }
    }
    finish();
    return left;
}

std::unique_ptr<Action> scaleTo(double seconds, float scale) {
    return std::make_unique<ScaleTo>(secondsToTicks(seconds), scale);
}
std::unique_ptr<Action> moveTo(double seconds, Vec2 to) {
    return std::make_unique<MoveTo>(secondsToTicks(seconds), to);
}
std::unique_ptr<Action> delay(double seconds) {
    return std::make_unique<Delay>(secondsToTicks(seconds));
}
std::unique_ptr<Action> show() {
    return std::make_unique<SetVisible>(true);
}
std::unique_ptr<Action> hide() {
    return std::make_unique<SetVisible>(false);
}

}  // namespace engine
