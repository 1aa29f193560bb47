// Levels 4 and 5: the item tables, the judgement, the rounds and the layout.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "framework/DeviceClass.h"
#include "tests/quiz/QuizDriving.h"
#include "wordquiz/FPlayLayer.h"
#include "wordquiz/FifthPlayer.h"
#include "wordquiz/ItemTables.h"

namespace {

using Events = std::vector<std::string>;

// What differs between the two levels, so that one test body can check both.
struct Level {
    int number;
    const char* screen;
    const ItemTable* table;
    const char* banner;
    double questionShare;  // of iphone_Y, on the question label's x
    float questionY;
};

// googletest finds this overload by the type's namespace and uses it to name the level in failure
// messages, in place of a dump of the struct's bytes.
void PrintTo(const Level& l, std::ostream* os) {
    *os << l.screen;
}

// The word each item picture shows, as the asset manifest records it.
std::map<int, std::string> itemWords() {
    // If the manifest can't be opened, the loop below reads nothing and the map stays empty, which
    // the caller's size check reports.
    std::ifstream in(std::string(TB_ASSETS_DIR) + "/manifest.tsv");
    std::map<int, std::string> words;
    std::string line;
    const std::regex name(R"(^Middle1_(\d+)\.png$)");
    while (std::getline(in, line)) {
        std::vector<std::string> cols;
        std::stringstream ss(line);
        for (std::string c; std::getline(ss, c, '\t');) {
            cols.push_back(c);
        }
        std::smatch m;
        // The word is in the fifth tab-separated column. Shorter rows and rows for other pictures
        // are passed over; a row for Middle1_7.png stores its word under 7.
        if (cols.size() > 4 && std::regex_match(cols[0], m, name)) {
            words[std::stoi(m[1])] = cols[4];
        }
    }
    return words;
}

// Letters are numbered from 1, so 1 gives 'a', 3 gives 'c' and 26 gives 'z'.
char letterOf(int n) {
    return static_cast<char>('a' + n - 1);
}

TEST(ItemTableTest, EveryItemPictureShowsTheWordBothTablesImply) {
    const auto words = itemWords();
    ASSERT_EQ(words.size(), 20u) << "the manifest lists the 20 item pictures";
    for (int item = 1; item <= 20; ++item) {
        // Twenty entries could still carry a wrong number; at() then throws, which googletest
        // reports as a failure.
        const std::string& w = words.at(item);
        ASSERT_EQ(w.size(), 3u) << "item " << item << " '" << w << "'";
        // Rows and options both count from 1, so the item number is the index as it stands.
        const ItemRow& middle = kMiddleSoundTable[static_cast<std::size_t>(item)];
        const ItemRow& first = kBeginningSoundTable[static_cast<std::size_t>(item)];
        // A three-letter word has its middle sound at w[1] and its beginning sound at w[0]. For a
        // word such as "cat", the right option must hold letter 1 in the middle table and letter 3
        // in the beginning table.
        EXPECT_EQ(w[1], letterOf(middle.letter[static_cast<std::size_t>(middle.rightOption)]))
            << "item " << item << " " << w << ": middle sound";
        EXPECT_EQ(w[0], letterOf(first.letter[static_cast<std::size_t>(first.rightOption)]))
            << "item " << item << " " << w << ": beginning sound";
    }
}

TEST(ItemTableTest, TheRightLetterStandsOnNoOtherOption) {
    // Else a child who taps the same letter elsewhere is told it is wrong.
    for (const ItemTable* table : {&kMiddleSoundTable, &kBeginningSoundTable}) {
        for (std::size_t item = 1; item <= 20; ++item) {
            const ItemRow& row = (*table)[item];
            const int right = row.letter[static_cast<std::size_t>(row.rightOption)];
            for (std::size_t k = 1; k <= 4; ++k) {
                if (static_cast<int>(k) != row.rightOption) {
                    EXPECT_NE(row.letter[k], right) << "item " << item << " option " << k;
                }
            }
        }
    }
}

class WordQuizTest : public ::testing::TestWithParam<Level> {
protected:
    // Launches a game and goes to the level under test. The name is checked with EXPECT because
    // ASSERT can't be used in a function that returns a value. Moving the driver out hands over
    // the session pointer, so the running session itself stays where it is.
    GameDriver open(const DriverOptions& options = {}) {
        GameDriver game(options);
        openLevel(game, GetParam().number);
        EXPECT_EQ(game.screenName(), GetParam().screen);
        return game;
    }
    // Null when the front screen is not a QuizScreen. The pointer belongs to the game and must not
    // outlive it.
    static QuizScreen* quiz(GameDriver& game) { return game.screen<QuizScreen>(); }
    const ItemRow& row(int item) const { return (*GetParam().table)[static_cast<std::size_t>(item)]; }
    // Makes the next round the one of `item`, through the level's own round
    // set-up, and one that still takes an answer.
    static void roundOf(QuizScreen* q, int item) {
        // The flags of the other 19 items are set and only that of `item` is cleared, which leaves
        // r_show() one item to ask. The flags must be in place before that call, since it makes
        // the draw.
        q->lastRoundAnswered = false;
        for (int k = 1; k <= 20; ++k) {
            q->askedFlag[static_cast<std::size_t>(k)] = k != item;
        }
        q->r_show();
    }
    // Picture k must show the letter in column k of the item's row, so a 3 there means
    // Words1_3.png. The prompt picture goes by the item's own number.
    void expectRowOnScreen(QuizScreen* q) const {
        for (std::size_t k = 1; k <= 4; ++k) {
            EXPECT_EQ(q->optionPicture[k]->getTextureName(),
                      engine::formatString("Words1_%d.png", row(q->answerId).letter[k]));
        }
        EXPECT_EQ(q->promptPicture->getTextureName(), engine::formatString("Middle1_%d.png", q->answerId));
    }
};

// The trace is read in slices, one a round, to tie the logged draws to what the screen shows.
// Items must not repeat, so 20 rounds have to fill the set with 20 different ones.
TEST_P(WordQuizTest, AFullGameAnsweredRightAsksEveryItemOnceAndEndsOnTheSummary) {
    GameDriver game = open();
    QuizScreen* q = quiz(game);
    std::set<int> asked;
    const std::regex attempt(R"(^log (\d+), (\d+), (\d+), (\d+)$)");
    // Zero takes in the lines from before the first round as well, since that round was drawn
    // while the level opened.
    std::size_t mark = 0;
    for (int round = 1; round <= 20; ++round) {
        ASSERT_EQ(q->questionNo, round);
        // insert() reports false in `second` when the item is already in the set.
        EXPECT_TRUE(asked.insert(q->answerId).second) << "item " << q->answerId << " asked twice";
        expectRowOnScreen(q);
        EXPECT_EQ(q->questionLabel->getText(), engine::formatString("Q%d", round));
        // One attempt line per draw; the round's last one is the draw it shows.
        std::smatch m;
        std::string last;
        int attempts = 0;
        for (const std::string& e : game.events(mark)) {
            if (std::regex_match(e, m, attempt)) {
                ++attempts;
                // Overwritten by each attempt, so that after the loop it holds the final one,
                // whose four numbers must match optionId.
                last = e;
                for (int i = 1; i <= 4; ++i) {
                    const int id = std::stoi(m[static_cast<std::size_t>(i)]);
                    EXPECT_TRUE(id >= 1 && id <= 20) << e;
                }
            }
        }
        EXPECT_GE(attempts, 1) << "round " << round;
        EXPECT_EQ(last, engine::formatString("log %d, %d, %d, %d", q->optionId[1], q->optionId[2], q->optionId[3],
                                             q->optionId[4]));
        // Set before the tap, because the next round is drawn during the wait below and its
        // attempt lines must fall in the next slice.
        mark = game.mark();
        tapOption(game, row(q->answerId).rightOption);
        EXPECT_EQ(game.count("log corresct", mark), 1);
        // A little over the 2.0 s input pause, so that the next tap is taken.
        game.wait(2.1);
    }
    EXPECT_EQ(asked.size(), 20u);
    EXPECT_EQ(q->rightCount, 20);
    // A point off the options: the tap answers nothing, but its release starts the summary.
    game.tap(20, 20);
    EXPECT_TRUE(q->summaryShown);
    EXPECT_EQ(q->rightLabel->getText(), "20");
    EXPECT_EQ(q->summaryBanner->getTextureName(), GetParam().banner);
    EXPECT_EQ(q->scorePicture->getTextureName(), "20_img.png");
    EXPECT_FALSE(q->optionPicture[1]->isVisible()) << "hidden, not shrunk";
    // The scale must still be the one used in play, which shows that the picture went by its
    // visible flag alone.
    EXPECT_EQ(q->optionPicture[1]->getScaleX(), q->scaleMean);
    EXPECT_TRUE(game.warnings().empty());
}

TEST_P(WordQuizTest, AfterTheLastAnswerAnOptionTapCountsNothingAndItsReleaseStartsTheSummary) {
    GameDriver game = open();
    QuizScreen* q = quiz(game);
    for (int round = 1; round <= 20; ++round) {
        tapOption(game, row(q->answerId).rightOption);
        game.wait(2.1);
    }
    ASSERT_EQ(q->rightCount, 20);
    // Twenty answers alone must not start the summary; it waits for a touch to end. This makes the
    // check after the tap below meaningful.
    ASSERT_FALSE(q->summaryStarted);
    const std::size_t mark = game.mark();
    tapOption(game, row(q->answerId).rightOption);  // the right option once more
    EXPECT_EQ(game.count("sound click.mp3", mark), 0);
    // Neither verdict may be logged, so the two counts must add up to nothing.
    EXPECT_EQ(game.count("log corresct", mark) + game.count("log Wrong", mark), 0);
    EXPECT_TRUE(game.engine().events().isEnabled()) << "no input pause";
    EXPECT_TRUE(q->summaryShown) << "the tap's release arrived";
    EXPECT_EQ(q->rightCount, 20);
    EXPECT_EQ(q->rightLabel->getText(), "20");
}

// Sets up 80 rounds in one game, four for each item, and taps a different option each time.
// roundOf() runs before each tap, so the item does not depend on the draw.
TEST_P(WordQuizTest, EachOptionOfEachItemIsJudgedByTheTable) {
    GameDriver game = open();
    QuizScreen* q = quiz(game);
    for (int item = 1; item <= 20; ++item) {
        for (int option = 1; option <= 4; ++option) {
            roundOf(q, item);
            ASSERT_EQ(q->answerId, item);
            expectRowOnScreen(q);
            // Taken after the round is set up and before the tap, so that only this tap's verdict
            // is counted.
            const std::size_t mark = game.mark();
            tapOption(game, option);
            const bool right = option == row(item).rightOption;
            EXPECT_EQ(game.count(right ? "log corresct" : "log Wrong", mark), 1)
                << GetParam().screen << " item " << item << " option " << option;
            // Lets the input pause run out, or the next tap would be ignored.
            game.wait(2.0);
        }
    }
}

// Counts frames at 60 a second. The tap's 2 frames and 58 more make 60, or 1.0 s, when the next
// round shows. Another 59 make 119, one short of 2.0 s, so a tap begun there is lost. That tap
// itself takes 2 frames, which carries the game past 120 and input is back.
TEST_P(WordQuizTest, PausesInputForTwoSecondsAfterAnAnswer) {
    GameDriver game = open();
    QuizScreen* q = quiz(game);
    tapOption(game, 2);  // 2 frames from the tap's frame
    game.frames(58);
    EXPECT_EQ(q->questionNo, 2);
    EXPECT_EQ(q->questionLabel->getText(), "Q2") << "next round at 1.0 s";
    game.frames(59);
    tapOption(game, 1);  // 119 frames: still paused
    // The sum is compared because the options tapped are fixed and the draw is not: either count
    // may have gone up.
    EXPECT_EQ(q->rightCount + q->wrongCount, 1);
    EXPECT_TRUE(game.engine().events().isEnabled()) << "back at 2.0 s";
    tapOption(game, 1);
    EXPECT_EQ(q->rightCount + q->wrongCount, 2);
}

// The summary need not wait for all 20 rounds: with 18 answers given and question 19 on screen, a
// tap off the options already starts it.
TEST_P(WordQuizTest, SummaryCanStartAfterTheEighteenthAnswer) {
    GameDriver game = open();
    QuizScreen* q = quiz(game);
    for (int round = 1; round <= 18; ++round) {
        tapOption(game, row(q->answerId).rightOption);
        game.wait(2.1);
    }
    ASSERT_EQ(q->questionNo, 19);
    game.tap(20, 20);
    EXPECT_TRUE(q->summaryStarted);
    EXPECT_EQ(q->rightLabel->getText(), "18");
    // The label has moved to its place on the summary; during play it stands at (538, 501) on this
    // surface.
    EXPECT_EQ(q->rightLabel->getPosition(), (engine::Vec2{448, 442}));
}

// Ends a touch off the options after each answer. The first 17 must leave the summary unstarted
// and the 18th must start it. ASSERT stops at the first wrong result, since later rounds would
// then mean nothing.
TEST_P(WordQuizTest, ATouchEndStartsTheSummaryOnlyAfterTheEighteenthAnswer) {
    GameDriver game = open();
    QuizScreen* q = quiz(game);
    for (int answers = 1; answers <= 18; ++answers) {
        tapOption(game, row(q->answerId).rightOption);
        game.wait(2.1);
        game.tap(20, 20);  // its end arrives
        ASSERT_EQ(q->summaryStarted, answers == 18) << "after answer " << answers;
    }
}

// The phone surface has an offset of 15 and the tablet one 0. With 15, level 4 puts its question
// label at x = 432 + 0.8 * 15 = 444 and y = 496 + 15 = 511, and level 5 at 439.5 and 516. The
// wrong label shifts left to 615 - 4.5 = 610.5. The level button goes the other way, down from 545
// to 530.
TEST_P(WordQuizTest, PhoneClassesMoveTheScorePanelAndLabelsUp) {
    for (const auto& [surface, offset] :
         {std::pair{engine::Size{568, 320}, 15}, std::pair{engine::Size{1024, 768}, 0}}) {
        GameDriver game = open({.surface = surface});
        QuizScreen* q = quiz(game);
        const auto off = static_cast<float>(offset);
        // Checked after open(), so that it is the value for this surface, and before the positions
        // that are worked out from it.
        EXPECT_EQ(iphone_Y, offset);
        EXPECT_EQ(q->scorePanel->getPosition(), (engine::Vec2{540, 500 + off}));
        EXPECT_EQ(
            q->questionLabel->getPosition(),
            (engine::Vec2{static_cast<float>(432 + GetParam().questionShare * offset), GetParam().questionY + off}));
        EXPECT_EQ(q->rightLabel->getPosition(), (engine::Vec2{538, 501 + off}));
        EXPECT_EQ(q->wrongLabel->getPosition(), (engine::Vec2{static_cast<float>(615 - 0.3 * offset), 501 + off}));
        EXPECT_EQ(q->levelButton->getPosition(), (engine::Vec2{50, 519 + 26 - off}));
    }
}

TEST_P(WordQuizTest, OptionPicturesDoNotOverlapAndTheTopButtonsKeepApart) {
    for (engine::Size surface : {engine::Size{1024, 768}, engine::Size{1136, 640}}) {
        GameDriver game = open({.surface = surface});
        QuizScreen* q = quiz(game);
        // Checked at full size and at the size used in play, so that the pictures stay apart at
        // both scales.
        for (float scale : {1.0f, q->scaleMean}) {
            for (std::size_t i = 1; i <= 4; ++i) {
                q->optionPicture[i]->setScale(scale);
            }
            for (std::size_t i = 1; i <= 4; ++i) {
                // Starting at i + 1 compares each of the six pairs once and no picture with
                // itself.
                for (std::size_t j = i + 1; j <= 4; ++j) {
                    EXPECT_FALSE(
                        q->optionPicture[i]->getBoundingBox().intersectsRect(q->optionPicture[j]->getBoundingBox()))
                        << i << " and " << j << " at " << surface.width;
                }
            }
        }
        EXPECT_FALSE(q->menuButton->getBoundingBox().intersectsRect(q->levelButton->getBoundingBox()));
    }
}

// The last argument names each instance after its screen. Such names must be unique and may hold
// only letters, digits and underscores, which a new level's screen name has to keep to.
INSTANTIATE_TEST_SUITE_P(Levels, WordQuizTest,
                         ::testing::Values(Level{4, "FPlayLayer", &kMiddleSoundTable, "MIDDLE_SOUND.png", 0.8, 496},
                                           Level{5, "FifthPlayer", &kBeginningSoundTable, "BEGINNING_SOUNDS.png", 0.5,
                                                 501}),
                         [](const auto& p) { return std::string(p.param.screen); });

// Covers what level 5 lays out in its own way, so it asks for the FifthPlayer class itself and not
// for the shared QuizScreen.
TEST(FifthPlayerTest, AddsTheLevelButtonBeforeTheMenuButtonAndItsTitleFurtherRight) {
    GameDriver game;
    openLevel(game, 5);
    auto* q = game.screen<FifthPlayer>();
    ASSERT_NE(q, nullptr);
    const auto& children = q->getChildren();
    // The place of a node among the screen's children, or the number of children when it is not
    // one of them.
    auto indexOf = [&](const engine::Node* n) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (children[i].get() == n) {
                return i;
            }
        }
        return children.size();
    };
    EXPECT_LT(indexOf(q->levelButton), indexOf(q->menuButton));
    EXPECT_EQ(q->titleSprite->getPosition().x, 540.0f);
    EXPECT_EQ(q->optionPicture[1]->getPosition().x, 863.0f);
    EXPECT_EQ(q->optionPicture[3]->getPosition().x, 863.0f);
    EXPECT_EQ(q->rightLabel->getFontSize(), 45.0f);
}

}  // namespace
