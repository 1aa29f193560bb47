// A game played with --record keeps what the child answered: the record read
// back from its folder holds each answer where the rule puts it.

#include <gtest/gtest.h>

#include <map>

#include "app/CommandLine.h"
#include "app/LearningRecord.h"
#include "record/RecordFolder.h"
#include "tests/quiz/QuizDriving.h"
#include "tests/support/TempDir.h"

namespace {

TEST(RecordedPlayTest, AnswersOfAPlayWithRecordReadBackFromItsFolder) {
    testsupport::TempDir dir;
    CommandLine cl;
    ASSERT_EQ(parseCommandLine({"--headless", "--script", "-", "--record", dir.path()}, cl), std::nullopt);
    // Keyed by letter, so a letter asked twice would overwrite its first answer. The checks below
    // want one meeting for each letter and so need six different ones.
    std::map<int, bool> wanted;  // letter asked: answered right
    int rightAnswers = 0;
    {
        const std::unique_ptr<record::FolderRecorder> recorder = openRecorder(cl);
        ASSERT_NE(recorder, nullptr);
        // Declared after the recorder and so destroyed before it: the game holds a plain pointer
        // to the recorder through its link.
        GameDriver game({.record = recordLinkFor(cl, recorder.get())});
        openLevel(game, 2);
        auto* q = game.screen<QuizScreen>();
        ASSERT_NE(q, nullptr);
        for (int round = 1; round <= 6; ++round) {
            const int wrong = wrongLetterSlot(*q);
            // Rounds 3 and 6 are answered wrong, the others right. A slot of 0 means there is no
            // wrong letter to tap, and then the round is answered right after all, which is why
            // the outcome is noted and not assumed.
            const bool right = round % 3 != 0 || wrong == 0;
            wanted[q->answerId] = right;
            rightAnswers += right ? 1 : 0;
            tapOption(game, right ? q->answerSlot : wrong);
            // The next round reads the question from the same screen object, so the game needs
            // time to move on first.
            game.wait(1.6);
        }
        // Closed before the folder is read back. Warnings are taken after that, so a failure while
        // closing is caught too.
        closeRecorder(recorder.get(), std::cerr);
        EXPECT_TRUE(recorder->takeWarnings().empty());
    }
    const record::RecordRead read = record::RecordFolder::read(dir.path(), gameItemLetters());
    EXPECT_TRUE(read.warnings.empty());
    ASSERT_EQ(read.totals.letters.size(), wanted.size());
    for (const auto& [letter, right] : wanted) {
        const record::LetterTally t = read.totals.letter(record::Skill::FirstLetter, letter);
        EXPECT_EQ(t.meetings, 1) << letter;
        EXPECT_EQ(t.firstTryRight, right ? 1 : 0) << letter;
        // One meeting is not enough to leave the practising state, even when it was answered
        // right.
        EXPECT_EQ(t.state(), record::LetterState::Practising) << letter;
    }
    EXPECT_EQ(read.totals.levels[2].started, 1);
    EXPECT_EQ(read.totals.levels[2].summaries, 0) << "the level was left before its summary";
    ASSERT_EQ(read.totals.days.size(), 1u);
    EXPECT_EQ(read.totals.days.begin()->second.answers, 6);
    // Four of the six when rounds 3 and 6 both went wrong, more if one of them had no wrong letter
    // to tap.
    EXPECT_EQ(read.totals.days.begin()->second.firstTryRight, rightAnswers);
}

}  // namespace
