// The input pause of an answer belongs to the quiz screen that started it: a
// screen that is left in the same frame as an answer never leaves the game deaf.

#include <gtest/gtest.h>

#include "tests/quiz/QuizDriving.h"

namespace {

// How the quiz is left, and in which order the two inputs of one frame come.
enum class Leave { BackKeyThenOption, LevelButtonThenOption, OptionThenBackKey, OptionThenLevelButton };

struct Case {
    int level;
    const char* screen;
    Leave leave;
    const char* endsOn;  // the screen in front once both inputs are handled
};

void PrintTo(const Case& c, std::ostream* os) {
    static const char* names[] = {"BackKeyThenOption", "LevelButtonThenOption", "OptionThenBackKey",
                                  "OptionThenLevelButton"};
    *os << c.screen << '/' << names[static_cast<int>(c.leave)];
}

class InputPauseTest : public ::testing::TestWithParam<Case> {};

TEST_P(InputPauseTest, AnAnswerInTheFrameThatLeavesTheQuizLeavesInputLive) {
    const Case& c = GetParam();
    GameDriver game;
    openLevel(game, c.level);
    auto* q = game.screen<QuizScreen>();
    ASSERT_NE(q, nullptr);
    ASSERT_EQ(game.screenName(), c.screen);
    const engine::Vec2 option = q->optionPicture[1]->getPosition();
    const engine::Vec2 menu = q->menuButton->getPosition();
    const engine::Vec2 level = q->levelButton->getPosition();
    const bool byButton = c.leave == Leave::LevelButtonThenOption || c.leave == Leave::OptionThenLevelButton;
    if (byButton) {
        game.tap(menu.x, menu.y);
        game.wait(0.5);
        ASSERT_TRUE(q->levelButton->isVisible());
    }
    const std::size_t before = game.mark();
    // Both inputs are queued for one frame, then that frame runs.
    auto leave = [&] {
        if (byButton) {
            game.touch(engine::TouchPhase::Began, level.x, level.y);
        } else {
            game.back();
        }
    };
    auto answer = [&] { game.touch(engine::TouchPhase::Began, option.x, option.y); };
    if (c.leave == Leave::BackKeyThenOption || c.leave == Leave::LevelButtonThenOption) {
        leave();
        answer();
    } else {
        answer();
        leave();
    }
    game.frames(1);
    game.touch(engine::TouchPhase::Ended, option.x, option.y);
    game.wait(3);
    EXPECT_EQ(game.screenName(), c.endsOn);
    EXPECT_EQ(game.count("log corresct", before) + game.count("log Wrong", before), 1) << "the answer was judged";
    EXPECT_TRUE(game.engine().events().isEnabled()) << "3 s later input is on again";
    // Liveness: the back key reaches the screen in front.
    game.back();
    game.frames(2);
    EXPECT_EQ(game.screenName(), std::string(c.endsOn) == "LevelScreen" ? "MainScreen" : "LevelScreen");
}

std::vector<Case> allCases() {
    const std::pair<int, const char*> levels[] = {
        {2, "SecodLevel"}, {3, "TPalyerLevel"}, {4, "FPlayLayer"}, {5, "FifthPlayer"}};
    std::vector<Case> cases;
    for (const auto& [number, screen] : levels) {
        cases.push_back({number, screen, Leave::BackKeyThenOption, "LevelScreen"});
        cases.push_back({number, screen, Leave::LevelButtonThenOption, "LevelScreen"});
        // The answer switches input off first: the second input of the frame is dropped.
        cases.push_back({number, screen, Leave::OptionThenBackKey, screen});
        cases.push_back({number, screen, Leave::OptionThenLevelButton, screen});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllQuizzes, InputPauseTest, ::testing::ValuesIn(allCases()));

}  // namespace
