// Action timing on the fixed 1/60 s clock.

#include <gtest/gtest.h>

#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "framework/Feedback.h"

namespace {

// Lengths in this file convert at 60000 ticks to a second, so delay(0.8) is 48000 ticks, or 48
// calls of stepActions(kFrame).
constexpr engine::Ticks kFrame = 1000;  // 1/60 s

// Frames add up from step to step; they don't restart. Steps of 6 and 6 check the node after
// frames 6 and 12 of the same run.
struct Step {
    int frames;           // frames to run before checking
    float scale;          // expected scale after them
    std::size_t running;  // expected number of running actions
};

// Scale is compared with float tolerance, since it builds up over many steps, but the running
// count must match exactly. The total in done serves to name the failing frame in the message.
void runTimeline(engine::Node& n, const std::vector<Step>& steps) {
    int done = 0;
    for (const Step& s : steps) {
        for (int i = 0; i < s.frames; ++i) {
            n.stepActions(kFrame);
        }
        done += s.frames;
        EXPECT_FLOAT_EQ(n.getScaleX(), s.scale) << "after frame " << done;
        EXPECT_EQ(n.getNumberOfRunningActions(), s.running) << "after frame " << done;
    }
}

TEST(ActionTest, PressPulseShrinksReturnsAndStaysBusyForItsWholeLength) {
    // The last two steps pin the length to one frame: 24 frames of scaling plus 59 of waiting is
    // 83, still busy, and the 84th ends it.
    engine::Node button;
    button.runAction(pressPulse());
    // 0.2 s down to 0.9, 0.2 s back to 1.0, 1.0 s of waiting: 84 frames in all.
    runTimeline(button, {{6, 0.95f, 1}, {6, 0.9f, 1}, {6, 0.95f, 1}, {6, 1.0f, 1}, {59, 1.0f, 1}, {1, 1.0f, 0}});
}

TEST(ActionTest, OptionPulseReturnsToScaleMeanAfterFourTenths) {
    engine::Node option;
    option.setScale(0.5f);
    option.runAction(optionPulse(0.5f));
    // Growth takes 12 frames to 1.1 * 0.5 = 0.55. After 11 of the 12 frames back, one twelfth of
    // the 0.05 is left, which gives about 0.5042, and the last frame removes it.
    runTimeline(option, {{12, 0.55f, 1}, {11, 0.5f + 0.05f / 12.0f, 1}, {1, 0.5f, 0}});
}

TEST(ActionTest, OptionPulseTargetIsRoundedFromDouble) {
    engine::Node option;
    option.runAction(optionPulse(0.9f));
    for (int i = 0; i < 12; ++i) {
        option.stepActions(kFrame);
    }
    // EXPECT_EQ is deliberate: the product has to be formed in double and narrowed once.
    // Multiplying in float could differ in the last bit, which EXPECT_FLOAT_EQ would let through.
    EXPECT_EQ(option.getScaleX(), static_cast<float>(1.1 * static_cast<double>(0.9f)));
}

TEST(ActionTest, SequenceHandsLeftoverTimeToTheNextAction) {
    engine::Node n;
    // A 1.5-frame move then a move back: the second starts inside frame 2.
    n.runAction(engine::sequence(std::make_unique<engine::MoveTo>(1500, engine::Vec2{15, 0}),
                                 std::make_unique<engine::MoveTo>(1500, engine::Vec2{0, 0})));
    n.stepActions(kFrame);
    // One frame is 1000 of the move's 1500 ticks, so x is two thirds of 15.
    EXPECT_FLOAT_EQ(n.getPosition().x, 10.0f);
    n.stepActions(kFrame);
    EXPECT_FLOAT_EQ(n.getPosition().x, 10.0f);  // 15, then a third of the way back
    n.stepActions(kFrame);
    EXPECT_FLOAT_EQ(n.getPosition().x, 0.0f);
    EXPECT_EQ(n.getNumberOfRunningActions(), 0u);
}

TEST(ActionTest, FlashShowsAtOnceAndHidesAfterExactlyItsDelay) {
    engine::Node mark;
    mark.setVisible(false);
    // show() must use up no time, so the delay starts counting in the same step. If it cost a
    // frame, the mark would hide at frame 49.
    mark.runAction(engine::sequence(engine::show(), engine::delay(0.8), engine::hide()));
    mark.stepActions(kFrame);
    EXPECT_TRUE(mark.isVisible());
    for (int i = 1; i < 47; ++i) {
        mark.stepActions(kFrame);
    }
    EXPECT_TRUE(mark.isVisible()) << "still shown after 47 frames";
    mark.stepActions(kFrame);
    EXPECT_FALSE(mark.isVisible()) << "hidden at frame 48 = 0.8 s";
    EXPECT_EQ(mark.getNumberOfRunningActions(), 0u);
}

TEST(ActionTest, SeveralActionsRunTogetherOnOneNode) {
    engine::Node n;
    n.runAction(engine::scaleTo(0.1, 2.0f));
    n.runAction(engine::moveTo(0.2, {120, 0}));
    n.runAction(engine::delay(1.0));
    // Six frames finish the 0.1 s scale, bring the 0.2 s move halfway to 120, and leave the delay
    // waiting, hence two actions still running.
    EXPECT_EQ(n.getNumberOfRunningActions(), 3u);
    for (int i = 0; i < 6; ++i) {
        n.stepActions(kFrame);
    }
    EXPECT_FLOAT_EQ(n.getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(n.getPosition().x, 60.0f);
    EXPECT_EQ(n.getNumberOfRunningActions(), 2u);
}

TEST(ActionTest, ZeroDurationActionsFinishInTheirFirstStep) {
    engine::Node n;
    n.runAction(engine::scaleTo(0.0, 3.0f));
    // Three instant actions must all run in one step and in order: the final hide decides the
    // visibility.
    n.runAction(engine::sequence(engine::hide(), engine::show(), engine::hide()));
    n.stepActions(kFrame);
    EXPECT_FLOAT_EQ(n.getScaleX(), 3.0f);
    EXPECT_FALSE(n.isVisible());
    EXPECT_EQ(n.getNumberOfRunningActions(), 0u);
}

}  // namespace
