#pragma once
// Drives a headless run of the whole game from a test, on the fixed frame
// clock, and reads back its trace.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/HeadlessSession.h"
#include "engine/core/Layer.h"
#include "framework/Settings.h"

/// How a test's run starts.
struct DriverOptions {
    engine::Size surface{1024.0f, 768.0f};
    std::uint64_t seed = 7;
    std::vector<std::string> missingHostMethods;  ///< for the stand-in host
    engine::HostApp* host = nullptr;              ///< host calls go here instead of the stand-in
    bool launch = true;
    Settings settings;
    std::string assetDir;  ///< empty: $TB_ASSETS, else the source tree's assets
    RecordLink record;     ///< the learning record the screens report to (none by default)
};

/// A launched game plus helpers to move time, touch, press keys and look.
class GameDriver {
public:
    explicit GameDriver(const DriverOptions& options = {});

    /// Runs n frames.
    void frames(long n) { m_session->runner().frames(n); }
    /// Runs frames for `seconds` of game time.
    void wait(double seconds) { m_session->runner().waitSeconds(seconds); }
    /// Down, one frame, up, one frame: the whole tap has been delivered.
    void tap(float x, float y) {
        m_session->runner().tap({x, y});
        frames(1);
    }
    /// Queues one touch of a phase at a point.
    void touch(engine::TouchPhase phase, float x, float y) { m_session->runner().touch(phase, {x, y}); }
    /// Queues a key release.
    void key(int code) { m_session->runner().keyReleased(code); }
    /// Queues a key press: the key stays down until key() releases it.
    void keyDown(int code) { m_session->runner().keyPressed(code); }
    /// Queues the back key.
    void back() { key(6); }

    /// The screen in front (the incoming one during a transition), as T, or null.
    template <class T>
    [[nodiscard]] T* screen() const {
        return dynamic_cast<T*>(frontScreen());
    }
    /// The screen in front, whatever its class.
    [[nodiscard]] engine::Node* frontScreen() const;
    /// The type name of the screen in front.
    [[nodiscard]] std::string screenName() const;

    /// Game time in seconds.
    [[nodiscard]] double now() const;
    /// The trace lines so far, with their time stamps.
    [[nodiscard]] const std::vector<std::string>& lines() const { return m_session->getTrace().getLines(); }
    /// The trace lines from index `from` on, without their time stamps.
    [[nodiscard]] std::vector<std::string> events(std::size_t from = 0) const;
    /// The number of trace lines so far (a mark for events()).
    [[nodiscard]] std::size_t mark() const { return lines().size(); }
    /// How many trace events, from `from` on, equal `event` exactly.
    [[nodiscard]] int count(std::string_view event, std::size_t from = 0) const;
    /// The time stamp of the first event equal to `event`, or -1.
    [[nodiscard]] double timeOf(std::string_view event, std::size_t from = 0) const;
    /// Warnings so far.
    [[nodiscard]] const std::vector<std::string>& warnings() const { return m_session->getTrace().getWarnings(); }

    [[nodiscard]] HeadlessSession& session() { return *m_session; }
    [[nodiscard]] engine::Engine& engine() { return m_session->getEngine(); }
    /// The run's scene context: its settings, its navigation, its services.
    [[nodiscard]] SceneContext& context() { return m_session->context(); }

private:
    std::unique_ptr<HeadlessSession> m_session;
};
