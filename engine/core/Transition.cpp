/*
 * Runs a slide between two scenes by owning both as children, the incoming one at the higher
 * z-order. Each advance adds to the elapsed time and places the incoming scene by the share of
 * time left. The release methods hand the scenes back; releaseIncoming clears the pointer that
 * advance uses, so advance must not follow it.
 */
#include "engine/core/Transition.h"

namespace engine {

TransitionScene::TransitionScene(NodeHost& host, std::unique_ptr<Scene> incoming, std::unique_ptr<Scene> outgoing,
                                 TransitionStyle style, Ticks duration, float width)
    : Scene(host), m_duration(duration), m_startX(style == TransitionStyle::SlideIn ? width : -width) {
    if (outgoing) {
        m_outgoing = addChild(std::move(outgoing), 0);
    }
    m_incoming = addChild(std::move(incoming), 1);
    m_incoming->setPosition({m_startX, 0.0f});
}

void TransitionScene::advance(Ticks dt) {
    // The clamp stops the scene from sliding past its place. With a start of 800 and 250 of 1000
    // ticks gone, x is 600.
    m_elapsed = std::min(m_duration, m_elapsed + dt);
    const double left = m_duration > 0 ? 1.0 - static_cast<double>(m_elapsed) / static_cast<double>(m_duration) : 0.0;
    m_incoming->setPosition({static_cast<float>(m_startX * left), 0.0f});
}

std::unique_ptr<Scene> TransitionScene::releaseIncoming() {
    std::unique_ptr<Node> n = releaseChild(m_incoming);
    m_incoming = nullptr;
    auto* s = static_cast<Scene*>(n.release());
    // Resets the offset even when the slide is cut short.
    s->setPosition({0.0f, 0.0f});
    return std::unique_ptr<Scene>(s);
}

std::unique_ptr<Scene> TransitionScene::releaseOutgoing() {
    if (m_outgoing == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Node> n = releaseChild(m_outgoing);
    m_outgoing = nullptr;
    return std::unique_ptr<Scene>(static_cast<Scene*>(n.release()));
}

}  // namespace engine
