// The recorder the screens call: what it writes, the time it counts as
// played, the calls it refuses, and a year of heavy play kept small.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "record/Recorder.h"
#include "tests/record/RecordTestSupport.h"

using record::FolderRecorder;
using record::RecordFolder;
using record::Skill;
using recordtest::TempFolder;

namespace {

// A clock the test moves by hand.
struct HandClock {
    std::string day = "2025-03-04";
    double now = 1000.0;

    // Both functions capture `this`, so the HandClock must outlive the recorder built from it and
    // must stay where it is. Each test declares it before the recorder, and a change to `day` or
    // `now` is seen the next time the recorder asks.
    record::RecordClock clock() {
        return {[this] { return day; }, [this] { return now; }};
    }
};

FolderRecorder::Options optionsFor(const std::string& folder, HandClock& hand) {
    return {.folder = folder, .items = recordtest::smallItems(), .clock = hand.clock()};
}

TEST(RecorderTest, EveryCallIsWrittenAndTheGapsBetweenThemArePlayed) {
    TempFolder dir;
    HandClock hand;
    {
        FolderRecorder rec(optionsFor(dir.path(), hand));
        rec.levelStarted(4);  // the run's first call counts no time
        hand.now += 4.0;
        rec.answer({.level = 4, .asked = 2, .given = 5, .right = true, .firstTry = true, .seconds = 3.96});
        hand.now += 500.0;  // away from the game: counted up to a minute
        rec.answer({.level = 4, .asked = 1, .given = 5, .right = false, .firstTry = true, .seconds = 500.0});
        hand.now += 2.5;
        rec.answer({.level = 4, .asked = 1, .given = 1, .right = true, .firstTry = false, .seconds = 2.5});
        hand.day = "2025-03-05";
        hand.now += 1.0;
        rec.summaryReached(4, 19, 20);
        // The queue is flushed before the warnings are taken, so a write that failed would already
        // have left its warning.
        rec.flush();
        EXPECT_TRUE(rec.takeWarnings().empty());
        // The destructor writes what is queued; nothing is left to write here.
    }
    // The number after each day is the gap since the call before, not the answer's own time: the
    // 500 s pause is cut to 60.0 there, while the answer keeps its 500.0 at the end of the line.
    // 3.96 s is rounded to 4.0, and the letters 5 and 1 are written as e and a.
    EXPECT_EQ(recordtest::readText(dir.file("journal")),
              "tindlebrook-journal 1 1\n"
              "start 2025-03-04 0.0 4\n"
              "answer 2025-03-04 4.0 4 2 e right first 4.0\n"
              "answer 2025-03-04 60.0 4 1 e wrong first 500.0\n"
              "answer 2025-03-04 2.5 4 1 a right again 2.5\n"
              "summary 2025-03-05 1.0 4 19 20\n");
    const record::RecordRead read = RecordFolder::read(dir.path(), recordtest::smallItems());
    // In tenths: 0 + 40 + 600 + 25 = 665. The last second belongs to the next day, on which the
    // summary was reached.
    EXPECT_EQ(read.totals.days.at("2025-03-04").playedTenths, 665);
    EXPECT_EQ(read.totals.levels[4].bestScore, 19);
    // Item 1 practises a and was answered twice, but the second answer was not a first try, so it
    // makes no second meeting.
    EXPECT_EQ(read.totals.letter(Skill::MiddleSound, 1).meetings, 1);
    EXPECT_EQ(read.totals.letter(Skill::MiddleSound, 5).firstTryRight, 1);
}

TEST(RecorderTest, ADestroyedRecorderHasWrittenEverything) {
    TempFolder dir;
    HandClock hand;
    {
        FolderRecorder rec(optionsFor(dir.path(), hand));
        // There is no flush here on purpose: the 500 answers may still be queued when the block
        // ends, and the destructor has to write them out before the folder is read.
        for (int i = 0; i < 500; ++i) {
            rec.answer({.level = 2, .asked = 1 + i % 26, .given = 1, .right = i % 26 == 0});
        }
    }
    // An empty item table is enough, as level 2 asks for letters directly.
    EXPECT_EQ(RecordFolder::read(dir.path(), {}).totals.days.at("2025-03-04").answers, 500);
}

TEST(RecorderTest, CallsItCannotKeepAreRefusedWithAWarning) {
    TempFolder dir;
    HandClock hand;
    FolderRecorder rec(optionsFor(dir.path(), hand));
    // Ten calls, each breaking one rule: two levels outside 1 to 5, two letters outside 1 to 26,
    // item 100, a given letter of 0, a score above its rounds, a negative score, no rounds at all,
    // and a day that is not a date.
    rec.levelStarted(0);
    rec.levelStarted(6);
    rec.answer({.level = 2, .asked = 27, .given = 1});
    rec.answer({.level = 2, .asked = 0, .given = 1});
    rec.answer({.level = 5, .asked = 100, .given = 1});
    rec.answer({.level = 3, .asked = 2, .given = 0});
    rec.summaryReached(2, 27, 26);
    rec.summaryReached(2, -1, 26);
    rec.summaryReached(2, 0, 0);
    hand.day = "someday";
    rec.levelStarted(2);
    rec.flush();
    EXPECT_EQ(rec.takeWarnings().size(), 10u);
    EXPECT_TRUE(rec.takeWarnings().empty()) << "taken once";
    EXPECT_FALSE(recordtest::exists(dir.file("journal"))) << "nothing recorded, nothing made";
}

TEST(RecorderTest, AFolderThatCannotBeMadeIsWarnedOfAndTheGameGoesOn) {
    TempFolder dir;
    recordtest::writeText(dir.file("file"), "x");
    HandClock hand;
    // The parent of the wanted folder is a plain file, so making the folder fails whatever rights
    // the user running the test has.
    FolderRecorder rec(optionsFor(dir.file("file/record"), hand));
    rec.levelStarted(1);
    rec.levelStarted(1);
    rec.flush();
    const std::vector<std::string> warnings = rec.takeWarnings();
    // Two calls, one warning: the failure is not reported again for each event.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot be kept"), std::string::npos) << warnings[0];
}

std::string dayText(std::chrono::sys_days day) {
    const std::chrono::year_month_day ymd(day);
    char text[16];
    // Zero padding gives a fixed width of ten characters, which fits the buffer with its end mark.
    // Day 31 after 2025-01-01 becomes 2025-02-01.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

std::uintmax_t folderBytes(const std::string& folder) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        bytes += entry.file_size();
    }
    return bytes;
}

// A heavy day: the game opened once, every level started and finished twice,
// 300 answers, a third of them wrong at first and then put right.
TEST(RecorderTest, AYearOfHeavyDailyPlayStaysUnderAMegabyte) {
    constexpr int kDays = 365;
    constexpr int kAnswers = 300;
    TempFolder dir;
    HandClock hand;
    const std::chrono::sys_days first = std::chrono::year{2025} / 1 / 1;
    std::uintmax_t largest = 0;
    for (int d = 0; d < kDays; ++d) {
        hand.day = dayText(first + std::chrono::days{d});
        // A new recorder each day, destroyed at the end of the loop's turn, so the next day starts
        // from what is on disk and not from anything in memory.
        FolderRecorder rec(optionsFor(dir.path(), hand));
        for (int i = 0; i < kAnswers; ++i) {
            // Blocks of 30 answers: the 300 answers make ten blocks, so levels 1 to 5 come round
            // twice a day.
            const int level = 1 + (i / 30) % 5;
            if (i % 30 == 0) {
                rec.levelStarted(level);
            }
            hand.now += 4.5;
            // Item levels alternate between items 1 and 2, the ones smallItems() has; letter
            // levels run through all 26 letters.
            const int asked = record::asksItems(level) ? 1 + i % 2 : 1 + i % 26;
            const bool wrongFirst = i % 3 == 0;
            rec.answer({.level = level, .asked = asked, .given = 1, .right = !wrongFirst, .seconds = 4.5});
            if (wrongFirst) {
                rec.answer({.level = level, .asked = asked, .given = 2, .right = true, .firstTry = false});
            }
            if (i % 30 == 29) {
                rec.summaryReached(level, 20, 30);
            }
        }
        rec.flush();
        ASSERT_TRUE(rec.takeWarnings().empty());
        // Measured every day after the flush, since folding can shrink the folder and the size at
        // the year's end could miss the peak.
        largest = std::max(largest, folderBytes(dir.path()));
    }
    const record::RecordRead read = RecordFolder::read(dir.path(), recordtest::smallItems());
    EXPECT_TRUE(read.warnings.empty());
    ASSERT_EQ(read.totals.days.size(), static_cast<std::size_t>(kDays));
    int answers = 0;
    for (const auto& [day, t] : read.totals.days) {
        answers += t.answers;
    }
    // Every third answer is put right by a second one, so a day has 300 + 100 answers and the year
    // 365 * 400 = 146000.
    EXPECT_EQ(answers, kDays * (kAnswers + kAnswers / 3));
    EXPECT_EQ(read.totals.levels[1].started, kDays * 2);
    EXPECT_GT(read.totals.foldedGeneration, 50) << "folded every few days";
    EXPECT_LT(largest, 1024u * 1024u);
    RecordProperty("largest_record_bytes", static_cast<int>(largest));
    std::printf("a year of heavy play: the record was at most %ju bytes\n", largest);
}

}  // namespace
