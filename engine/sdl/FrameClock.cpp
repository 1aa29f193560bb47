/*
 * Adds real time to a pending balance, pays out whole frames and normally carries the remainder
 * over.
 */
#include "engine/sdl/FrameClock.h"

#include <algorithm>

namespace engine::sdl {

FrameClock::FrameClock(int maxCatchUp) : m_maxCatchUp(std::max(1, maxCatchUp)) {}

int FrameClock::addElapsed(Ticks elapsed, Ticks frameTicks) {
    if (frameTicks <= 0) {
        return 0;
    }
    // Time running backwards (a clock change) is no time at all.
    m_pending += std::max<Ticks>(0, elapsed);
    const Ticks due = m_pending / frameTicks;
    const bool asleep = m_asleep;
    m_asleep = false;
    // With 10-tick frames and a limit of 5, 73 pending ticks give 5 frames and carry nothing;
    // after noteSleep, 7 frames and 3 ticks.
    if (due > m_maxCatchUp && !asleep) {
        m_pending = 0;
        return m_maxCatchUp;
    }
    m_pending -= due * frameTicks;
    return static_cast<int>(due);
}

Ticks FrameClock::getTimeToNextFrame(Ticks frameTicks) const {
    return std::max<Ticks>(0, frameTicks - m_pending);
}

}  // namespace engine::sdl
