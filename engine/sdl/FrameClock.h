#pragma once
// Turns real time into whole frames for a fixed-step loop.

#include "engine/core/Time.h"

namespace engine::sdl {

/// Accumulates the real time that passed and hands it out as whole frame
/// intervals, so game time moves in exactly the steps the headless runner uses.
/// After a stall at most `maxCatchUp` frames are run and the rest is dropped:
/// the game slows down for a moment instead of jumping ahead. Time the loop
/// slept on purpose (noteSleep) is never dropped.
/// @code
/// engine::sdl::FrameClock clock(5);
/// for (int n = clock.addElapsed(realTicks, director.getFrameTicks()); n > 0; --n) director.stepFrame();
/// @endcode
class FrameClock {
public:
    /// A clock that catches up at most `maxCatchUp` frames at a time (at least 1).
    explicit FrameClock(int maxCatchUp = 5);

    /// Adds `elapsed` real time; returns the number of frames of `frameTicks` to run now.
    [[nodiscard]] int addElapsed(Ticks elapsed, Ticks frameTicks);
    /// The real time still to pass before the next frame is due.
    [[nodiscard]] Ticks getTimeToNextFrame(Ticks frameTicks) const;
    /// Forgets the time accumulated so far (after a pause of the frame loop).
    void reset() {
        m_pending = 0;
        m_asleep = false;
    }
    /// Notes that the loop now sleeps on purpose, skipping frames with nothing to
    /// do: the next addElapsed runs every frame of that time, however many.
    void noteSleep() { m_asleep = true; }

private:
    Ticks m_pending = 0;
    bool m_asleep = false;
    int m_maxCatchUp;
};

}  // namespace engine::sdl
