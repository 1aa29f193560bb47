#pragma once
// Runs the scenes and the frame loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/core/NodeHost.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transition.h"

namespace engine {

class EngineObserver;
class EventDispatcher;
class Log;

/// How the design area is fitted to the window.
enum class ResolutionPolicy {
    ExactFit,  ///< stretched over the whole window, width and height independently
};

/// Owns the running scene and advances one frame at a time.
///
/// A frame, as stepFrame() runs it:
///  1. queued input is delivered (at the time the previous frame ended);
///  2. the clock moves on by one frame interval;
///  3. the actions, then the timers, of every running node advance by that interval;
///     the transition in progress moves on;
///  4. a requested scene change takes effect (a finished transition first);
///     nodes removed during the frame are destroyed;
///  5. the frame is drawn;
///  6. if the engine was asked to end, the running scene is destroyed and the loop stops.
///
/// The director is the host (NodeHost) of the scenes it runs: a scene is made
/// with it, and its nodes reach the redraw mark, the retirement of removed
/// nodes and the input listeners through it, never through a global. A scene
/// made without a host is given this one when it is run or replaces another.
/// @code
/// auto scene = std::make_unique<engine::Scene>(director);
/// scene->addChild(engine::Sprite::create(assets, "bg.png"));
/// director.runWithScene(std::move(scene));
/// director.stepFrame();
/// @endcode
class Director final : public NodeHost {
public:
    Director(EventDispatcher& events, EngineObserver*& observer, Log& log);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    /// Runs the first scene at once, without a transition.
    void runWithScene(std::unique_ptr<Scene> scene);
    /// Replaces the running scene at the scene-change step of this frame.
    void replaceScene(std::unique_ptr<Scene> scene);
    /// Replaces the running scene through a transition that starts at this frame's scene-change step.
    void replaceScene(std::unique_ptr<Scene> scene, TransitionStyle style, double seconds);
    /// Ends the engine at the end of the current frame.
    void end();
    /// Whether the engine has ended.
    [[nodiscard]] bool hasEnded() const { return m_ended; }

    /// Stops the frame loop (no frame runs until startAnimation).
    void stopAnimation() { m_animating = false; }
    /// Starts the frame loop again.
    void startAnimation() { m_animating = true; }
    /// Whether frames run.
    [[nodiscard]] bool isAnimating() const { return m_animating; }
    /// Sets the frame interval in seconds.
    void setAnimationInterval(double seconds);
    /// The frame interval in seconds, as set.
    [[nodiscard]] double getAnimationInterval() const { return m_interval; }
    /// The frame interval in ticks.
    [[nodiscard]] Ticks getFrameTicks() const { return m_frameTicks; }
    /// Turns the statistics display on or off.
    void setDisplayStats(bool on) { m_displayStats = on; }
    /// Whether the statistics display is on.
    [[nodiscard]] bool isDisplayStats() const { return m_displayStats; }

    /// Sets the drawing surface's size in pixels (the backend's job).
    void setFrameSize(Size pixels) { m_frameSize = pixels; }
    /// The drawing surface's size in pixels.
    [[nodiscard]] Size getFrameSize() const { return m_frameSize; }
    /// The window size in layout units: the surface's pixel size until a design
    /// size is set, the design size after. Calls the query hook every time.
    [[nodiscard]] Size getWinSize();
    /// The visible size in layout units (the whole design area under exact fit).
    [[nodiscard]] Size getVisibleSize() const override;
    /// Sets the design size and fit policy.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// Sets a function called with the answer of every window-size query.
    void setWinSizeHook(std::function<void(Size)> hook) { m_winSizeHook = std::move(hook); }

    /// The scene being shown: the transition scene while one runs.
    [[nodiscard]] Scene* getRunningScene() const { return m_running.get(); }
    /// The scene in front: the incoming scene of a transition, else the running scene.
    [[nodiscard]] Scene* getFrontScene() const;
    /// Whether a transition is in progress.
    [[nodiscard]] bool isInTransition() const { return m_transition != nullptr; }

    /// Runs one frame (see the class comment for its steps).
    void stepFrame();
    /// Runs `count` frames; once nothing is left to do (no input, action, timer,
    /// transition or scene change) the rest only move the clock, as stepping would.
    void stepFrames(std::uint64_t count);
    /// The game time until the end of the next frame that has work to do: one
    /// frame while input waits or an action, transition or scene change is in
    /// progress, else the frame in which the next timer falls due; none when
    /// nothing is scheduled (only input can change anything then).
    [[nodiscard]] std::optional<Ticks> getTimeToNextUpdate() const;

    /// Whether the picture on screen may have changed since the last drawing:
    /// a node of the running scene was added, removed, moved, scaled, shown,
    /// hidden, faded, re-coloured or given a new picture or text, or the scene changed.
    [[nodiscard]] bool needsRedraw() const { return m_needsRedraw; }
    /// Notes that the picture on screen has to be drawn again (also the backend's
    /// job when the window was uncovered or resized).
    void setNeedsRedraw() override { m_needsRedraw = true; }
    /// Notes that the current picture has been drawn.
    void clearNeedsRedraw() { m_needsRedraw = false; }
    /// Sets a function called after every scene change (a scene replaced, a
    /// transition started or finished), once the new scenes run.
    void setSceneChangeHook(std::function<void()> hook) { m_sceneChangeHook = std::move(hook); }
    /// Game time: the end of the last frame run.
    [[nodiscard]] Ticks getTime() const { return m_time; }
    /// Frames run so far.
    [[nodiscard]] std::uint64_t getFrameCount() const { return m_frames; }
    /// Sets the drawing step of a frame.
    void setDrawer(std::function<void(const Scene&)> drawer) { m_drawer = std::move(drawer); }
    /// Keeps a detached node until the frame's scene-change step.
    void retire(std::unique_ptr<Node> node) override { m_retired.push_back(std::move(node)); }
    /// Removes the input listeners of a node that goes.
    void forgetNode(const Node& node) override;
    /// The run's log.
    [[nodiscard]] Log& getLog() override { return m_log; }
    /// Destroys every scene now (the engine is going away).
    void shutdown();

private:
    struct Pending {
        std::unique_ptr<Scene> scene;
        bool transition = false;
        TransitionStyle style = TransitionStyle::SlideIn;
        Ticks duration = 0;
    };

    void advanceNodes(Ticks dt);
    void applySceneChange();
    void startScene(std::unique_ptr<Scene> scene);
    void announce(const Scene& scene);
    void notifySceneChange();

    EventDispatcher& m_events;
    EngineObserver*& m_observer;
    Log& m_log;
    std::unique_ptr<Scene> m_running;
    TransitionScene* m_transition = nullptr;
    std::vector<Pending> m_pending;
    std::vector<std::unique_ptr<Node>> m_retired;
    std::function<void(Size)> m_winSizeHook;
    std::function<void(const Scene&)> m_drawer;
    std::function<void()> m_sceneChangeHook;
    Size m_frameSize{1024.0f, 768.0f};
    Size m_designSize;
    double m_interval = 1.0 / 60.0;
    Ticks m_frameTicks = 1000;
    Ticks m_time = 0;
    std::uint64_t m_frames = 0;
    bool m_hasDesign = false;
    bool m_animating = true;
    bool m_displayStats = true;
    bool m_endRequested = false;
    bool m_ended = false;
    bool m_needsRedraw = true;
};

}  // namespace engine
