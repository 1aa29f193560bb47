// The frame loop: timers, scene changes, transitions, ending, pausing.

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::TransitionStyle;

// A layer that notes, by frame number, what happens to it.
class Probe : public engine::Layer {
public:
    Probe(engine::Director& director, std::vector<std::string>* journal, std::string name)
        : Layer(director), m_director(director), m_journal(journal), m_name(std::move(name)) {}
    // Destruction is logged with the current frame number, so both the director and the journal
    // must still exist when a probe goes.
    ~Probe() override { note("destroyed"); }
    void note(const std::string& what) {
        m_journal->push_back(std::to_string(m_director.getFrameCount()) + " " + m_name + " " + what);
    }

private:
    engine::Director& m_director;
    std::vector<std::string>* m_journal;
    std::string m_name;
};

// The journal belongs to this class and the engine to the base, and C++ destroys derived members
// first. Left to themselves, the scenes would outlive the journal that their probes write to.
class DirectorTest : public EngineFixture {
protected:
    // The probes write to the journal as they go, so they go first.
    ~DirectorTest() override { m_engine->director().shutdown(); }
    // The scene owns the probe; the pointer handed out through out is borrowed and dangles once
    // the scene is destroyed. The caller still has to make the scene run.
    std::unique_ptr<engine::Scene> probeScene(const std::string& name, Probe** out = nullptr) {
        auto scene = std::make_unique<engine::Scene>(director());
        auto probe = std::make_unique<Probe>(director(), &m_journal, name);
        probe->init();
        Probe* raw = scene->addChild(std::move(probe));
        if (out != nullptr) {
            *out = raw;
        }
        return scene;
    }
    engine::Director& director() { return m_engine->director(); }
    std::vector<std::string> m_journal;
};

TEST_F(DirectorTest, HalfSecondTimerFiresExactlyAtFrameThirty) {
    Probe* p = nullptr;
    director().runWithScene(probeScene("main", &p));
    // A plain number is in seconds, so 0.5 means 30 frames; other tests pass engine::Ticks to
    // count in ticks, 1000 to a frame.
    p->scheduleOnce([p] { p->note("intro"); }, 0.5);
    frames(29);
    EXPECT_TRUE(m_journal.empty());
    frames(1);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"30 main intro"}));
    frames(60);
    EXPECT_EQ(m_journal.size(), 1u) << "a one-shot timer fires once";
}

TEST_F(DirectorTest, TimerAddedInsideACallbackFiresOnALaterFrame) {
    Probe* p = nullptr;
    director().runWithScene(probeScene("main", &p));
    p->scheduleOnce(
        [p] {
            p->note("first");
            // Zero ticks makes the timer due at once, yet it must wait for the next frame. If it
            // could fire in the same pass, a callback that keeps rescheduling itself would never
            // let the frame end.
            p->scheduleOnce([p] { p->note("second"); }, engine::Ticks{0});
        },
        engine::Ticks{1000});
    frames(2);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"1 main first", "2 main second"}));
}

TEST_F(DirectorTest, TimersOfABuiltSceneWaitUntilItRuns) {
    director().runWithScene(probeScene("main"));
    frames(10);
    Probe* next = nullptr;
    auto scene = probeScene("next", &next);
    // The 30 frames count from frame 21, when the scene takes over, and not from frame 10, when
    // the timer is set. It is therefore due in frame 51.
    next->scheduleOnce([next] { next->note("due"); }, 0.5);
    frames(10);  // built but not running: nothing counts
    director().replaceScene(std::move(scene));
    frames(1);  // takes over at the scene-change step of frame 21
    frames(29);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"21 main destroyed"}));
    frames(1);
    EXPECT_EQ(m_journal.back(), "51 next due");
}

TEST_F(DirectorTest, PlainReplaceDestroysTheOldSceneAndItsPendingTimer) {
    Probe* p = nullptr;
    director().runWithScene(probeScene("main", &p));
    p->scheduleOnce([p] { p->note("intro"); }, 0.5);
    frames(5);
    // The old scene's address is kept to show that replaceScene only files a request, which the
    // next frame carries out.
    engine::Scene* before = director().getRunningScene();
    director().replaceScene(probeScene("level"));
    EXPECT_EQ(director().getRunningScene(), before) << "nothing changes before the frame";
    frames(1);
    // Sixty more frames go well past frame 30, where the old timer was due, so its absence from
    // the journal proves that it went with its scene.
    frames(60);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"6 main destroyed"}));
}

TEST_F(DirectorTest, TransitionTurnsInputOffForItsLengthAndDestroysTheOldSceneAtItsEnd) {
    Probe* old = nullptr;
    director().runWithScene(probeScene("main", &old));
    old->scheduleOnce([old] { old->note("old timer"); }, engine::Ticks{10000});  // due in frame 10
    Probe* in = nullptr;
    auto scene = probeScene("level", &in);
    // This timer starts counting when the transition begins in frame 1, so 5 frames later it fires
    // in frame 6, while the screen is still sliding in.
    in->scheduleOnce([in] { in->note("new timer"); }, engine::Ticks{5000});
    director().replaceScene(std::move(scene), TransitionStyle::SlideIn, 0.3);
    frames(1);  // the transition starts at frame 1's scene change
    EXPECT_TRUE(director().isInTransition());
    EXPECT_FALSE(m_engine->events().isEnabled());
    EXPECT_FLOAT_EQ(in->getParent()->getPosition().x, 1024.0f) << "enters from the right";
    frames(9);
    // Ten frames have run, but the first one merely started the slide, so 9 of its 18 frames have
    // passed and the scene is at 512.
    EXPECT_FLOAT_EQ(in->getParent()->getPosition().x, 1024.0f * 9.0f / 18.0f);
    frames(8);
    EXPECT_TRUE(director().isInTransition());
    frames(1);  // 18 frames = 0.3 s after it started
    EXPECT_FALSE(director().isInTransition());
    EXPECT_TRUE(m_engine->events().isEnabled());
    // Compared exactly, not with float tolerance: the scene has to come to rest at 0 and not a
    // rounding error away from it.
    EXPECT_EQ(in->getParent()->getPosition().x, 0.0f);
    // The outgoing screen kept running until the end, the incoming one counted from the start.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"6 level new timer", "10 main old timer", "19 main destroyed"}));
}

TEST_F(DirectorTest, SlideBackEntersFromTheLeft) {
    director().runWithScene(probeScene("level"));
    Probe* in = nullptr;
    director().replaceScene(probeScene("main", &in), TransitionStyle::SlideBack, 0.3);
    frames(1);
    EXPECT_FLOAT_EQ(in->getParent()->getPosition().x, -1024.0f);
}

TEST_F(DirectorTest, TransitionEndSwitchesInputOnWhateverItWas) {
    director().runWithScene(probeScene("main"));
    director().replaceScene(probeScene("level"), TransitionStyle::SlideIn, 0.3);
    frames(5);
    // Input is already off during the slide; setting it off again stands for other code wanting it
    // to stay off. The end of the transition in frame 19 switches it on regardless.
    m_engine->events().setEnabled(false);
    frames(14);
    EXPECT_TRUE(m_engine->events().isEnabled());
}

TEST_F(DirectorTest, AReplaceRequestedDuringATransitionWaitsForItsEnd) {
    director().runWithScene(probeScene("main"));
    director().replaceScene(probeScene("level"), TransitionStyle::SlideIn, 0.3);
    frames(3);
    // Asked for in frame 3, this request is held until the slide ends in frame 19. In that one
    // frame main goes with the transition, and then level goes as third replaces it.
    director().replaceScene(probeScene("third"));
    frames(15);
    EXPECT_TRUE(director().isInTransition());
    frames(1);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(m_journal, (std::vector<std::string>{"19 main destroyed", "19 level destroyed"}));
    // Frame 19 is 19/60 s, which the trace prints as 0.317.
    EXPECT_EQ(m_trace->getLines().back(), "0.317 scene Layer");
}

TEST_F(DirectorTest, TheLastSceneRequestOfAFrameWins) {
    director().runWithScene(probeScene("main"));
    const struct {
        bool firstSlides;
        bool lastSlides;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    // The cases share one director, so each starts from the scene that the previous one left
    // running. All four mixes of plain and sliding requests are tried, since either kind must be
    // able to displace the other.
    for (const auto& c : cases) {
        auto request = [this](std::unique_ptr<engine::Scene> scene, bool slides) {
            if (slides) {
                director().replaceScene(std::move(scene), TransitionStyle::SlideIn, 0.3);
            } else {
                director().replaceScene(std::move(scene));
            }
        };
        m_journal.clear();
        request(probeScene("first"), c.firstSlides);
        auto last = probeScene("last");
        // The address is taken before the scene is moved into the request, because last is empty
        // afterwards.
        const engine::Scene* lastScene = last.get();
        request(std::move(last), c.lastSlides);
        // One frame starts a slide and 18 more complete it.
        frames(19);  // past any transition's end
        EXPECT_FALSE(director().isInTransition());
        EXPECT_EQ(director().getRunningScene(), lastScene) << "first slides " << c.firstSlides;
        ASSERT_FALSE(m_journal.empty());
        // Cutting at the first space drops the frame number, which differs from case to case. The
        // displaced scene must be the first to go, ahead of the one that was running.
        EXPECT_EQ(m_journal.front().substr(m_journal.front().find(' ')), " first destroyed")
            << "the earlier request never starts";
    }
}

TEST_F(DirectorTest, ANodeRemovedInItsOwnTimerStopsAtOnceAndIsDestroyedAtTheEndOfTheFrame) {
    Probe* screen = nullptr;
    director().runWithScene(probeScene("main", &screen));
    std::vector<Probe*> kids;
    for (const char* name : {"a", "b", "c"}) {
        auto kid = std::make_unique<Probe>(director(), &m_journal, name);
        kid->init();
        kids.push_back(screen->addChild(std::move(kid)));
    }
    Probe* b = kids[1];
    for (Probe* kid : kids) {
        kid->scheduleOnce([kid] { kid->note("fired"); }, engine::Ticks{1000});
    }
    // Although this timer is set after c's, the journal shows it firing before c's: due timers run
    // node by node, not in the order they were set.
    b->scheduleOnce(
        [screen, b] {
            b->note("leaves");
            // The callback being run belongs to b, so b has to stay alive until it returns; that
            // is why its destruction comes last in the journal.
            screen->removeChild(b);
        },
        engine::Ticks{1000});
    // Due in the same frame, after b has left: it never fires.
    b->scheduleOnce([b] { b->note("late"); }, engine::Ticks{1000});
    frames(1);
    EXPECT_EQ(m_journal,
              (std::vector<std::string>{"1 a fired", "1 b fired", "1 b leaves", "1 c fired", "1 b destroyed"}));
    EXPECT_EQ(screen->getChildren().size(), 2u);
    frames(5);
    EXPECT_EQ(m_journal.size(), 5u);
}

TEST_F(DirectorTest, EndTakesEffectAtTheEndOfTheFrame) {
    Probe* p = nullptr;
    director().runWithScene(probeScene("main", &p));
    p->scheduleOnce([p] { p->note("timer"); }, engine::Ticks{1000});
    // The request waits for the end of frame 1, so the timer due in that frame still fires before
    // the scene is destroyed.
    director().end();
    EXPECT_FALSE(director().hasEnded());
    frames(1);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(m_journal, (std::vector<std::string>{"1 main timer", "1 main destroyed"}));
    EXPECT_EQ(m_trace->getLines().back(), "0.017 end");
    // Once ended, further frame calls do nothing and the count stays at 1.
    frames(10);
    EXPECT_EQ(director().getFrameCount(), 1u);
}

TEST_F(DirectorTest, StoppedLoopRunsNoFramesUntilStartedAgain) {
    Probe* p = nullptr;
    director().runWithScene(probeScene("main", &p));
    p->scheduleOnce([p] { p->note("intro"); }, 0.5);
    frames(20);
    director().stopAnimation();
    // Calls made while stopped add neither frames nor timer time. The timer has 20 of its 30
    // frames behind it and needs just 10 more after the restart.
    frames(100);
    EXPECT_EQ(director().getFrameCount(), 20u);
    EXPECT_TRUE(m_journal.empty());
    director().startAnimation();
    frames(10);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"30 main intro"}));
}

TEST_F(DirectorTest, WindowSizeIsThePixelSizeUntilADesignSizeAndCallsTheHookEveryTime) {
    engine::EngineObserver* none = nullptr;
    engine::Director fresh(m_engine->events(), none, m_engine->log());
    std::vector<engine::Size> seen;
    // The hook notes each size it is given, so the final comparison proves one call for the frame
    // size and one for the design size, in that order.
    fresh.setWinSizeHook([&seen](engine::Size s) { seen.push_back(s); });
    fresh.setFrameSize({960, 640});
    EXPECT_EQ(fresh.getWinSize(), (engine::Size{960, 640}));
    fresh.setDesignResolutionSize(480, 320, engine::ResolutionPolicy::ExactFit);
    EXPECT_EQ(fresh.getWinSize(), (engine::Size{480, 320}));
    EXPECT_EQ(fresh.getVisibleSize(), (engine::Size{480, 320}));
    EXPECT_EQ(seen, (std::vector<engine::Size>{{960, 640}, {480, 320}}));
}

}  // namespace
