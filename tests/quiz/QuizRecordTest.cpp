// What the four quizzes tell the learning record, and the practice setting's
// order of questions.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/LearningRecord.h"
#include "record/Practice.h"
#include "record/RecordFolder.h"
#include "tests/quiz/QuizDriving.h"
#include "tests/support/FakeRecorder.h"
#include "tests/support/TempDir.h"
#include "wordquiz/ItemTables.h"

namespace {

struct Level {
    int number;
    const char* screen;
    int rounds;
    const ItemTable* items;  // the word quizzes' rows; null for the letter quizzes
};

void PrintTo(const Level& l, std::ostream* os) {
    *os << l.screen;
}

// The slot judged right this round, and the letter each slot shows.
int rightSlot(const QuizScreen& q, const Level& level) {
    if (level.items != nullptr) {
        return (*level.items)[static_cast<std::size_t>(q.answerId)].rightOption;
    }
    return q.answerSlot;
}
int letterOn(const QuizScreen& q, const Level& level, int slot) {
    if (level.items != nullptr) {
        return (*level.items)[static_cast<std::size_t>(q.answerId)].letter[static_cast<std::size_t>(slot)];
    }
    return q.optionId[static_cast<std::size_t>(slot)];
}
// A slot judged wrong this round (in the letter quizzes one showing another letter), or 0.
int wrongSlot(const QuizScreen& q, const Level& level) {
    for (int i = 1; i <= 4; ++i) {
        if (letterOn(q, level, i) != letterOn(q, level, rightSlot(q, level))) {
            return i;
        }
    }
    return 0;
}

class QuizRecordTest : public ::testing::TestWithParam<Level> {};

// Every round answered, right and wrong in turn: each answer reaches the
// record as the screen judged it, timed on the game clock from its round.
TEST_P(QuizRecordTest, EveryAnswerIsReportedAsJudgedWithTheStartAndTheSummary) {
    const Level& level = GetParam();
    FakeRecorder rec;
    GameDriver game({.record = {.recorder = &rec}});
    openLevel(game, level.number);
    auto* q = game.screen<QuizScreen>();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(rec.calls, std::vector<std::string>{"started " + std::to_string(level.number)});
    std::vector<record::Answer> wanted;
    std::vector<double> tappedAt;
    for (int round = 1; round <= level.rounds; ++round) {
        int slot = rightSlot(*q, level);
        if (round % 2 == 0 && wrongSlot(*q, level) != 0) {
            slot = wrongSlot(*q, level);
        }
        wanted.push_back({.level = level.number,
                          .asked = q->answerId,
                          .given = letterOn(*q, level, slot),
                          .right = slot == rightSlot(*q, level)});
        const int rightBefore = q->rightCount;
        tappedAt.push_back(game.now());
        tapOption(game, slot);
        ASSERT_EQ(q->rightCount > rightBefore, wanted.back().right) << "round " << round;
        game.wait(2.0);
    }
    game.tap(20, 20);  // its end starts the summary
    ASSERT_TRUE(q->summaryShown);
    ASSERT_EQ(rec.answers.size(), wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const record::Answer& got = rec.answers[i];
        EXPECT_EQ(got.level, wanted[i].level) << i;
        EXPECT_EQ(got.asked, wanted[i].asked) << i;
        EXPECT_EQ(got.given, wanted[i].given) << i;
        EXPECT_EQ(got.right, wanted[i].right) << i;
        EXPECT_TRUE(got.firstTry) << "a round takes one answer: " << i;
        if (i > 0) {
            // The next round is shown 1 s after an answer.
            EXPECT_NEAR(got.seconds, tappedAt[i] - tappedAt[i - 1] - 1.0, 0.5 / 60) << i;
        }
    }
    EXPECT_EQ(rec.calls,
              (std::vector<std::string>{"started " + std::to_string(level.number),
                                        "summary " + std::to_string(level.number) + " " +
                                            std::to_string(q->rightCount) + "/" + std::to_string(level.rounds)}));
}

// With the switch on and a record in which most letters are known, the first
// rounds ask only the others, and every question is still asked once; with
// it off the same record changes nothing, not even the trace.
TEST_P(QuizRecordTest, PracticeAsksWhatIsNotKnownFirstAndOffChangesNothing) {
    const Level& level = GetParam();
    testsupport::TempDir dir;
    const record::ItemLetters items = gameItemLetters();
    const int count = level.items != nullptr ? 20 : 26;
    auto letterOf = [&](int id) { return level.items != nullptr ? items.letterFor(level.number, id) : id; };
    // The letters of questions 1 to 3 stay to practise; every other letter is
    // made known by three first answers right.
    const std::set<int> left{letterOf(1), letterOf(2), letterOf(3)};
    {
        record::FolderRecorder writer({.folder = dir.path(), .items = items, .clock = testsupport::fixedClock()});
        for (int id = 1; id <= count; ++id) {
            for (int i = 0; i < 3 && left.count(letterOf(id)) == 0; ++i) {
                writer.answer({.level = level.number, .asked = id, .given = letterOf(id), .right = true});
            }
        }
        writer.flush();
    }
    std::set<int> toPractise;
    for (int id = 1; id <= count; ++id) {
        if (left.count(letterOf(id)) == 1) {
            toPractise.insert(id);
        }
    }
    ASSERT_LT(toPractise.size(), static_cast<std::size_t>(count - 3)) << "a record that leaves most questions known";

    auto play = [&](bool practice, bool withRecord) {
        Settings settings;
        settings.set(Setting::Practice, practice);
        RecordLink link;
        if (withRecord) {
            link = {.folder = dir.path(), .items = items};
        }
        GameDriver game({.settings = settings, .record = link});
        openLevel(game, level.number);
        auto* q = game.screen<QuizScreen>();
        std::vector<int> asked;
        for (int round = 1; round <= level.rounds; ++round) {
            asked.push_back(q->answerId);
            tapOption(game, rightSlot(*q, level));
            game.wait(2.0);
        }
        return std::make_pair(asked, game.events());
    };
    const auto [practised, practisedTrace] = play(true, true);
    EXPECT_EQ(std::set<int>(practised.begin(), practised.end()).size(), practised.size()) << "each asked once";
    for (std::size_t i = 0; i < toPractise.size(); ++i) {
        EXPECT_TRUE(toPractise.count(practised[i]) == 1) << "round " << i + 1 << " asks " << practised[i];
    }
    const auto [plain, plainTrace] = play(false, false);
    const auto [off, offTrace] = play(false, true);
    EXPECT_EQ(off, plain);
    EXPECT_EQ(offTrace, plainTrace);
    EXPECT_EQ(play(true, true).first, practised) << "the same seed and record draw the same rounds";
}

INSTANTIATE_TEST_SUITE_P(Levels, QuizRecordTest,
                         ::testing::Values(Level{2, "SecodLevel", 26, nullptr}, Level{3, "TPalyerLevel", 26, nullptr},
                                           Level{4, "FPlayLayer", 20, &kMiddleSoundTable},
                                           Level{5, "FifthPlayer", 20, &kBeginningSoundTable}),
                         [](const ::testing::TestParamInfo<Level>& p) { return p.param.screen; });

}  // namespace
