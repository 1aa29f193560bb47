#include "engine/core/Director.h"

#include "engine/core/Events.h"
#include "engine/core/Observer.h"

namespace engine {
namespace {

void collectRunning(Node* n, std::vector<Node*>& out) {
    if (!n->isRunning()) {
        return;
    }
    out.push_back(n);
    for (const auto& c : n->getChildren()) {
        collectRunning(c.get(), out);
    }
}

}  // namespace

Director::Director(EventDispatcher& events, EngineObserver*& observer) : m_events(events), m_observer(observer) {}

Director::~Director() {
    shutdown();
}

void Director::shutdown() {
    m_pending.clear();
    m_transition = nullptr;
    if (m_running) {
        m_running->onExit();
        m_running.reset();
    }
    m_retired.clear();
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        return;
    }
    if (m_running) {
        replaceScene(std::move(scene));
        return;
    }
    startScene(std::move(scene));
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        return;
    }
    m_pending.push_back(Pending{std::move(scene), false, TransitionStyle::SlideIn, 0});
}

void Director::replaceScene(std::unique_ptr<Scene> scene, TransitionStyle style, double seconds) {
    if (!scene) {
        return;
    }
    m_pending.push_back(Pending{std::move(scene), true, style, secondsToTicks(seconds)});
}

void Director::end() {
    m_endRequested = true;
}

void Director::setAnimationInterval(double seconds) {
    m_interval = seconds;
    const Ticks t = secondsToTicks(seconds);
    m_frameTicks = t > 0 ? t : 1;
}

Size Director::getWinSize() {
    const Size s = m_hasDesign ? m_designSize : m_frameSize;
    if (m_winSizeHook) {
        m_winSizeHook(s);
    }
    return s;
}

Size Director::getVisibleSize() const {
    return m_hasDesign ? m_designSize : m_frameSize;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy /*policy*/) {
    m_designSize = {width, height};
    m_hasDesign = true;
}

Scene* Director::getFrontScene() const {
    if (m_transition != nullptr) {
        return m_transition->getIncoming();
    }
    return m_running.get();
}

void Director::announce(const Scene& scene) {
    if (m_observer != nullptr) {
        m_observer->onSceneStarted(scene.getScreenName());
    }
}

void Director::startScene(std::unique_ptr<Scene> scene) {
    m_running = std::move(scene);
    m_running->onEnter();
    announce(*m_running);
}

void Director::stepFrame() {
    if (m_ended || !m_animating) {
        return;
    }
    // 1. Input, at the time the previous frame ended.
    m_events.deliverQueued(m_running.get());
    // 2. The clock.
    m_time += m_frameTicks;
    ++m_frames;
    // 3. Actions and timers; the transition moves on.
    advanceNodes(m_frameTicks);
    if (m_transition != nullptr) {
        m_transition->advance(m_frameTicks);
    }
    // 4. Scene change.
    applySceneChange();
    m_retired.clear();
    // 5. Drawing.
    if (m_drawer && m_running) {
        m_drawer(*m_running);
    }
    // 6. End.
    if (m_endRequested) {
        shutdown();
        m_ended = true;
        if (m_observer != nullptr) {
            m_observer->onEngineEnded();
        }
    }
}

void Director::advanceNodes(Ticks dt) {
    if (!m_running) {
        return;
    }
    std::vector<Node*> nodes;
    collectRunning(m_running.get(), nodes);
    // All actions before any timer: an action started by a timer callback first
    // moves at the next frame, like one started by any other callback.
    for (Node* n : nodes) {
        if (n->isRunning()) {
            n->stepActions(dt);
        }
    }
    for (Node* n : nodes) {
        if (n->isRunning()) {
            n->stepTimers(dt);
        }
    }
}

void Director::applySceneChange() {
    if (m_transition != nullptr && m_transition->isFinished()) {
        std::unique_ptr<Scene> outgoing = m_transition->releaseOutgoing();
        std::unique_ptr<Scene> incoming = m_transition->releaseIncoming();
        m_transition = nullptr;
        if (outgoing) {
            outgoing->onExit();
            outgoing.reset();
        }
        m_running->onExit();
        m_running = std::move(incoming);
        // Input comes back at the end of every transition, whatever it was before.
        m_events.setEnabled(true);
    }
    if (m_pending.empty() || m_transition != nullptr) {
        return;
    }
    // The last request of the frame wins; earlier ones never start.
    Pending next = std::move(m_pending.back());
    m_pending.clear();
    if (!next.transition) {
        if (m_running) {
            m_running->onExit();
            m_running.reset();
        }
        startScene(std::move(next.scene));
        return;
    }
    const float width = getVisibleSize().width;
    auto transition = std::make_unique<TransitionScene>(std::move(next.scene), std::move(m_running), next.style,
                                                        next.duration, width);
    m_transition = transition.get();
    m_running = std::move(transition);
    m_events.setEnabled(false);
    // The incoming screen runs (its timers count) from the start of the transition.
    m_running->onEnter();
    announce(*m_transition->getIncoming());
}

}  // namespace engine
