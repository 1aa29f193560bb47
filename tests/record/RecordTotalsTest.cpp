// What the record adds up to, the rule for what a child knows, and the
// summary file's text.

#include <gtest/gtest.h>

#include "record/RecordTotals.h"
#include "tests/record/RecordTestSupport.h"

using record::LetterState;
using record::RecordTotals;
using record::Skill;
using recordtest::answerEvent;

namespace {

// Meetings written as the child's first answers, oldest first: 'r' right on
// the first try, 'w' wrong on the first try, and 'a' a wrong first try put
// right at once by a second answer.
RecordTotals meetingsOf(const std::string& meetings, int level = 2, int asked = 3) {
    RecordTotals totals;
    for (const char m : meetings) {
        totals.add(answerEvent(level, asked, m == 'r'), recordtest::smallItems());
        if (m == 'a') {
            totals.add(answerEvent(level, asked, true, false), recordtest::smallItems());
        }
    }
    return totals;
}

TEST(LetterStateTest, KnownAfterThreeOfTheLastFourRightFirstTime) {
    const struct {
        const char* meetings;
        LetterState state;
    } cases[] = {
        {"", LetterState::NotMetYet},
        {"w", LetterState::Practising},
        {"r", LetterState::Practising},
        {"rr", LetterState::Practising},
        {"rrr", LetterState::Known},
        {"wrrr", LetterState::Known},
        {"rwrr", LetterState::Known},
        {"rrwr", LetterState::Known},
        {"rrrw", LetterState::Known},
        {"rrww", LetterState::Practising},
        {"rrrww", LetterState::Practising},  // the oldest right one falls out
                                             // of the last four
        {"wwwwwwrrr", LetterState::Known},   // a long bad start does not hold a letter back
        {"rrrrrrwrw", LetterState::Practising},
        {"rra", LetterState::Practising},  // a second try that is right is not
                                           // a first-try right
        {"rrar", LetterState::Known},
        {"aaaa", LetterState::Practising},
    };
    for (const auto& c : cases) {
        const RecordTotals totals = meetingsOf(c.meetings);
        const record::LetterTally t = totals.letter(Skill::FirstLetter, 3);
        EXPECT_EQ(t.state(), c.state) << c.meetings << " (recent " << t.recent << ")";
        EXPECT_EQ(t.meetings, static_cast<int>(std::string(c.meetings).size())) << c.meetings;
    }
}

TEST(LetterStateTest, EachLevelCountsForItsSkillAndLevelsTwoAndThreeShareOne) {
    RecordTotals totals;
    const record::ItemLetters items = recordtest::smallItems();
    totals.add(answerEvent(1, 5, true), items);   // e, letter to picture
    totals.add(answerEvent(2, 5, true), items);   // e, first letter
    totals.add(answerEvent(3, 5, true), items);   // e, first letter again
    totals.add(answerEvent(4, 2, true), items);   // item 2: middle sound e
    totals.add(answerEvent(5, 1, false), items);  // item 1: beginning sound b
    totals.add(answerEvent(5, 9, true), items);   // an item with no letter: the day counts it, no letter does
    EXPECT_EQ(totals.letter(Skill::LetterToPicture, 5).meetings, 1);
    EXPECT_EQ(totals.letter(Skill::FirstLetter, 5).meetings, 2);
    EXPECT_EQ(totals.letter(Skill::MiddleSound, 5).meetings, 1);
    EXPECT_EQ(totals.letter(Skill::MiddleSound, 2).meetings, 0);
    EXPECT_EQ(totals.letter(Skill::BeginningSound, 2).meetings, 1);
    EXPECT_EQ(totals.letter(Skill::BeginningSound, 2).firstTryRight, 0);
    EXPECT_EQ(totals.letters.size(), 4u);
    const record::DayTally& day = totals.days.at("2025-03-04");
    EXPECT_EQ(day.answers, 6);
    EXPECT_EQ(day.firstTryRight, 5);
}

TEST(RecordTotalsTest, LevelsAndDaysAddUp) {
    RecordTotals totals;
    record::RecordEvent e;
    e.day = "2025-03-04";
    e.level = 4;
    e.playedTenths = 15;
    totals.add(e, {});
    e.kind = record::EventKind::SummaryReached;
    e.score = 18;
    e.rounds = 20;
    totals.add(e, {});
    e.score = 12;
    e.day = "2025-03-05";
    totals.add(e, {});
    const record::LevelTally& level = totals.levels[4];
    EXPECT_EQ(level.started, 1);
    EXPECT_EQ(level.summaries, 2);
    EXPECT_EQ(level.bestScore, 18);
    EXPECT_EQ(level.lastScore, 12);
    EXPECT_EQ(level.lastDay, "2025-03-05");
    EXPECT_EQ(totals.days.at("2025-03-04").playedTenths, 30);
    EXPECT_EQ(totals.days.at("2025-03-05").playedTenths, 15);
}

TEST(SummaryTextTest, TotalsReadBackAsWritten) {
    RecordTotals totals = meetingsOf("rrwrr", 2, 3);
    const RecordTotals more = meetingsOf("wa", 5, 2);
    totals.letters.insert(more.letters.begin(), more.letters.end());
    totals.levels[1] = {3, 2, 26, 20, 26, "2025-01-02"};
    totals.levels[3] = {1, 0, 0, 0, 0, ""};
    totals.days["2025-01-02"] = {12345, 300, 250};
    totals.foldedGeneration = 41;
    const std::string text = record::summaryText(totals);
    const record::SummaryRead read = record::parseSummaryText(text);
    ASSERT_EQ(read.kind, record::SummaryRead::Kind::Ours);
    EXPECT_TRUE(read.badLines.empty());
    EXPECT_EQ(read.totals, totals) << text;
}

TEST(SummaryTextTest, DamagedLinesAreSkippedAndTheRestKept) {
    const std::string text =
        "tindlebrook-summary 1\n"
        "folded 3\n"
        "letter first-letter c 4 3 2025-01-02 1101\n"
        "letter first-letter d 4 5 2025-01-02 1111\n"  // more right than meetings
        "letter spelling c 4 3 2025-01-02 1101\n"      // no such skill
        "letter first-letter e 2 1 2025-01-02 1101\n"  // more recent meetings than meetings
        "level 2 5 4 26 20 26 2025-01-02\n"
        "level 9 5 4 26 20 26 2025-01-02\n"
        "day 2025-01-02 61.5 20 15\n"
        "day 2025-01-03 61.5 20\n"
        "trophy gold\n"
        "day 2025-01-04 1.0 1 1";  // cut short
    const record::SummaryRead read = record::parseSummaryText(text);
    ASSERT_EQ(read.kind, record::SummaryRead::Kind::Ours);
    std::vector<int> lines;
    for (const auto& [line, why] : read.badLines) {
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<int>{4, 5, 6, 8, 10, 11, 12}));
    EXPECT_EQ(read.totals.foldedGeneration, 3);
    EXPECT_EQ(read.totals.letter(Skill::FirstLetter, 3).state(), LetterState::Known);
    EXPECT_EQ(read.totals.letters.size(), 1u);
    EXPECT_EQ(read.totals.levels[2].summaries, 4);
    EXPECT_EQ(read.totals.days.size(), 1u);
}

TEST(SummaryTextTest, HeaderOfAnotherVersionOrDamaged) {
    using Kind = record::SummaryRead::Kind;
    EXPECT_EQ(record::parseSummaryText("tindlebrook-summary 2\nfolded 1\n").kind, Kind::UnknownVersion);
    EXPECT_EQ(record::parseSummaryText("tindlebrook-summ").kind, Kind::Damaged);
    EXPECT_EQ(record::parseSummaryText("").kind, Kind::Damaged);
    EXPECT_EQ(record::parseSummaryText("folded 1\n").kind, Kind::Damaged);
}

}  // namespace
