// What makes a frame worth drawing, and when the loop next has work to do.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/LineNode.h"
#include "engine/core/Sprite.h"
#include "tests/support/EngineFixture.h"

namespace {

// One frame in ticks at 60 frames a second, so expected times can be written as whole multiples of
// it: 0.25 s is 15 * kFrame.
constexpr engine::Ticks kFrame = engine::kTicksPerSecond / 60;

// Runs a scene with one layer holding a sprite, a label and a line node, then lowers the redraw
// flag, so that a raised flag in a test comes from what the test itself did.
class RedrawTest : public EngineFixture {
protected:
    RedrawTest() {
        // Both pictures are 40 by 30, so "new picture" changes the texture without changing the
        // sprite's size.
        writePng(m_dir / "a.png", 40, 30);
        writePng(m_dir / "b.png", 40, 30);
        std::filesystem::copy_file(std::string(TB_ASSETS_DIR) + "/arial.ttf", m_dir / "arial.ttf");
        auto scene = sceneWithLayer(&m_layer);
        m_sprite = m_layer->addChild(engine::Sprite::create(assets(), "a.png"));
        m_label = m_layer->addChild(engine::Label::create(assets(), "Q1", "arial.ttf", 40));
        m_line = m_layer->addChild(std::make_unique<engine::LineNode>());
        director().runWithScene(std::move(scene));
        // A flag left up by starting the scene would make a test's first EXPECT_FALSE fail.
        director().clearNeedsRedraw();
    }
    // Runs before the base fixture is torn down, so m_engine still exists when the director shuts
    // down.
    ~RedrawTest() override { director().shutdown(); }
    engine::Director& director() { return m_engine->director(); }

    // Borrowed pointers: the nodes belong to the scene handed to the director, so these are good
    // only while that scene lives.
    engine::Layer* m_layer = nullptr;
    engine::Sprite* m_sprite = nullptr;
    engine::Label* m_label = nullptr;
    engine::LineNode* m_line = nullptr;
};

TEST_F(RedrawTest, AStillScreenNeedsNoDrawingWhileItsTimersFireOnTime) {
    std::vector<std::uint64_t> fired;
    m_layer->scheduleOnce([&] { fired.push_back(director().getFrameCount()); }, 0.25);
    m_layer->scheduleOnce([&] { fired.push_back(director().getFrameCount()); }, 0.5);
    // The loop would sleep until the frame of the next timer, then until the one after.
    EXPECT_EQ(director().getTimeToNextUpdate(), 15 * kFrame);
    // The callbacks touch no node, so none of the 60 frames may raise the flag, not even 15 and
    // 30, when a timer fires.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        EXPECT_FALSE(director().needsRedraw()) << "frame " << director().getFrameCount();
        // i counts from 0, so this is after frame 15: the first timer is gone and the second, due
        // at frame 30, is 15 frames away.
        if (i == 14) {
            EXPECT_EQ(director().getTimeToNextUpdate(), 15 * kFrame);
        }
    }
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{15, 30}));
    EXPECT_EQ(director().getTimeToNextUpdate(), std::nullopt) << "nothing scheduled: sleep until input";
}

TEST_F(RedrawTest, EveryKindOfChangeOnScreenAsksForExactlyOneDrawing) {
    auto* hidden = m_layer->addChild(engine::Sprite::create(assets(), "a.png"));
    hidden->setVisible(false);
    auto* extra = m_layer->addChild(engine::Sprite::create(assets(), "a.png"));
    const struct {
        const char* what;
        std::function<void()> change;
        bool again = false;  // the change made twice is a second change
    } cases[] = {
        {"add a child", [&] { m_layer->addChild(engine::Sprite::create(assets(), "b.png")); }, true},
        {"remove a child", [&] { m_layer->removeChild(extra); }},
        {"move",
         [&] {
             m_sprite->setPosition({10, 20});
         }},
        {"scale", [&] { m_sprite->setScale(0.5f); }},
        {"scale x", [&] { m_sprite->setScaleX(2.0f); }},
        {"scale y", [&] { m_sprite->setScaleY(2.0f); }},
        {"show", [&] { hidden->setVisible(true); }},
        {"hide", [&] { m_sprite->setVisible(false); }},
        {"fade", [&] { m_label->setOpacity(128); }},
        {"re-colour",
         [&] {
             m_label->setColor({255, 0, 0});
         }},
        {"new anchor",
         [&] {
             m_sprite->setAnchorPoint({0, 0});
         }},
        {"new picture", [&] { m_sprite->setTexture("b.png"); }},
        {"new text", [&] { m_label->setText("Q2"); }},
        {"draw a segment",
         [&] {
             m_line->drawSegment({0, 0}, {10, 10}, 4, {1, 1, 1, 1});
         },
         true},
        {"clear the segments", [&] { m_line->clear(); }},
    };
    // The cases share one scene and run in order. "hide" leaves m_sprite invisible, yet the new
    // anchor and picture after it must still ask for a drawing, and "clear the segments" needs the
    // segments drawn just before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_TRUE(director().needsRedraw());
        director().clearNeedsRedraw();
        frames(1);
        EXPECT_FALSE(director().needsRedraw()) << "a change is drawn once";
        // Setting the same value again leaves the picture as it is.
        c.change();
        // Moving to {10, 20} twice is one change, while adding a second b.png sprite changes the
        // screen again.
        EXPECT_EQ(director().needsRedraw(), c.again);
        director().clearNeedsRedraw();
    }
}

TEST_F(RedrawTest, ChangesOffScreenWaitUntilTheirNodeJoinsTheScene) {
    auto loose = engine::Sprite::create(assets(), "a.png");
    loose->setPosition({5, 5});
    loose->setTexture("b.png");
    EXPECT_FALSE(director().needsRedraw());
    // Joining raises the flag on behalf of the earlier setters, which left it alone because the
    // sprite was in no scene.
    m_layer->addChild(std::move(loose));
    EXPECT_TRUE(director().needsRedraw());
}

TEST_F(RedrawTest, ActionsAndTransitionsDrawEveryFrameTheyMoveAndStopAfter) {
    // A move of 0.1 s changes six frames; a delay changes none but keeps the loop awake.
    m_sprite->runAction(engine::sequence(engine::moveTo(0.1, {100, 0}), engine::delay(0.1)));
    std::vector<bool> drawn;
    std::vector<std::optional<engine::Ticks>> next;
    for (int i = 0; i < 14; ++i) {
        // Read before the frame, while drawn is filled after it, so next[i] is what the loop would
        // wait before frame i + 1 of the action.
        next.push_back(director().getTimeToNextUpdate());
        frames(1);
        drawn.push_back(director().needsRedraw());
        director().clearNeedsRedraw();
    }
    // 0.1 s is 6 frames: six of moving, six of delay, then two with the action over.
    EXPECT_EQ(drawn, (std::vector<bool>{true, true, true, true, true, true, false, false, false, false, false, false,
                                        false, false}));
    EXPECT_EQ(next[0], kFrame);
    EXPECT_EQ(next[11], kFrame) << "the delay's last frame";
    EXPECT_EQ(next[12], std::nullopt);

    engine::Layer* incoming = nullptr;
    director().replaceScene(sceneWithLayer(&incoming), engine::TransitionStyle::SlideIn, 0.05);
    int redraws = 0;
    for (int i = 0; i < 10; ++i) {
        frames(1);
        redraws += director().needsRedraw() ? 1 : 0;
        director().clearNeedsRedraw();
    }
    // The frame it starts, two frames of sliding, and the frame it finishes in.
    EXPECT_EQ(redraws, 4);
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(RedrawTest, SteppingManyFramesAtOnceKeepsTimersOnTheirFrame) {
    std::vector<std::uint64_t> fired;
    m_layer->scheduleOnce([&] { fired.push_back(director().getFrameCount()); }, 2.0);
    // 2.0 s is frame 120, so the first 100 frames stop short and the next 500 run past it; the
    // callback must still see 120, not 600.
    director().stepFrames(100);
    EXPECT_TRUE(fired.empty());
    director().stepFrames(500);
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{120}));
    EXPECT_EQ(director().getFrameCount(), 600u);
    EXPECT_EQ(director().getTime(), 600 * kFrame);
    // Input queued meanwhile is delivered by the first of the frames, like stepping one by one.
    int touches = 0;
    m_engine->events().addTouchListener(m_layer, {.onBegan = [&](const engine::TouchBatch&) { ++touches; }});
    m_engine->events().queueTouches(engine::TouchPhase::Began, {{0, {1, 1}}});
    // The timer has already fired, so the queued touch alone brings the next update forward to one
    // frame.
    EXPECT_EQ(director().getTimeToNextUpdate(), kFrame);
    director().stepFrames(3);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(director().getFrameCount(), 603u);
}

}  // namespace
