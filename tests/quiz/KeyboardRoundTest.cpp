// One quiz round by keyboard gives the trace of the same round by touch.

#include <gtest/gtest.h>

#include "engine/core/KeyCode.h"
#include "quiz/QuizScreen.h"
#include "quiz/SecodLevel.h"
#include "tests/quiz/QuizDriving.h"

namespace {

constexpr int kTab = static_cast<int>(engine::KeyCode::Tab);
constexpr int kEnter = static_cast<int>(engine::KeyCode::Enter);

// A bounding box gives a corner and a size, so half the size is added: origin 10 and width 40 give
// x 30.
engine::Vec2 boxCentre(const engine::Node* n) {
    const engine::Rect b = n->getBoundingBox();
    return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
}

// Presses Tab one frame at a time until the node has the focus, and returns the number of presses,
// 0 if it had it already. The touch round idles for that many frames. The limit of 40 ends the
// loop when the node is not in the Tab order; the check then fails but the test runs on.
int focusOn(GameDriver& game, const engine::Node* node) {
    auto* q = game.screen<QuizScreen>();
    int presses = 0;
    while (q->keyboardFocus().getFocused() != node && presses < 40) {
        game.key(kTab);
        game.frames(1);
        ++presses;
    }
    EXPECT_EQ(q->keyboardFocus().getFocused(), node) << "Tab never reached " << node->getName();
    return presses;
}

// What a child taps in a round of level 2: a speaker, then the right picture.
std::vector<const engine::Node*> targets(const SecodLevel& s) {
    // The answer slot counts from 1 and indexes both arrays directly, so it needs no shift.
    const auto slot = static_cast<std::size_t>(s.answerSlot);
    return {s.speakerIcon[slot], s.optionPicture[slot]};
}

// Plays the round by keyboard first, because its number of Tab presses is needed to pace the touch
// round, then compares the recorded lines from the mark on.
TEST(QuizKeyboardTest, ARoundByKeyboardGivesTheTraceOfTheSameRoundByTouch) {
    std::vector<std::string> keyLines;
    std::vector<int> presses;
    {
        GameDriver game;
        openLevel(game, 2);
        const std::size_t from = game.mark();
        for (const engine::Node* n : targets(*game.screen<SecodLevel>())) {
            presses.push_back(focusOn(game, n));
            game.key(kEnter);
            game.frames(2);
            // Long enough for the input pause after an answer to pass, so the next key is not
            // dropped.
            game.wait(1.6);
        }
        // The lines are copied because this game ends with the block, before the second one
        // starts.
        keyLines.assign(game.lines().begin() + static_cast<std::ptrdiff_t>(from), game.lines().end());
        EXPECT_EQ(game.screen<QuizScreen>()->rightCount, 1);
        EXPECT_EQ(game.screen<QuizScreen>()->questionNo, 2);
    }
    GameDriver game;
    openLevel(game, 2);
    const std::size_t from = game.mark();
    const std::vector<const engine::Node*> nodes = targets(*game.screen<SecodLevel>());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Idling one frame per Tab press keeps the two rounds in step, so the same input falls at
        // the same point of both.
        game.frames(presses[i]);
        const engine::Vec2 p = boxCentre(nodes[i]);
        game.tap(p.x, p.y);
        game.wait(1.6);
    }
    const std::vector<std::string> touchLines(game.lines().begin() + static_cast<std::ptrdiff_t>(from),
                                              game.lines().end());
    EXPECT_EQ(keyLines, touchLines);
    EXPECT_EQ(game.count("log corresct", from), 1);
    EXPECT_EQ(game.count("sound correct.mp3", from), 1);
}

// Compares the sizes and then looks up each wanted node, 2 + 4 * 2 = 10 of them, so an extra stop
// fails as well as a missing one. The order of the stops is not checked.
TEST(QuizKeyboardTest, EveryTouchableThingOfARoundCanBeReached) {
    GameDriver game;
    openLevel(game, 2);
    auto* s = game.screen<SecodLevel>();
    const std::vector<engine::Node*> order = s->keyboardFocus().reachable();
    std::vector<const engine::Node*> want{s->menuButton, s->promptPicture};
    for (std::size_t i = 1; i <= 4; ++i) {
        want.push_back(s->optionPicture[i]);
        want.push_back(s->speakerIcon[i]);
    }
    EXPECT_EQ(order.size(), want.size());
    for (const engine::Node* n : want) {
        EXPECT_NE(std::find(order.begin(), order.end(), n), order.end()) << n->getName();
    }
    // The hidden level button joins once the menu button shows it.
    focusOn(game, s->menuButton);
    game.key(kEnter);
    game.frames(2);
    // The list is fetched anew because the earlier copy was taken while the level button was
    // hidden.
    const std::vector<engine::Node*> after = s->keyboardFocus().reachable();
    EXPECT_NE(std::find(after.begin(), after.end(), s->levelButton), after.end());
}

}  // namespace
