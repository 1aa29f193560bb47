#pragma once
// Game time as whole ticks, so that frame sums never drift: a tick is 1/60000 s,
// which makes a 1/60 s frame exactly 1000 ticks and every millisecond 60 ticks.

#include <cmath>
#include <cstdint>

namespace engine {

/// A duration or instant of game time, in ticks of 1/60000 s.
using Ticks = std::int64_t;

/// Ticks in one second.
inline constexpr Ticks kTicksPerSecond = 60000;

/// Seconds to ticks, rounded to the nearest tick.
[[nodiscard]] inline Ticks secondsToTicks(double seconds) {
    return static_cast<Ticks>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

/// Ticks to seconds.
[[nodiscard]] inline double ticksToSeconds(Ticks t) {
    return static_cast<double>(t) / static_cast<double>(kTicksPerSecond);
}

}  // namespace engine
