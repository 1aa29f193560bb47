#include "engine/core/Director.h"

#include <algorithm>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Observer.h"

namespace engine {
namespace {

// The soonest a running node under `n` needs a frame: 0 for a running action,
// else the time left on its nearest timer.
void findNextWork(const Node& n, std::optional<Ticks>& next) {
    if (!n.isRunning() || (next && *next == 0)) {
        return;
    }
    if (n.getNumberOfRunningActions() > 0) {
        next = 0;
        return;
    }
    if (const std::optional<Ticks> t = n.getTimeToNextTimer(); t && (!next || *t < *next)) {
        next = *t;
    }
    for (const auto& c : n.getChildren()) {
        findNextWork(*c, next);
    }
}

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

Director::Director(EventDispatcher& events, EngineObserver*& observer, Log& log)
    : m_events(events), m_observer(observer), m_log(log) {}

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

void Director::forgetNode(const Node& node) {
    m_events.removeListenersFor(&node);
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        return;
    }
    scene->adoptHost(*this);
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
    scene->adoptHost(*this);
    m_pending.push_back(Pending{std::move(scene), false, TransitionStyle::SlideIn, 0});
}

void Director::replaceScene(std::unique_ptr<Scene> scene, TransitionStyle style, double seconds) {
    if (!scene) {
        return;
    }
    scene->adoptHost(*this);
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

void Director::stepFrames(std::uint64_t count) {
    while (count > 0 && !m_ended && m_animating) {
        if (!getTimeToNextUpdate()) {
            // Nothing can happen in these frames: they only move the clock.
            m_time += static_cast<Ticks>(count) * m_frameTicks;
            m_frames += count;
            return;
        }
        stepFrame();
        --count;
    }
}

std::optional<Ticks> Director::getTimeToNextUpdate() const {
    if (m_endRequested || !m_pending.empty() || m_transition != nullptr || !m_retired.empty() || m_events.hasQueued()) {
        return m_frameTicks;
    }
    std::optional<Ticks> next;
    if (m_running) {
        findNextWork(*m_running, next);
    }
    if (!next) {
        return std::nullopt;
    }
    // A timer fires at the end of the first frame that reaches its delay.
    const Ticks frames = std::max<Ticks>(1, (*next + m_frameTicks - 1) / m_frameTicks);
    return frames * m_frameTicks;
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
        if (m_pending.empty()) {
            notifySceneChange();
        }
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
        notifySceneChange();
        return;
    }
    const float width = getVisibleSize().width;
    auto transition = std::make_unique<TransitionScene>(*this, std::move(next.scene), std::move(m_running), next.style,
                                                        next.duration, width);
    m_transition = transition.get();
    m_running = std::move(transition);
    m_events.setEnabled(false);
    // The incoming screen runs (its timers count) from the start of the transition.
    m_running->onEnter();
    announce(*m_transition->getIncoming());
    notifySceneChange();
}

void Director::notifySceneChange() {
    m_needsRedraw = true;
    if (m_sceneChangeHook) {
        m_sceneChangeHook();
    }
}

}  // namespace engine
