// The journal's lines: every event written and read back, and the lines a
// damaged journal holds refused with a reason.

#include <gtest/gtest.h>

#include "record/RecordEvent.h"
#include "tests/record/RecordTestSupport.h"

using record::EventKind;
using record::RecordEvent;

namespace {

// Times are whole tenths of a second: 605 is written as 60.5. Day and time are fixed here, so a
// test picks only the level.
RecordEvent started(int level) {
    RecordEvent e;
    e.kind = EventKind::LevelStarted;
    e.day = "2025-12-31";
    e.playedTenths = 605;
    e.level = level;
    return e;
}

// Builds on started(), so a summary shares its day and time and differs in kind, score and rounds.
RecordEvent summary(int level, int score, int rounds) {
    RecordEvent e = started(level);
    e.kind = EventKind::SummaryReached;
    e.score = score;
    e.rounds = rounds;
    return e;
}

TEST(RecordEventTest, EveryEventReadsBackAsWritten) {
    // Level 4 asks about an item by its number, 17, while the answer given is a letter, where 15
    // is o. The 36000 tenths set below are written as 3600.0.
    RecordEvent wordAnswer = recordtest::answerEvent(4, 17, false, false);
    wordAnswer.given = 15;
    wordAnswer.answerTenths = 36000;
    const struct {
        RecordEvent event;
        const char* line;
    } cases[] = {
        {started(1), "start 2025-12-31 60.5 1\n"},
        {recordtest::answerEvent(2, 3, true), "answer 2025-03-04 0.0 2 c c right first 2.3\n"},
        {recordtest::answerEvent(3, 26, false, false), "answer 2025-03-04 0.0 3 z z wrong again 2.3\n"},
        {wordAnswer, "answer 2025-03-04 0.0 4 17 o wrong again 3600.0\n"},
        {summary(5, 0, 20), "summary 2025-12-31 60.5 5 0 20\n"},
        {summary(2, 26, 26), "summary 2025-12-31 60.5 2 26 26\n"},
    };
    for (const auto& c : cases) {
        const std::string line = record::eventLine(c.event);
        EXPECT_EQ(line, c.line);
        std::string why;
        // eventLine ends its text with a newline, and the parser is given the line without it, so
        // the last character is cut off first.
        const auto back = record::parseEventLine(std::string_view(line).substr(0, line.size() - 1), why);
        ASSERT_TRUE(back.has_value()) << line << why;
        EXPECT_EQ(*back, c.event) << line;
    }
}

// The line cut short has 8 fields, and a trailing space makes a tenth, empty one. What counts as a
// question depends on the level: level 2 takes a letter and refuses 7, level 4 takes a number and
// refuses c and 100. An empty line is refused for its event name, so the name is judged before the
// number of fields.
TEST(RecordEventTest, DamagedLinesAreRefusedWithTheirReason) {
    const struct {
        const char* line;
        const char* why;
    } cases[] = {
        {"answer 2025-03-04 0.0 2 c c right fi", "wants 9 fields"},
        {"answer 2025-03-04 0.0 2 c c right first 2.3 ", "wants 9 fields"},
        {"jump 2025-03-04 0.0 2", "unknown event 'jump'"},
        {"", "unknown event ''"},
        {"start 2025-3-04 0.0 2", "bad day"},
        {"start 2025-13-04 0.0 2", "bad day"},
        {"start 2025-03-04 -1.0 2", "bad seconds played"},
        {"start 2025-03-04 1.25 2", "bad seconds played"},
        {"start 2025-03-04 nan 2", "bad seconds played"},
        {"start 2025-03-04 1e3 2", "bad seconds played"},
        {"start 2025-03-04 3600.1 2", "bad seconds played"},
        {"start 2025-03-04 0.0 6", "bad level"},
        {"start 2025-03-04 0.0 0", "bad level"},
        {"answer 2025-03-04 0.0 2 7 c right first 2.3", "bad question"},
        {"answer 2025-03-04 0.0 4 c c right first 2.3", "bad question"},
        {"answer 2025-03-04 0.0 4 100 c right first 2.3", "bad question"},
        {"answer 2025-03-04 0.0 2 c C right first 2.3", "bad answer"},
        {"answer 2025-03-04 0.0 2 c c yes first 2.3", "right|wrong"},
        {"answer 2025-03-04 0.0 2 c c right twice 2.3", "right|wrong"},
        {"answer 2025-03-04 0.0 2 c c right first inf", "bad seconds to answer"},
        {"summary 2025-03-04 0.0 2 27 26", "bad score"},
        {"summary 2025-03-04 0.0 2 1 0", "bad score"},
        {"summary 2025-03-04 0.0 2 1 101", "bad score"},
    };
    for (const auto& c : cases) {
        // Fresh for each line, so an earlier reason cannot satisfy the search, which accepts the
        // expected words anywhere in the message.
        std::string why;
        EXPECT_FALSE(record::parseEventLine(c.line, why).has_value()) << c.line;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.line << " -> " << why;
    }
}

TEST(RecordEventTest, TheHeaderSaysWhoseJournalItIs) {
    using Kind = record::JournalHeader::Kind;
    EXPECT_EQ(record::journalHeader(7), "tindlebrook-journal 1 7\n");
    const struct {
        const char* line;
        Kind kind;
        std::int64_t generation;
    } cases[] = {
        {"tindlebrook-journal 1 7", Kind::Ours, 7},
        {"tindlebrook-journal 2 7", Kind::UnknownVersion, 0},
        {"tindlebrook-journal 2", Kind::UnknownVersion, 0},
        {"tindlebrook-journal 1", Kind::Damaged, 0},
        {"tindlebrook-journal 1 0", Kind::Damaged, 0},
        {"tindlebrook-journal 1 x", Kind::Damaged, 0},
        {"tindlebrook-jour", Kind::Damaged, 0},
        {"start 2025-03-04 0.0 2", Kind::Damaged, 0},
        {"", Kind::Damaged, 0},
    };
    // The version is judged before the generation: version 2 without a generation is still an
    // unknown version, but version 1 without one is damaged. Generation 0 is refused, and it is
    // also what comes back in these cases when the header is not accepted.
    for (const auto& c : cases) {
        const record::JournalHeader h = record::parseJournalHeader(c.line);
        EXPECT_EQ(h.kind, c.kind) << c.line;
        EXPECT_EQ(h.generation, c.generation) << c.line;
    }
}

}  // namespace
