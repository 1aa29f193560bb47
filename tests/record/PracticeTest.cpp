// What play that follows the record asks first, and what the progress page
// names to practise next.

#include <gtest/gtest.h>

#include "record/Practice.h"
#include "tests/record/RecordTestSupport.h"

using record::RecordTotals;
using record::Skill;
using recordtest::answerEvent;

namespace {

// `times` first answers of `level` about `asked`, each right or wrong.
void meet(RecordTotals& totals, int level, int asked, int times, bool right) {
    for (int i = 0; i < times; ++i) {
        totals.add(answerEvent(level, asked, right), recordtest::smallItems());
    }
}

TEST(PracticeTest, OnlyLettersNotKnownInTheLevelsSkillComeFirst) {
    RecordTotals totals;
    meet(totals, 2, 1, 3, true);   // a known in levels 2 and 3
    meet(totals, 3, 2, 2, true);   // b practising: two meetings are not enough
    meet(totals, 1, 3, 3, true);   // c known in level 1 only
    meet(totals, 4, 1, 3, true);   // level 4's item 1 (a) known
    meet(totals, 5, 2, 3, false);  // level 5's item 2 (e) met, all wrong
    const auto items = recordtest::smallItems();

    const std::vector<bool> quiz = record::notYetKnown(totals, items, 3, 26);
    ASSERT_EQ(quiz.size(), 27u);
    EXPECT_FALSE(quiz[0]);
    EXPECT_FALSE(quiz[1]) << "a is known in the skill levels 2 and 3 share";
    EXPECT_TRUE(quiz[2]) << "b is practising";
    EXPECT_TRUE(quiz[3]) << "c is known in level 1's skill, not in this one";
    EXPECT_TRUE(quiz[26]) << "z is not met yet";

    const std::vector<bool> middle = record::notYetKnown(totals, items, 4, 3);
    EXPECT_EQ(middle, (std::vector<bool>{false, false, true, false}))
        << "item 1's a is known, item 2's e is not met, item 3 has no letter";
    const std::vector<bool> beginning = record::notYetKnown(totals, items, 5, 2);
    EXPECT_EQ(beginning, (std::vector<bool>{false, true, true}));
}

TEST(PracticeTest, LevelOneOpensOnTheFirstPageWithALetterNotKnown) {
    const struct {
        const char* name;
        int knownUpTo;  // letters 1..knownUpTo known in level 1
        int page;
    } cases[] = {
        {"nothing known", 0, 0},
        {"a and b known, c not", 2, 0},
        {"a to c known", 3, 1},
        {"a to x known", 24, 8},
        {"every letter known starts at the beginning", 26, 0},
    };
    for (const auto& c : cases) {
        RecordTotals totals;
        for (int letter = 1; letter <= c.knownUpTo; ++letter) {
            meet(totals, 1, letter, 3, true);
        }
        // Known letters in another skill change nothing.
        meet(totals, 2, 4, 3, true);
        EXPECT_EQ(record::firstPageToPractise(totals, 9, 3), c.page) << c.name;
    }
}

TEST(PracticeTest, ThePractisedLettersComeWeakestFirstThenThoseNotMet) {
    RecordTotals totals;
    meet(totals, 2, 5, 1, true);   // e: 1 of 1 right
    meet(totals, 2, 3, 2, false);  // c: 0 of 2
    meet(totals, 2, 1, 3, true);   // a: known, never named
    meet(totals, 2, 4, 1, false);  // d: 1 of 2
    meet(totals, 2, 4, 1, true);
    EXPECT_EQ(record::lettersToPractise(totals, Skill::FirstLetter, 5), (std::vector<int>{3, 4, 5, 2, 6}));
    EXPECT_EQ(record::lettersToPractise(totals, Skill::FirstLetter, 2), (std::vector<int>{3, 4}));
    EXPECT_EQ(record::lettersToPractise(totals, Skill::MiddleSound, 3), (std::vector<int>{1, 2, 3}));
    RecordTotals all;
    for (int letter = 1; letter <= 26; ++letter) {
        meet(all, 1, letter, 3, true);
    }
    EXPECT_TRUE(record::lettersToPractise(all, Skill::LetterToPicture, 5).empty());
}

}  // namespace
