#pragma once
// What the engine reports to whoever watches a run: the headless recorder writes
// these as trace lines, tests inspect them.

#include <string_view>

namespace engine {

/// Receives the observable events of a run; every method defaults to doing nothing.
class EngineObserver {
public:
    virtual ~EngineObserver() = default;
    /// A debug log line written by the game.
    virtual void onDebugLog(std::string_view /*line*/) {}
    /// A warning of the engine (missing file, misuse); also written to standard error.
    virtual void onWarning(std::string_view /*line*/) {}
    /// A sound effect was asked to play.
    virtual void onSoundPlayed(std::string_view /*file*/) {}
    /// All sound effects were asked to stop.
    virtual void onSoundsStopped() {}
    /// A host method was called (`found`) or skipped because its lookup failed.
    virtual void onHostCall(std::string_view /*method*/, bool /*found*/) {}
    /// A scene started running; `screen` is the type name of its first child.
    virtual void onSceneStarted(std::string_view /*screen*/) {}
    /// The engine ended.
    virtual void onEngineEnded() {}
};

}  // namespace engine
