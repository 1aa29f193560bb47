#pragma once
// A whole run of the game without a window: the headless backend, the engine,
// the trace and the script runner, wired up and launched.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/core/Engine.h"
#include "engine/core/HostApp.h"
#include "engine/core/TraceRecorder.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/headless/ScriptRunner.h"
#include "framework/Settings.h"

/// How a headless run starts.
struct SessionOptions {
    engine::Size surface{1024.0f, 768.0f};  ///< the drawing surface in pixels
    std::uint64_t seed = 1;
    std::string assetDir = "assets";
    std::ostream* trace = nullptr;    ///< where trace lines go as they happen (may be null)
    Settings settings;                ///< the run's settings; changes are kept for the run only
    engine::HostApp* host = nullptr;  ///< where host calls go (null: the stand-in)
    RecordLink record;                ///< the learning record the screens report to (none by default)
};

/// Owns everything of one headless run. Creating a session starts a new program
/// run: the phone-class values are back at zero, and the app's scene context is
/// made with the options' settings.
/// @code
/// HeadlessSession s({.surface = {960, 640}, .seed = 7});
/// s.launch();
/// s.runner().tap({468, 274});
/// @endcode
class HeadlessSession {
public:
    explicit HeadlessSession(const SessionOptions& options);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    /// Asks the app for its surface, sets the surface size and finishes the launch.
    bool launch();
    /// Launches and runs `commands`, giving the run's exit status. A launch that
    /// fails runs none of them: it says so on `errors` and gives 1.
    int launchAndRun(const std::vector<engine::headless::ScriptCommand>& commands, std::ostream& errors);

    [[nodiscard]] engine::Engine& getEngine() { return *m_engine; }
    [[nodiscard]] engine::headless::HeadlessPlatform& getPlatform() { return m_platform; }
    [[nodiscard]] engine::TraceRecorder& getTrace() { return *m_trace; }
    [[nodiscard]] engine::headless::ScriptRunner& runner() { return *m_runner; }
    [[nodiscard]] AppDelegate& getApp() { return m_app; }
    /// The run's scene context.
    [[nodiscard]] SceneContext& context() { return m_app.context(); }

    /// Writes the three program-wide phone-class values, name=value a line.
    static void writeGlobals(std::ostream& out);

private:
    engine::headless::HeadlessPlatform m_platform;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<engine::TraceRecorder> m_trace;
    std::unique_ptr<engine::HostLogLink> m_hostLog;
    AppDelegate m_app;
    std::unique_ptr<std::ostream> m_null;
    std::ostream* m_out;
    std::unique_ptr<engine::headless::ScriptRunner> m_runner;
    engine::Size m_surface;
};
