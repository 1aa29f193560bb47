#pragma once
// The scene that slides a new scene in over the old one.

#include <memory>

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

/// Where the incoming scene enters from.
enum class TransitionStyle {
    SlideIn,    ///< from the right
    SlideBack,  ///< from the left
};

/// Holds the outgoing scene in place and moves the incoming one over it, from
/// one side of the window to its place, in a fixed time. Both run meanwhile.
class TransitionScene final : public Scene {
public:
    TransitionScene(NodeHost& host, std::unique_ptr<Scene> incoming, std::unique_ptr<Scene> outgoing,
                    TransitionStyle style, Ticks duration, float width);
    [[nodiscard]] std::string_view getTypeName() const override { return "Transition"; }

    /// Moves the incoming scene on by `dt`.
    void advance(Ticks dt);
    /// Whether the incoming scene has reached its place.
    [[nodiscard]] bool isFinished() const { return m_elapsed >= m_duration; }
    /// The incoming scene.
    [[nodiscard]] Scene* getIncoming() const { return m_incoming; }
    /// Hands the incoming scene over, at its place, still running.
    [[nodiscard]] std::unique_ptr<Scene> releaseIncoming();
    /// Hands the outgoing scene over, still running.
    [[nodiscard]] std::unique_ptr<Scene> releaseOutgoing();

private:
    Scene* m_incoming = nullptr;
    Scene* m_outgoing = nullptr;
    Ticks m_duration;
    Ticks m_elapsed = 0;
    float m_startX;
};

}  // namespace engine
