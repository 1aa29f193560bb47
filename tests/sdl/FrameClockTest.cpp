#include <gtest/gtest.h>

#include "engine/sdl/FrameClock.h"

namespace {

using engine::Ticks;
using engine::sdl::FrameClock;

constexpr Ticks kFrame = 1000;  // 1/60 s

struct Step {
    Ticks elapsed;    // real time since the last call
    int frames;       // frames to run now
    Ticks untilNext;  // real time still to wait for the next one
};

void runTimeline(FrameClock& clock, const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "step " << i << ", elapsed " << steps[i].elapsed);
        EXPECT_EQ(clock.addElapsed(steps[i].elapsed, kFrame), steps[i].frames);
        EXPECT_EQ(clock.getTimeToNextFrame(kFrame), steps[i].untilNext);
    }
}

TEST(FrameClock, RunsOneFramePerIntervalAndKeepsTheRemainder) {
    FrameClock clock(5);
    runTimeline(clock, {
                           {0, 0, 1000},
                           {400, 0, 600},
                           {599, 0, 1},
                           {1, 1, 1000},    // exactly due
                           {1700, 1, 300},  // 0.7 frame carried over
                           {300, 1, 1000},
                           {2000, 2, 1000},  // two due at once
                           {999, 0, 1},
                       });
}

TEST(FrameClock, CatchesUpABoundedNumberOfFramesAfterAStall) {
    FrameClock clock(5);
    runTimeline(clock, {
                           {500, 0, 500},
                           {5000, 5, 500},    // 5.5 frames: five now, the half kept
                           {60000, 5, 1000},  // a second-long stall: five, the rest dropped
                           {1000, 1, 1000},   // and the pace is normal again
                       });
}

TEST(FrameClock, TimeAsleepOnPurposeIsNeverDropped) {
    FrameClock clock(5);
    clock.noteSleep();
    // Two seconds asleep are 120 frames, all of them run on waking.
    runTimeline(clock, {{120500, 120, 500}, {60000, 5, 1000}});
    // Only the next addition counts as asleep; reset forgets the note.
    clock.noteSleep();
    clock.reset();
    EXPECT_EQ(clock.addElapsed(60000, kFrame), 5);
}

TEST(FrameClock, TimeGoingBackwardsAndResetsAddNothing) {
    FrameClock clock(3);
    runTimeline(clock, {{800, 0, 200}, {-5000, 0, 200}, {200, 1, 1000}});
    EXPECT_EQ(clock.addElapsed(900, kFrame), 0);
    clock.reset();
    EXPECT_EQ(clock.getTimeToNextFrame(kFrame), kFrame);
    EXPECT_EQ(clock.addElapsed(900, kFrame), 0);
}

TEST(FrameClock, FollowsTheFrameIntervalItIsGiven) {
    FrameClock clock(5);
    EXPECT_EQ(clock.addElapsed(2000, 2000), 1);  // a 1/30 s interval
    EXPECT_EQ(clock.addElapsed(2000, 500), 4);
    EXPECT_EQ(clock.addElapsed(2000, 0), 0);  // no interval, no frames
}

}  // namespace
