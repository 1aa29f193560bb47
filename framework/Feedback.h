#pragma once
// The two button pulses and the log lines of touches.

#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Events.h"
#include "engine/core/Geometry.h"

class SceneContext;

/// Press pulse: to 0.9 over 0.2 s, back to 1.0 over 0.2 s, then 1.0 s of wait.
[[nodiscard]] std::unique_ptr<engine::Action> pressPulse();
/// Option pulse: to 1.1 x scaleMean over 0.2 s, back to scaleMean over 0.2 s.
[[nodiscard]] std::unique_ptr<engine::Action> optionPulse(float scaleMean);
/// Plays a one-shot sound effect by file name (silent while the sound setting is off).
void playSound(SceneContext& context, const char* file);
/// Writes `format` (two "%2.0f") with the point's coordinates to the debug log.
void logTouchPoint(SceneContext& context, const char* format, engine::Vec2 point);

/// The touch-began line.
inline constexpr const char* kTouchBeganLine = "locationX:%2.0f locationY:%2.0f";
/// The touch-moved line.
inline constexpr const char* kTouchMovedLine = "locationX Moved:%2.0f locationY Moved:%2.0f";
/// The touch-ended line.
inline constexpr const char* kTouchEndedLine = "locationX END:%2.0f locationY END:%2.0f";
/// The back-key line.
inline constexpr const char* kBackKeyLine = "Quenby_back";
