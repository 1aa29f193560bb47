// Levels 2 and 3 play alike: rounds, answers, the input pause, the summary
// and the replay. Each test runs on both.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/DeviceClass.h"
#include "quiz/LetterQuiz.h"
#include "quiz/SecodLevel.h"
#include "quiz/TPalyerLevel.h"
#include "tests/quiz/QuizDriving.h"

namespace {

using Events = std::vector<std::string>;

// What differs between the two levels for these tests. The picture patterns take the letter's
// number: for letter 5, level 3 prompts with alphabet1_5.png and offers Name1_5.png.
struct Level {
    int number;
    const char* screen;
    const char* prompt;  // prompt picture pattern
    const char* option;  // option picture pattern
    const char* banner;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of Level. Failure
// messages then show the screen's name instead of raw bytes.
void PrintTo(const Level& l, std::ostream* os) {
    *os << l.screen;
}

class LetterQuizTest : public ::testing::TestWithParam<Level> {
protected:
    // Starts a game and goes to the level under test. The check is an EXPECT because the fatal
    // ASSERT macros need a function that returns void.
    GameDriver open(const DriverOptions& options = {}) {
        GameDriver game(options);
        openLevel(game, GetParam().number);
        EXPECT_EQ(game.screenName(), GetParam().screen);
        return game;
    }
    // The pointer is borrowed from the running game. Fetch it again after a replay, which puts a
    // new screen in front.
    static LetterQuiz* quiz(GameDriver& game) { return game.screen<LetterQuiz>(); }
    // What the screen shows agrees with the state it judges by.
    static void expectRoundOnScreen(LetterQuiz* q) {
        // The expected names are built from the ids the quiz judges by, so a picture left over
        // from the round before fails here. Option slots run from 1 to 4.
        EXPECT_EQ(q->promptPicture->getTextureName(), engine::formatString(GetParam().prompt, q->answerId));
        for (std::size_t i = 1; i <= 4; ++i) {
            EXPECT_EQ(q->optionPicture[i]->getTextureName(), engine::formatString(GetParam().option, q->optionId[i]));
        }
        EXPECT_EQ(q->questionLabel->getText(), engine::formatString("Q%d", q->questionNo));
    }
};

TEST_P(LetterQuizTest, FirstRoundIsOnScreenAtOnce) {
    GameDriver game = open();
    LetterQuiz* q = quiz(game);
    EXPECT_EQ(q->questionNo, 1);
    EXPECT_EQ(q->rightLabel->getText(), "0");
    EXPECT_EQ(q->wrongLabel->getText(), "0");
    // The asked letter is the one in the answer slot, so a round cannot lack a right option.
    EXPECT_EQ(q->optionId[q->answerSlot], q->answerId);
    expectRoundOnScreen(q);
    EXPECT_EQ(game.count(std::string("sound level") + std::to_string(GetParam().number) + "_title.mp3"), 1);
}

// Plays all 26 rounds with the right option and collects the asked letters in a set, whose insert
// reports a repeat. 26 rounds without a repeat leave no letter out. The summary must then wait for
// a touch end that arrives while input is on.
TEST_P(LetterQuizTest, AFullGameAnsweredRightAsksEveryLetterOnceAndEndsOnTheSummary) {
    GameDriver game = open();
    LetterQuiz* q = quiz(game);
    std::set<int> asked;
    for (int round = 1; round <= 26; ++round) {
        ASSERT_EQ(q->questionNo, round);
        expectRoundOnScreen(q);
        EXPECT_TRUE(asked.insert(q->answerId).second) << "letter " << q->answerId << " asked twice";
        const std::size_t mark = game.mark();
        tapOption(game, q->answerSlot);
        EXPECT_EQ(game.events(mark), (Events{"sound click.mp3", "sound correct.mp3", "log corresct"}));
        // Input comes back 1.5 s after an answer, so 1.6 s lets the next tap through. With a
        // shorter wait the next round would go unanswered.
        game.wait(1.6);
    }
    EXPECT_EQ(asked.size(), 26u);
    // The last answer starts no round 27, so the label stays where it was.
    EXPECT_EQ(q->questionLabel->getText(), "Q26");
    EXPECT_EQ(q->rightCount, 26);
    EXPECT_EQ(q->wrongCount, 0);
    EXPECT_FALSE(q->summaryStarted) << "the answering taps' ends never arrive";

    game.tap(20, 20);  // anywhere: its end starts the summary
    EXPECT_TRUE(q->summaryShown);
    EXPECT_EQ(q->rightLabel->getText(), "26");
    EXPECT_TRUE(q->rightLabel->isVisible());
    EXPECT_EQ(q->summaryBanner->getTextureName(), GetParam().banner);
    EXPECT_EQ(q->scorePicture->getTextureName(), "score_26.png");
    EXPECT_EQ(game.count("sound a_2.mp3"), 1);
    game.tap(20, 20);
    game.wait(1.0);
    EXPECT_EQ(game.count("sound a_2.mp3"), 1) << "the summary is built once";
    EXPECT_TRUE(game.warnings().empty());
}

// The option is chosen by its letter, not by being outside the answer slot, since another slot may
// show the asked letter too and would be judged right.
TEST_P(LetterQuizTest, WrongAnswersCountAndPlayOnlyTheClick) {
    GameDriver game = open({.seed = 11});
    LetterQuiz* q = quiz(game);
    int wrong = 0;
    for (int round = 1; round <= 5; ++round) {
        const int slot = wrongLetterSlot(*q);
        // Slots count from 1, so 0 is no option to tap. Stopping here also keeps the mark lookup
        // below away from index 0.
        ASSERT_NE(slot, 0);
        const std::size_t mark = game.mark();
        tapOption(game, slot);
        ++wrong;
        EXPECT_EQ(game.events(mark), (Events{"sound click.mp3", "log Wrong"}));
        EXPECT_EQ(q->answerMark[static_cast<std::size_t>(slot)]->getTextureName(), "wrong_tick.png");
        EXPECT_EQ(q->wrongLabel->getText(), std::to_string(wrong));
        game.wait(1.6);
    }
    EXPECT_EQ(q->wrongCount, 5);
    EXPECT_EQ(q->rightCount, 0);
    EXPECT_EQ(q->rightLabel->getText(), "0");
    // A wrong answer moves the quiz on as a right one does: five answers lead to question 6.
    EXPECT_EQ(q->questionNo, 6);
}

// Follows one answer frame by frame: the tick goes at frame 48, the next round comes at frame 60
// and input returns at frame 90. Each moment is checked on the frame before and on the frame
// itself, so a shift of one frame fails.
TEST_P(LetterQuizTest, AnAnswerFlashesItsTickAndPausesInputThenTheNextRoundComes) {
    GameDriver game = open();
    LetterQuiz* q = quiz(game);
    const int slot = q->answerSlot;
    engine::Sprite* mark = q->answerMark[static_cast<std::size_t>(slot)];
    // Frame counts from the frame that delivers the tap: 60 frames are 1.0 s.
    tapOption(game, slot);  // 2 frames; the tap's up comes while input is off
    EXPECT_EQ(mark->getTextureName(), "right_tick.png");
    EXPECT_TRUE(mark->isVisible());
    EXPECT_FALSE(game.engine().events().isEnabled());
    const std::size_t mark0 = game.mark();
    // The count so far is 2 + 11 + 2 + 32 = 47 after the next four steps. The second tap takes two
    // frames and the back key none, so changing either means adjusting the 32.
    game.frames(11);
    tapOption(game, slot);  // within the pause: nothing
    game.back();            // the back key neither
    game.frames(32);
    EXPECT_TRUE(mark->isVisible()) << "47 frames";
    game.frames(1);
    EXPECT_FALSE(mark->isVisible()) << "hidden 0.8 s after the tap";
    EXPECT_EQ(q->questionNo, 2) << "counted at once";
    EXPECT_EQ(q->rightCount, 1);
    // The question number has already moved on, but this is still the old round's letter. The
    // check for a new letter below can rely on it because a letter is not asked twice.
    const int firstAnswer = q->answerId;
    game.frames(11);
    EXPECT_EQ(q->answerId, firstAnswer) << "59 frames: the old round";
    game.frames(1);
    EXPECT_NE(q->answerId, firstAnswer) << "the next round at 1.0 s";
    expectRoundOnScreen(q);
    game.frames(29);
    EXPECT_FALSE(game.engine().events().isEnabled());
    game.frames(1);
    EXPECT_TRUE(game.engine().events().isEnabled()) << "input back at 1.5 s";
    // Nothing was recorded since the answer, so the tap and the back key sent during the pause
    // were dropped and not kept for later.
    EXPECT_EQ(game.events(mark0), Events{});
    game.back();
    game.frames(1);
    EXPECT_EQ(game.screenName(), "LevelScreen");
}

// The end of an answering tap falls into the input pause and is lost, so a second tap supplies one
// that arrives. After 24 answers it does nothing; after the 25th, with question 26 on screen, it
// starts the summary.
TEST_P(LetterQuizTest, ATouchEndStartsTheSummaryOnlyAfterTheTwentyFifthAnswer) {
    GameDriver game = open();
    LetterQuiz* q = quiz(game);
    for (int answers = 1; answers <= 25; ++answers) {
        tapOption(game, q->answerSlot);
        game.wait(1.6);
        game.tap(20, 20);  // its end arrives
        ASSERT_EQ(q->summaryStarted, answers == 25) << "after answer " << answers;
    }
}

// Predicts each round by making the same draws on a copy of the game's random generator. The copy
// must be taken before r_show(), and the draws must come in the same order: the four options with
// their redraws, then the answer slot.
TEST_P(LetterQuizTest, AnOptionRepeatingAnEarlierOneIsDrawnOnceMore) {
    GameDriver game = open();
    LetterQuiz* q = quiz(game);
    int redraws = 0;
    for (int round = 1; round <= 40; ++round) {
        // With nothing asked the round keeps its first draw.
        q->askedFlag.fill(false);
        engine::Random model = game.engine().random();
        q->r_show();
        // Index 0 stays 0 and is part of the comparison with optionId, whose slots also start at
        // 1.
        std::array<int, 5> expected{};
        for (std::size_t i = 1; i <= 4; ++i) {
            expected[i] = model.nextInt(1, 26);
            // The search covers the slots before this one and is empty for slot 1. Draws of 7, 7,
            // 12 give option 1 the 7 and option 2 the 12. The second draw is kept even if it
            // repeats again, so a round may still show a letter twice.
            if (std::find(expected.begin() + 1, expected.begin() + static_cast<std::ptrdiff_t>(i), expected[i]) !=
                expected.begin() + static_cast<std::ptrdiff_t>(i)) {
                expected[i] = model.nextInt(1, 26);
                ++redraws;
            }
        }
        const int slot = model.nextInt(1, 4);
        ASSERT_EQ(q->optionId, expected) << "round " << round;
        ASSERT_EQ(q->answerSlot, slot) << "round " << round;
        EXPECT_EQ(q->answerId, expected[static_cast<std::size_t>(slot)]);
    }
    EXPECT_GT(redraws, 0) << "the seed must give repeats for this test to mean anything";
}

// The answer is judged when the finger goes down, and its pause is over after 1.6 s. The release
// therefore arrives, unlike that of a quick tap, and starts the summary without a further touch.
TEST_P(LetterQuizTest, AHeldPressOnTheLastRoundStartsTheSummaryAtItsRelease) {
    GameDriver game = open();
    LetterQuiz* q = quiz(game);
    for (int round = 1; round <= 25; ++round) {
        tapOption(game, q->answerSlot);
        game.wait(1.6);
    }
    ASSERT_EQ(q->questionNo, 26);
    const engine::Vec2 at = q->optionPicture[static_cast<std::size_t>(q->answerSlot)]->getPosition();
    game.touch(engine::TouchPhase::Began, at.x, at.y);
    game.wait(1.6);  // held past the pause
    EXPECT_FALSE(q->summaryStarted);
    EXPECT_EQ(q->questionNo, 26) << "no round after the cap";
    game.touch(engine::TouchPhase::Ended, at.x, at.y);
    game.frames(1);
    EXPECT_TRUE(q->summaryStarted);
    EXPECT_EQ(q->rightCount, 26);
}

// With all 26 rounds answered, an option tap is no longer an answer. It starts no input pause, so
// its own release gets through and opens the summary.
TEST_P(LetterQuizTest, AfterTheLastAnswerAnOptionTapCountsNothingAndItsReleaseStartsTheSummary) {
    GameDriver game = open();
    LetterQuiz* q = quiz(game);
    for (int round = 1; round <= 26; ++round) {
        tapOption(game, q->answerSlot);
        game.wait(1.6);
    }
    ASSERT_EQ(q->rightCount, 26);
    ASSERT_FALSE(q->summaryStarted);
    const std::size_t mark = game.mark();
    tapOption(game, q->answerSlot);  // the right option once more
    EXPECT_EQ(game.count("sound click.mp3", mark), 0);
    EXPECT_EQ(game.count("log corresct", mark) + game.count("log Wrong", mark), 0);
    EXPECT_TRUE(game.engine().events().isEnabled()) << "no input pause";
    EXPECT_TRUE(q->summaryShown) << "the tap's release arrived";
    EXPECT_EQ(q->rightCount, 26);
    EXPECT_EQ(q->wrongCount, 0);
    EXPECT_EQ(q->rightLabel->getText(), "26");
}

// Taps all four option places, so the right one is among them whatever the last round drew. An
// answer taken here would change the totals already on show.
TEST_P(LetterQuizTest, OnTheSummaryTheOldOptionPlacesNoLongerTakeAnswers) {
    GameDriver game = open();
    LetterQuiz* q = quiz(game);
    for (int round = 1; round <= 26; ++round) {
        tapOption(game, q->answerSlot);
        game.wait(1.6);
    }
    game.tap(20, 20);
    ASSERT_TRUE(q->summaryShown);
    const std::size_t mark = game.mark();
    for (int slot = 1; slot <= 4; ++slot) {
        tapOption(game, slot);
        game.wait(0.1);
    }
    EXPECT_EQ(game.count("log corresct", mark) + game.count("log Wrong", mark), 0);
    EXPECT_EQ(q->rightCount, 26);
    EXPECT_EQ(q->rightLabel->getText(), "26");
}

TEST_P(LetterQuizTest, ReplayBuildsAFreshLevelButOnlyOnceTheSummaryIsShown) {
    GameDriver game = open();
    LetterQuiz* q = quiz(game);
    tapOption(game, q->answerSlot);
    game.wait(1.6);
    // Before the summary the replay button's place is just screen.
    game.tap(496, 190);
    game.wait(0.5);
    // The same pointer means that no new screen was built.
    EXPECT_EQ(game.screen<LetterQuiz>(), q);
    // Round 1 was answered above, so the loop starts at 2.
    for (int round = 2; round <= 26; ++round) {
        tapOption(game, q->answerSlot);
        game.wait(1.6);
    }
    game.tap(20, 20);
    // Read before the tap, because the tap replaces the screen that q points to.
    const engine::Vec2 replay = q->replayButton->getPosition();
    const std::size_t mark = game.mark();
    game.tap(replay.x, replay.y);
    EXPECT_EQ(game.events(mark).front(), "sound click.mp3");
    EXPECT_EQ(game.events(mark).back(), std::string("scene ") + GetParam().screen);
    game.wait(0.3);
    LetterQuiz* fresh = quiz(game);
    // From here on q serves for comparison alone and must not be followed, as its screen has been
    // replaced.
    ASSERT_NE(fresh, q);
    EXPECT_EQ(fresh->questionNo, 1);
    EXPECT_EQ(fresh->rightCount, 0);
    int asked = 0;
    for (bool a : fresh->askedFlag) {
        asked += a ? 1 : 0;
    }
    EXPECT_EQ(asked, 1) << "only the first round's letter";
}

// Gives a second slot the asked letter by changing its id alone; its picture stays as drawn. The
// tap must count as right, which shows that judging compares letters and not slot numbers.
TEST_P(LetterQuizTest, TwoSlotsShowingTheAskedLetterAreBothRight) {
    GameDriver game = open();
    LetterQuiz* q = quiz(game);
    // Slot 2 if the answer is in slot 1, otherwise slot 1, so it differs from the answer slot.
    const std::size_t other = q->answerSlot == 1 ? 2 : 1;
    q->optionId[other] = q->answerId;
    tapOption(game, static_cast<int>(other));
    EXPECT_EQ(q->rightCount, 1);
}

// Walks the level button through hidden, shown, hidden and shown again, and then leaves by it. A
// new mark before each checked tap keeps the events of one step out of the next.
TEST_P(LetterQuizTest, MenuButtonShowsAndHidesTheLevelButtonWhichLeavesWithSoundsStopped) {
    GameDriver game = open();
    LetterQuiz* q = quiz(game);
    const engine::Vec2 menu = q->menuButton->getPosition();
    const engine::Vec2 level = q->levelButton->getPosition();
    game.tap(level.x, level.y);  // hidden: nothing
    EXPECT_EQ(game.screenName(), GetParam().screen);
    std::size_t mark = game.mark();
    game.tap(menu.x, menu.y);
    // The touch end logs its place, here the menu button's own position. It is recorded because a
    // menu tap does not pause input.
    const std::string menuEnd = "log locationX END:50 locationY END:621";
    EXPECT_EQ(game.events(mark), (Events{"sound click.mp3", menuEnd}));
    EXPECT_TRUE(q->levelButton->isVisible());
    EXPECT_EQ(q->levelButton->getNumberOfRunningActions(), GetParam().number == 2 ? 1u : 0u)
        << "only level 2 pulses it";
    EXPECT_FALSE(q->menuButton->getBoundingBox().intersectsRect(q->levelButton->getBoundingBox()));
    game.wait(0.5);
    mark = game.mark();
    game.tap(menu.x, menu.y);
    EXPECT_EQ(game.events(mark), Events{menuEnd}) << "hiding is silent";
    EXPECT_FALSE(q->levelButton->isVisible());
    game.tap(menu.x, menu.y);
    game.wait(0.5);
    mark = game.mark();
    game.tap(level.x, level.y);
    const Events ev = game.events(mark);
    // Guards the indexing below. The sounds must stop before the click starts, or the click would
    // be cut off with them.
    ASSERT_GE(ev.size(), 3u);
    EXPECT_EQ(ev[0], "stop-sounds");
    EXPECT_EQ(ev[1], "sound click.mp3");
    EXPECT_EQ(ev.back(), "scene LevelScreen");
}

// One frame is enough for the key to change the scene, and no transition may be running after it.
TEST_P(LetterQuizTest, BackKeyReturnsToTheLevelSelectionWithoutATransition) {
    GameDriver game = open();
    const std::size_t mark = game.mark();
    game.back();
    game.frames(1);
    const Events ev = game.events(mark);
    // Comparing two truth values covers both levels: the line must come first on level 2 and must
    // not on level 3.
    EXPECT_EQ(ev.front() == "log Quenby_back", GetParam().number == 2) << "only level 2 logs it";
    EXPECT_EQ(ev.back(), "scene LevelScreen");
    EXPECT_FALSE(game.engine().director().isInTransition());
}

// Checks the layout at both sizes an option can have, since boxes that are clear of each other at
// one scale may touch at the other.
TEST_P(LetterQuizTest, OptionPicturesDoNotOverlapAndStayOnTheCanvas) {
    // Not on the small-phone design (480 x 320): there the options are laid out
    // at their full picture size until their first pulse, and touch.
    for (engine::Size surface : {engine::Size{1024, 768}, engine::Size{1136, 640}}) {
        GameDriver game = open({.surface = surface});
        LetterQuiz* q = quiz(game);
        const engine::Rect area{{0, 0}, game.engine().director().getVisibleSize()};
        // Options start at scale 1 and keep scaleMean after their first pulse.
        for (float scale : {1.0f, q->scaleMean}) {
            for (std::size_t i = 1; i <= 4; ++i) {
                q->optionPicture[i]->setScale(scale);
            }
            for (std::size_t i = 1; i <= 4; ++i) {
                const engine::Rect b = q->optionPicture[i]->getBoundingBox();
                // Two opposite corners are enough, because a box whose corners lie inside an
                // upright rectangle lies inside it as a whole.
                EXPECT_TRUE(area.containsPoint(b.origin) && area.containsPoint({b.getMaxX(), b.getMaxY()}))
                    << "option " << i << " at " << surface.width << " scale " << scale;
                // Starting at i + 1 takes each of the six pairs once and keeps an option from
                // being compared with itself.
                for (std::size_t j = i + 1; j <= 4; ++j) {
                    EXPECT_FALSE(b.intersectsRect(q->optionPicture[j]->getBoundingBox()))
                        << "options " << i << " and " << j << " at " << surface.width << " scale " << scale;
                }
            }
        }
        EXPECT_FALSE(q->menuButton->getBoundingBox().intersectsRect(q->levelButton->getBoundingBox()));
        EXPECT_TRUE(game.warnings().empty());
    }
}

// Opens the level on four surfaces and compares the offset and both button heights. The cases with
// offset 0 come after those with 15, so a value carried over from an earlier game would fail.
TEST_P(LetterQuizTest, PhoneClassesMoveTheLevelButtonUpByFifteen) {
    const struct {
        engine::Size surface;
        int offset;
    } cases[] = {{{960, 640}, 15}, {{568, 320}, 15}, {{1024, 768}, 0}, {{800, 480}, 0}};
    for (const auto& c : cases) {
        GameDriver game = open({.surface = c.surface});
        LetterQuiz* q = quiz(game);
        EXPECT_EQ(iphone_Y, c.offset);
        // With scaleH 1 this is 519 + 26 = 545 without an offset and 530 with one of 15. Neither
        // the 26 nor the offset is scaled, and the menu button takes no offset at all.
        EXPECT_EQ(q->levelButton->getPosition().y, 519 * q->scaleH + 26 - static_cast<float>(c.offset));
        EXPECT_EQ(q->menuButton->getPosition().y, 621 * q->scaleH);
        game.back();
        game.frames(1);
        EXPECT_EQ(iphone_Y, c.offset) << "it stays once set";
    }
}

// Runs every test above once per level. The screen name ends the test's name, as in
// Levels/LetterQuizTest.FirstRoundIsOnScreenAtOnce/SecodLevel, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Levels, LetterQuizTest,
    ::testing::Values(Level{2, "SecodLevel", "alphabet%d.png", "alphabet1_%d.png", "BEGINNING_SOUNDS.png"},
                      Level{3, "TPalyerLevel", "alphabet1_%d.png", "Name1_%d.png", "WATCH_IS_MY_NAME-.png"}),
    [](const auto& p) { return std::string(p.param.screen); });

}  // namespace
