#pragma once
// The headless runner's script language and its interpreter.
//
// One command a line, '#' starts a comment:
//   wait S | frame N | down X Y | move X Y | up X Y | cancel X Y | tap X Y
//   key CODE | back | background | foreground | dump | state | shot FILE | quit
// `shot` takes the rest of the line as its file name, spaces and all.

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Events.h"

namespace engine {
class Engine;
class Application;
}  // namespace engine

namespace engine::headless {

/// The longest `wait` one command may ask for, in seconds of game time.
inline constexpr double kMaxWaitSeconds = 3600.0;
/// The most frames one `frame` command may ask for (an hour at 60 frames a second).
inline constexpr long kMaxFrames = 216000;

/// One parsed script command.
struct ScriptCommand {
    enum class Kind { Wait, Frame, Touch, Tap, Key, Background, Foreground, Dump, State, Shot, Quit };
    Kind kind = Kind::Frame;
    int line = 0;
    double seconds = 0.0;
    long frames = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 point;
    int key = 0;
    bool keyPressed = false;  ///< `press`: the key goes down, rather than up
    std::string file;
};

/// A script error: the line and what is wrong.
struct ScriptError {
    int line = 0;
    std::string message;
};

/// Parses a whole script; the first error stops the parse.
[[nodiscard]] std::optional<ScriptError> parseScript(std::istream& in, std::vector<ScriptCommand>& out);

/// Runs parsed commands against a launched game.
/// @code
/// ScriptRunner runner(eng, app, std::cout);
/// runner.run(commands);
/// @endcode
class ScriptRunner {
public:
    /// Writes the extra lines of `state` (program-wide values).
    using StateExtra = std::function<void(std::ostream&)>;
    /// Writes the current frame to a PNG file; returns an error message or nothing.
    using ShotWriter = std::function<std::optional<std::string>(const std::string& file)>;

    ScriptRunner(Engine& engine, Application& app, std::ostream& out);

    /// Sets the extra lines of `state`.
    void setStateExtra(StateExtra extra) { m_stateExtra = std::move(extra); }
    /// Sets what `shot` does.
    void setShotWriter(ShotWriter writer) { m_shot = std::move(writer); }

    /// Runs the commands; returns the exit code (0, or 1 when a command failed).
    int run(const std::vector<ScriptCommand>& commands);
    /// Runs one command; returns false when the run must stop.
    bool runCommand(const ScriptCommand& command);

    /// Runs `n` frames, stopping early when the engine ends. In the background
    /// the frame loop stands still and this returns at once.
    void frames(long n);
    /// Runs frames for `seconds` of game time.
    void waitSeconds(double seconds);
    /// Queues a one-touch batch.
    void touch(TouchPhase phase, Vec2 point);
    /// Down, one frame, up.
    void tap(Vec2 point);
    /// Queues a key release.
    void keyReleased(int code);
    /// Queues a key press (the key stays down until its release).
    void keyPressed(int code);
    /// Writes the running screen's nodes.
    void dump(std::ostream& out) const;
    /// Writes the running screen's fields and the extra lines.
    void state(std::ostream& out) const;
    /// Delivers queued input by running one frame, if any is queued.
    void flushInput();

private:
    Engine& m_engine;
    Application& m_app;
    std::ostream& m_out;
    StateExtra m_stateExtra;
    ShotWriter m_shot;
};

}  // namespace engine::headless
