// A tap on the prompt says it: level 2's letter its name and sound, the
// speaker on the picture of levels 3 to 5 the picture's word. Like level 2's
// speakers: on release, once per second, never an answer, silent while input
// is paused, and placed clear of everything else that takes a tap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/KeyCode.h"
#include "quiz/QuizScreen.h"
#include "quiz/SecodLevel.h"
#include "tests/quiz/QuizDriving.h"

namespace {

using Events = std::vector<std::string>;

// One row per quiz level for the tests to loop over. The sound function takes the live screen
// instead of a fixed name, because what is asked differs from round to round and answerId must be
// read when the expectation is evaluated.
struct LevelCase {
    int level;
    const char* name;
    // The trace line the prompt of this round says.
    std::string (*sound)(const QuizScreen&);
};

// The lambdas capture nothing, so they convert to the plain function pointer in LevelCase. Level 3
// turns the answer's number into a letter: answerId 3 gives 'a' + 3 - 1 = 'c', so "sound c_1.mp3".
const LevelCase kLevels[] = {
    {2, "level 2", [](const QuizScreen& q) { return "sound alphabet" + std::to_string(q.answerId) + ".mp3"; }},
    {3, "level 3",
     [](const QuizScreen& q) { return std::string("sound ") + static_cast<char>('a' + q.answerId - 1) + "_1.mp3"; }},
    {4, "level 4", [](const QuizScreen& q) { return "sound Middle1_" + std::to_string(q.answerId) + ".mp3"; }},
    {5, "level 5", [](const QuizScreen& q) { return "sound Middle1_" + std::to_string(q.answerId) + ".mp3"; }},
};

// The cast gives both branches of the conditional one pointer type.
engine::Node* promptTarget(const QuizScreen& q, int level) {
    return level == 2 ? static_cast<engine::Node*>(q.promptPicture) : q.promptSpeaker;
}

Events soundsSince(const GameDriver& game, std::size_t mark) {
    Events out;
    for (const std::string& e : game.events(mark)) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test. Other trace lines are dropped, so callers compare sounds alone, in the
        // order they were traced.
        if (e.rfind("sound ", 0) == 0) {
            out.push_back(e);
        }
    }
    return out;
}

TEST(PromptSoundTest, APromptSaysItsRoundOnReleaseOncePerSecondAndIsNoAnswer) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(c.name);
        GameDriver game;
        openLevel(game, c.level);
        auto* q = game.screen<QuizScreen>();
        ASSERT_NE(q, nullptr);
        game.wait(1.0);
        engine::Node* target = promptTarget(*q, c.level);
        ASSERT_NE(target, nullptr);
        const engine::Vec2 at = target->getPosition();

        // One mark covers the touch down and the release, so the second expectation would also
        // fail if a sound came on both.
        std::size_t mark = game.mark();
        game.touch(engine::TouchPhase::Began, at.x, at.y);
        game.frames(1);
        EXPECT_EQ(soundsSince(game, mark), Events{}) << "nothing on touch down";
        game.touch(engine::TouchPhase::Ended, at.x, at.y);
        game.frames(1);
        EXPECT_EQ(soundsSince(game, mark), Events{c.sound(*q)});

        // The quiet tap at 0.5 s must not restart the second: if it did, the tap at 1.0 s would be
        // only 0.5 s into a new pause and stay silent. The mark is kept across both taps, so
        // exactly one sound is allowed in all.
        mark = game.mark();
        game.wait(0.5);
        game.tap(at.x, at.y);  // still busy
        EXPECT_EQ(soundsSince(game, mark), Events{});
        game.wait(0.5);
        game.tap(at.x, at.y);  // a second on: says it again
        EXPECT_EQ(soundsSince(game, mark), Events{c.sound(*q)});

        EXPECT_EQ(q->questionNo, 1) << "the prompt leaves the round alone";
        EXPECT_EQ(q->rightCount + q->wrongCount, 0);
        EXPECT_TRUE(game.engine().events().isEnabled());
    }
}

TEST(PromptSoundTest, TheKeyboardReachesThePromptAndEnterSaysIt) {
    constexpr int kTab = static_cast<int>(engine::KeyCode::Tab);
    constexpr int kEnter = static_cast<int>(engine::KeyCode::Enter);
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(c.name);
        GameDriver game;
        openLevel(game, c.level);
        auto* q = game.screen<QuizScreen>();
        ASSERT_NE(q, nullptr);
        game.wait(1.0);
        const engine::Node* target = promptTarget(*q, c.level);
        // The limit of 40 presses ends the loop when Tab never lands on the prompt, and the
        // assertion below then reports it instead of the test hanging. A frame runs after each
        // press before the focus is read again.
        for (int presses = 0; q->keyboardFocus().getFocused() != target && presses < 40; ++presses) {
            game.key(kTab);
            game.frames(1);
        }
        ASSERT_EQ(q->keyboardFocus().getFocused(), target) << "Tab never reached the prompt";
        const std::size_t mark = game.mark();
        game.key(kEnter);
        game.frames(2);
        EXPECT_EQ(soundsSince(game, mark), Events{c.sound(*q)});
        EXPECT_EQ(q->questionNo, 1);
        EXPECT_EQ(q->rightCount + q->wrongCount, 0);
    }
}

TEST(PromptSoundTest, NothingIsSaidDuringAnAnswersInputPause) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(c.name);
        GameDriver game;
        openLevel(game, c.level);
        auto* q = game.screen<QuizScreen>();
        game.wait(1.0);
        const engine::Vec2 at = promptTarget(*q, c.level)->getPosition();
        tapOption(game, q->answerSlot);
        // Without this the silence checked below would prove nothing. The mark comes after the
        // answer, which keeps sounds traced by the answering tap out of the comparison.
        ASSERT_FALSE(game.engine().events().isEnabled());
        const std::size_t mark = game.mark();
        game.wait(0.5);
        game.tap(at.x, at.y);
        EXPECT_EQ(soundsSince(game, mark), Events{});
    }
}

TEST(PromptSoundTest, TheSummaryKeepsThePromptSilent) {
    // Level 3 hides its items by making them invisible, so the speaker's box
    // is still where it was.
    GameDriver game;
    openLevel(game, 3);
    auto* q = game.screen<QuizScreen>();
    const engine::Vec2 at = q->promptSpeaker->getPosition();
    // The 1.6 s outlast the 1 s after which the next round is shown, so each tap meets a new
    // round.
    for (int round = 1; round <= 26; ++round) {
        tapOption(game, q->answerSlot);
        game.wait(1.6);
    }
    game.tap(20, 20);
    ASSERT_TRUE(q->summaryShown);
    EXPECT_FALSE(q->promptSpeaker->isVisible());
    const std::size_t mark = game.mark();
    game.wait(1.0);
    game.tap(at.x, at.y);
    EXPECT_EQ(soundsSince(game, mark), Events{});
}

TEST(PromptSoundTest, PromptTargetsStayClearOfEverythingElseThatTakesATap) {
    // Three shapes, 4:3, 3:2 and about 16:9, each in two sizes where the larger doubles the
    // smaller, so both the layout's proportions and its scaling are covered.
    const engine::Size surfaces[] = {{1024, 768}, {2048, 1536}, {1136, 640}, {568, 320}, {960, 640}, {480, 320}};
    for (const LevelCase& c : kLevels) {
        for (engine::Size surface : surfaces) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(static_cast<int>(surface.width)) + "x" +
                         std::to_string(static_cast<int>(surface.height)));
            GameDriver game({.surface = surface});
            openLevel(game, c.level);
            auto* q = game.screen<QuizScreen>();
            ASSERT_NE(q, nullptr);
            engine::Node* target = promptTarget(*q, c.level);
            const engine::Rect box = target->getBoundingBox();
            ASSERT_GT(box.size.width, 0.0f);
            if (c.level != 2) {
                const engine::Rect panel = q->promptPanel->getBoundingBox();
                // Two opposite corners inside the panel mean the whole upright box is inside.
                EXPECT_TRUE(panel.containsPoint(box.origin) && panel.containsPoint({box.getMaxX(), box.getMaxY()}))
                    << "the speaker sits on the prompt's panel";
            }
            std::vector<const engine::Node*> others = {q->menuButton, q->levelButton, q->scorePanel, q->titleSprite};
            for (std::size_t i = 1; i <= 4; ++i) {
                others.push_back(q->optionPicture[i]);
                others.push_back(q->optionPlate[i]);
                // The cast yields null on the other levels' screens, so they check 4 shared nodes
                // and 4 x 2 option nodes, 12 in all, and level 2 checks 16.
                if (auto* two = dynamic_cast<SecodLevel*>(q)) {
                    others.push_back(two->speakerIcon[i]);
                }
            }
            for (const engine::Node* n : others) {
                ASSERT_NE(n, nullptr);
                EXPECT_FALSE(box.intersectsRect(n->getBoundingBox())) << n->getName();
            }
        }
    }
}

}  // namespace
