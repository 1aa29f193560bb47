#pragma once
// Timed changes of a node: scale to, move to, delay, show, hide and sequences
// of them. An action's step hands back the time it did not use, so the next
// action of a sequence starts within the same frame.

#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Time.h"

namespace engine {

class Node;

/// Something that changes a node over time.
/// @code
/// node.runAction(engine::sequence(engine::scaleTo(0.2, 0.9f), engine::scaleTo(0.2, 1.0f)));
/// @endcode
class Action {
public:
    virtual ~Action() = default;
    /// Advances by `dt`; returns the part of `dt` not used (the whole of it once done).
    Ticks step(Node& target, Ticks dt);
    /// Whether the action has finished.
    [[nodiscard]] bool isDone() const { return m_done; }
    /// The total duration.
    [[nodiscard]] virtual Ticks getDuration() const = 0;

protected:
    /// Called once, at the first step, to capture starting values.
    virtual void start(Node& /*target*/) {}
    /// Advances by `dt` after start; returns unused time and sets done via finish().
    virtual Ticks update(Node& target, Ticks dt) = 0;
    /// Marks the action as finished.
    void finish() { m_done = true; }

private:
    bool m_started = false;
    bool m_done = false;
};

/// An action with a duration whose effect depends on the fraction done (0..1).
class IntervalAction : public Action {
public:
    explicit IntervalAction(Ticks duration) : m_duration(duration < 0 ? 0 : duration) {}
    [[nodiscard]] Ticks getDuration() const override { return m_duration; }

protected:
    Ticks update(Node& target, Ticks dt) override;
    /// Applies the effect at `fraction` done.
    virtual void apply(Node& target, double fraction) = 0;

private:
    Ticks m_duration;
    Ticks m_elapsed = 0;
};

/// Scales a node to an absolute uniform scale.
class ScaleTo final : public IntervalAction {
public:
    ScaleTo(Ticks duration, float scale) : IntervalAction(duration), m_endX(scale), m_endY(scale) {}

protected:
    void start(Node& target) override;
    void apply(Node& target, double fraction) override;

private:
    float m_startX = 1.0f;
    float m_startY = 1.0f;
    float m_endX;
    float m_endY;
};

/// Moves a node to an absolute position.
class MoveTo final : public IntervalAction {
public:
    MoveTo(Ticks duration, Vec2 to) : IntervalAction(duration), m_end(to) {}

protected:
    void start(Node& target) override;
    void apply(Node& target, double fraction) override;

private:
    Vec2 m_start;
    Vec2 m_end;
};

/// Waits and changes nothing.
class Delay final : public IntervalAction {
public:
    explicit Delay(Ticks duration) : IntervalAction(duration) {}

protected:
    void apply(Node& /*target*/, double /*fraction*/) override {}
};

/// Shows or hides a node at once.
class SetVisible final : public Action {
public:
    explicit SetVisible(bool visible) : m_visible(visible) {}
    [[nodiscard]] Ticks getDuration() const override { return 0; }

protected:
    Ticks update(Node& target, Ticks dt) override;

private:
    bool m_visible;
};

/// Runs actions one after another.
class Sequence final : public Action {
public:
    explicit Sequence(std::vector<std::unique_ptr<Action>> actions) : m_actions(std::move(actions)) {}
    [[nodiscard]] Ticks getDuration() const override;

protected:
    Ticks update(Node& target, Ticks dt) override;

private:
    std::vector<std::unique_ptr<Action>> m_actions;
    std::size_t m_current = 0;
};

/// Scale to `scale` over `seconds`.
[[nodiscard]] std::unique_ptr<Action> scaleTo(double seconds, float scale);
/// Move to `to` over `seconds`.
[[nodiscard]] std::unique_ptr<Action> moveTo(double seconds, Vec2 to);
/// Wait `seconds`.
[[nodiscard]] std::unique_ptr<Action> delay(double seconds);
/// Show at once.
[[nodiscard]] std::unique_ptr<Action> show();
/// Hide at once.
[[nodiscard]] std::unique_ptr<Action> hide();

/// A sequence of the given actions.
template <class... A>
[[nodiscard]] std::unique_ptr<Action> sequence(std::unique_ptr<A>... actions) {
    std::vector<std::unique_ptr<Action>> list;
    (list.push_back(std::move(actions)), ...);
    return std::make_unique<Sequence>(std::move(list));
}

}  // namespace engine
