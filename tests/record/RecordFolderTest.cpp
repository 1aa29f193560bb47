// The record's folder: the path rule, damaged files, two games at once, and
// folds stopped after each step as a crash would stop them.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "record/RecordFolder.h"
#include "tests/record/RecordTestSupport.h"

using record::RecordFolder;
using record::Skill;
using recordtest::answerEvent;
using recordtest::readText;
using recordtest::TempFolder;
using recordtest::writeText;

namespace {

// The two numbers are the format version and the journal's generation. Tests that need another
// version or a later generation spell out their own header, such as "tindlebrook-journal 7 1" or
// "tindlebrook-journal 1 5".
const char* const kHeader = "tindlebrook-journal 1 1\n";

// The line carries its own newline, so tests can join several into a journal's text. These answers
// are looked up under Skill::FirstLetter with the same letter number.
std::string answerLine(int letter, bool right = true) {
    return record::eventLine(answerEvent(2, letter, right));
}

// Sums over the days rather than the letters, so a line is counted whichever letter it names.
// Totals without days give 0.
int answersIn(const record::RecordRead& read) {
    int answers = 0;
    for (const auto& [day, tally] : read.totals.days) {
        answers += tally.answers;
    }
    return answers;
}

// Whether a warning says `part`; an empty part asks for nothing.
bool hasWarning(const std::vector<std::string>& warnings, const std::string& part) {
    // Table rows that expect no warning pass "" here. That nothing was said is checked by the
    // count of warnings beside the call, not by this result.
    if (part.empty()) {
        return true;
    }
    for (const std::string& w : warnings) {
        if (w.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Streamed after a check, so that a failure prints what the folder said.
std::string joined(const std::vector<std::string>& warnings) {
    std::string all;
    for (const std::string& w : warnings) {
        all += w + "\n";
    }
    return all;
}

// Both values come in as arguments, so no case touches the process environment. An absolute first
// value wins and loses its trailing slashes. When it is unset, empty or relative, the home folder
// is used, and when that is not absolute either, the path is empty, which means there is no place
// for a record.
TEST(RecordPathTest, FollowsTheXdgRules) {
    const struct {
        const char* xdg;
        const char* home;
        const char* want;
    } cases[] = {
        {"/data", "/home/kim", "/data/tindlebrook"},
        {"/data//", "/home/kim", "/data/tindlebrook"},
        {nullptr, "/home/kim", "/home/kim/.local/share/tindlebrook"},
        {"", "/home/kim/", "/home/kim/.local/share/tindlebrook"},
        {"data", "/home/kim", "/home/kim/.local/share/tindlebrook"},
        {"data", "home", ""},
        {nullptr, "/", "/.local/share/tindlebrook"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(record::recordFolderPath(c.xdg, c.home), c.want)
            << (c.xdg != nullptr ? c.xdg : "(unset)") << " " << (c.home != nullptr ? c.home : "(unset)");
    }
}

TEST(RecordFolderTest, WrittenAndReadBack) {
    TempFolder dir;
    // Neither parent exists yet, so prepare has to make the whole chain and not just the last
    // folder.
    const std::string folder = dir.file("deep/er/tindlebrook");
    {
        // The block closes the game before the journal is read back. The game and the later read
        // get the same items, because an answer may need them to find its letter.
        RecordFolder f(folder, recordtest::smallItems());
        std::vector<std::string> warnings;
        ASSERT_TRUE(f.prepare(warnings)) << joined(warnings);
        // Right, right, wrong, right: four meetings, three of them right, and "1101" in recent,
        // which shows that the oldest answer stands first. Reversed it would be "1011".
        for (const bool right : {true, true, false, true}) {
            EXPECT_TRUE(f.append(answerLine(3, right), warnings));
        }
        // This answer is stored with the number 2 but comes back below as a middle sound for
        // letter 5, by way of the items given to the folder.
        EXPECT_TRUE(f.append(record::eventLine(answerEvent(4, 2, true)), warnings));
        EXPECT_TRUE(warnings.empty()) << joined(warnings);
    }
    EXPECT_EQ(readText(folder + "/journal").substr(0, std::string(kHeader).size()), kHeader);
    const record::RecordRead read = RecordFolder::read(folder, recordtest::smallItems());
    EXPECT_TRUE(read.warnings.empty()) << joined(read.warnings);
    const record::LetterTally c = read.totals.letter(Skill::FirstLetter, 3);
    EXPECT_EQ(c.meetings, 4);
    EXPECT_EQ(c.firstTryRight, 3);
    EXPECT_EQ(c.recent, "1101");
    EXPECT_EQ(c.state(), record::LetterState::Known);
    EXPECT_EQ(read.totals.letter(Skill::MiddleSound, 5).meetings, 1);
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: the owner may do everything,
    // group and others nothing.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(RecordFolderTest, ReadingAFolderThatIsNotThereChangesNothing) {
    TempFolder dir;
    // A record not yet begun is no error, so it reads as empty totals without a warning.
    const record::RecordRead read = RecordFolder::read(dir.file("none"), {});
    EXPECT_TRUE(read.warnings.empty());
    EXPECT_TRUE(read.totals.letters.empty());
    // Reading must not make the folder, not even to put a lock in it.
    EXPECT_FALSE(recordtest::exists(dir.file("none")));
}

// A journal as some damage left it, read, then opened by a game that appends
// one answer for z: what is counted, what is said, and where the old file went.
TEST(RecordFolderTest, DamagedJournalsAreSkippedOrSetAsideNeverLost) {
    const std::string c = answerLine(3);
    const struct {
        const char* name;
        std::string journal;  // "/" makes a folder in its place
        int answersRead;      // by a reader, before the game opens it
        // Part of the single warning the reader gives, or "" where it must say nothing.
        const char* readWarning;
        const char* openWarning;  // "" for none
        // Whether the old journal moves to journal.unreadable-1 when the game opens the folder.
        bool setAside;
    } cases[] = {
        {"cut-short last line", kHeader + c + c.substr(0, 20), 1, "line 3: cut short", "", false},
        {"garbage line", kHeader + c + "\x01\xff garbage\n" + c, 2, "line 3: unknown event", "", false},
        {"unknown event", kHeader + c + "jump 2025-03-04 0.0 2\n" + c, 2, "line 3: unknown event 'jump'", "", false},
        {"bad number", kHeader + c + "start 2025-03-04 x 2\n" + c, 2, "line 3: bad seconds played", "", false},
        {"unknown version", "tindlebrook-journal 7 1\n" + c, 0, "version 7", "kept as", true},
        {"header damaged", "tindlebrook-jurnal 1 1\n" + c, 0, "first line is damaged", "kept as", true},
        {"no header", c + c, 0, "first line is damaged", "kept as", true},
        {"empty file", "", 0, "", "", false},
        {"a folder in its place", "/", 0, "not a file", "kept as", true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // A new folder for each row, so the number of a file set aside starts at 1 again.
        TempFolder dir;
        const std::string journal = dir.file("journal");
        if (k.journal == "/") {
            ASSERT_EQ(::mkdir(journal.c_str(), 0700), 0);
        } else {
            writeText(journal, k.journal);
        }
        // This read has to come before the game is prepared, since opening may move the damaged
        // file away and the damage would no longer be seen.
        const record::RecordRead before = RecordFolder::read(dir.path(), {});
        EXPECT_EQ(answersIn(before), k.answersRead);
        EXPECT_EQ(before.warnings.size(), std::string(k.readWarning).empty() ? 0u : 1u) << joined(before.warnings);
        EXPECT_TRUE(hasWarning(before.warnings, k.readWarning)) << joined(before.warnings);
        if (!before.warnings.empty()) {
            // A player with several files needs the path to find the one that is meant.
            EXPECT_TRUE(hasWarning(before.warnings, journal)) << "names the file: " << joined(before.warnings);
        }

        RecordFolder game(dir.path(), {});
        std::vector<std::string> warnings;
        ASSERT_TRUE(game.prepare(warnings));
        // Letter 26 stands in none of the rows, so its single meeting at the end can come from
        // this append alone. In the cut-short row the append must also end the broken line first.
        ASSERT_TRUE(game.append(answerLine(26), warnings));
        // Covers prepare and append together. Mending a cut last line is silent, so that row
        // expects no warning here although the reader gave one.
        EXPECT_EQ(warnings.size(), std::string(k.openWarning).empty() ? 0u : 1u) << joined(warnings);
        EXPECT_TRUE(hasWarning(warnings, k.openWarning)) << joined(warnings);
        const std::string aside = journal + ".unreadable-1";
        EXPECT_EQ(recordtest::exists(aside), k.setAside);
        // A folder set aside has no text to compare, so for that row its being there is enough.
        if (k.setAside && k.journal != "/") {
            EXPECT_EQ(readText(aside), k.journal) << "set aside as it was";
        }

        const record::RecordRead after = RecordFolder::read(dir.path(), {});
        // In the rows set aside this is 0 + 1: the old answers are kept in the other file but no
        // longer counted.
        EXPECT_EQ(answersIn(after), k.answersRead + 1) << "the good lines and the new one";
        EXPECT_EQ(after.totals.letter(Skill::FirstLetter, 26).meetings, 1);
    }
}

TEST(RecordFolderTest, ASecondFileSetAsideGetsTheNextName) {
    TempFolder dir;
    for (int n = 1; n <= 2; ++n) {
        // The second round writes over whatever the first left under this name, so there is again
        // an unreadable journal while the name ending in 1 is taken.
        writeText(dir.file("journal"), "tindlebrook-journal 9 1\n");
        RecordFolder game(dir.path(), {});
        std::vector<std::string> warnings;
        ASSERT_TRUE(game.prepare(warnings));
        EXPECT_TRUE(hasWarning(warnings, "journal.unreadable-" + std::to_string(n))) << joined(warnings);
    }
    // Both names must be there with their text, which shows that the second file did not replace
    // the first.
    EXPECT_EQ(readText(dir.file("journal.unreadable-1")), "tindlebrook-journal 9 1\n");
    EXPECT_EQ(readText(dir.file("journal.unreadable-2")), "tindlebrook-journal 9 1\n");
}

TEST(RecordFolderTest, ASummaryOfAnotherVersionIsSetAsideAndTheJournalStillCounts) {
    TempFolder dir;
    writeText(dir.file("summary"), "tindlebrook-summary 2\nsomething new\n");
    writeText(dir.file("journal"), kHeader + answerLine(3));
    RecordFolder game(dir.path(), {});
    std::vector<std::string> warnings;
    ASSERT_TRUE(game.prepare(warnings));
    EXPECT_TRUE(hasWarning(warnings, "summary.unreadable-1")) << joined(warnings);
    // A limit of 0 lets even this one-line journal be folded. The fold then writes a new summary,
    // which must not touch the one set aside.
    game.fold(0, warnings);
    EXPECT_EQ(readText(dir.file("summary.unreadable-1")), "tindlebrook-summary 2\nsomething new\n");
    // The one meeting comes from the journal, as nothing is taken from a summary of an unknown
    // version.
    EXPECT_EQ(RecordFolder::read(dir.path(), {}).totals.letter(Skill::FirstLetter, 3).meetings, 1);
}

TEST(RecordFolderTest, ASummaryWithDamagedLinesIsKeptAsItWasBeforeAFoldRewritesIt) {
    TempFolder dir;
    // Three good lines and a fourth that breaks off after its first number. The third gives letter
    // c, number 3, one meeting before the journal is added.
    const std::string old =
        "tindlebrook-summary 1\nfolded 4\nletter first-letter c 1 1 2025-03-01 1\nletter first-letter d 1\n";
    writeText(dir.file("summary"), old);
    // Generation 5 is one past "folded 4", so its line is not yet part of the summary and still
    // has to be counted.
    writeText(dir.file("journal"), std::string("tindlebrook-journal 1 5\n") + answerLine(3));
    RecordFolder game(dir.path(), {});
    std::vector<std::string> warnings;
    ASSERT_TRUE(game.prepare(warnings));
    EXPECT_TRUE(hasWarning(warnings, "line 4")) << joined(warnings);
    game.fold(0, warnings);
    EXPECT_TRUE(hasWarning(warnings, "summary.unreadable-1")) << joined(warnings);
    EXPECT_EQ(readText(dir.file("summary.unreadable-1")), old);
    const record::RecordRead read = RecordFolder::read(dir.path(), {});
    // The rewritten summary holds no damaged line, so reading is quiet again.
    EXPECT_TRUE(read.warnings.empty()) << joined(read.warnings);
    // One meeting from the old summary and one from the journal.
    EXPECT_EQ(read.totals.letter(Skill::FirstLetter, 3).meetings, 2);
    EXPECT_EQ(read.totals.foldedGeneration, 5);
}

TEST(RecordFolderTest, AFileInPlaceOfTheFolderKeepsNothingAndSaysSo) {
    TempFolder dir;
    writeText(dir.file("tindlebrook"), "not a folder");
    RecordFolder game(dir.file("tindlebrook"), {});
    std::vector<std::string> warnings;
    EXPECT_FALSE(game.prepare(warnings));
    EXPECT_TRUE(hasWarning(warnings, "is not a folder")) << joined(warnings);
    // Appending after a failed prepare must report failure and leave the file in the way as it is.
    EXPECT_FALSE(game.append(answerLine(3), warnings));
    EXPECT_EQ(readText(dir.file("tindlebrook")), "not a folder");
}

// A line another game left cut short is ended before the next one, so only
// the cut line is lost.
TEST(RecordFolderTest, ALineCutShortCostsOnlyItself) {
    TempFolder dir;
    RecordFolder game(dir.path(), {});
    std::vector<std::string> warnings;
    ASSERT_TRUE(game.prepare(warnings));
    ASSERT_TRUE(game.append(answerLine(1), warnings));
    {
        std::string cut = answerLine(2);
        // The 15 characters have no newline. The next line would run on from them and be lost as
        // well, unless the game ends them first. The cut comes after prepare, so the game has to
        // look at the journal's end when it appends.
        writeText(dir.file("journal"), readText(dir.file("journal")) + cut.substr(0, 15));
    }
    ASSERT_TRUE(game.append(answerLine(3), warnings));
    const record::RecordRead read = RecordFolder::read(dir.path(), {});
    // Letters 1 and 3 count. The piece of letter 2 gives the one warning below.
    EXPECT_EQ(answersIn(read), 2);
    EXPECT_EQ(read.totals.letter(Skill::FirstLetter, 3).meetings, 1);
    EXPECT_EQ(read.warnings.size(), 1u) << joined(read.warnings);
}

// Even, so that alternating right and wrong gives exactly half of each, and large enough for the
// two games to fold many times.
constexpr int kEachWrites = 400;

// Appends kEachWrites answers for `letter` through its own descriptors,
// folding whenever its journal passes a small size, as a game would.
void playAlongside(const std::string& folder, int letter) {
    RecordFolder game(folder, {});
    std::vector<std::string> warnings;
    // No check fails here, but the caller's exact count does when a game wrote nothing.
    if (!game.prepare(warnings)) {
        return;
    }
    for (int i = 0; i < kEachWrites; ++i) {
        // The result is not looked at, since a line that was not written shows as a missing
        // meeting in the totals.
        game.append(answerLine(letter, i % 2 == 0), warnings);
        // Both games can see the limit passed at the same moment, which is how two folds come to
        // compete for one journal.
        if (game.journalSize() > 2000) {
            game.fold(2000, warnings);
        }
    }
}

TEST(RecordFolderTest, TwoGamesInThreadsAppendAndFoldWithoutLossOrDoubles) {
    TempFolder dir;
    // std::thread copies its arguments, and the folder itself outlives both threads because they
    // are joined below.
    std::thread a(playAlongside, dir.path(), 1);
    std::thread b(playAlongside, dir.path(), 2);
    a.join();
    b.join();
    const record::RecordRead read = RecordFolder::read(dir.path(), {});
    EXPECT_TRUE(read.warnings.empty()) << joined(read.warnings);
    EXPECT_EQ(read.totals.letter(Skill::FirstLetter, 1).meetings, kEachWrites);
    EXPECT_EQ(read.totals.letter(Skill::FirstLetter, 2).meetings, kEachWrites);
    // The even turns are right answers: 200 of 400.
    EXPECT_EQ(read.totals.letter(Skill::FirstLetter, 1).firstTryRight, kEachWrites / 2);
    // Without this the counts could come out right although hardly a fold took place.
    EXPECT_GT(read.totals.foldedGeneration, 5) << "the games folded while the other appended";
}

TEST(RecordFolderTest, TwoGamesInProcessesAppendAndFoldWithoutLossOrDoubles) {
    TempFolder dir;
    // Both games open their folder after the fork, inside playAlongside, so the processes share no
    // descriptor and each takes the lock for itself.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves by _exit, so it neither goes on with the remaining tests nor runs the
    // destructor of the TempFolder the parent is still using.
    if (child == 0) {
        playAlongside(dir.path(), 1);
        ::_exit(0);
    }
    playAlongside(dir.path(), 2);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const record::RecordRead read = RecordFolder::read(dir.path(), {});
    EXPECT_TRUE(read.warnings.empty()) << joined(read.warnings);
    EXPECT_EQ(read.totals.letter(Skill::FirstLetter, 1).meetings, kEachWrites);
    EXPECT_EQ(read.totals.letter(Skill::FirstLetter, 2).meetings, kEachWrites);
}

// One game appends while another folds as often as it can: every line
// lands in a journal that is folded after it, never in one already read.
TEST(RecordFolderTest, AppendsDuringFoldsAreAllCounted) {
    constexpr int kLines = 6000;
    // In memory where there is such a folder: a fold syncs its files to the
    // disk, and thousands of them are the point here.
    std::error_code ec;
    // The form with an error code returns false where the folder is missing instead of throwing,
    // and "" then leaves the choice of place to TempFolder.
    TempFolder dir(std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "");
    RecordFolder writer(dir.path(), {});
    RecordFolder folder(dir.path(), {});
    std::vector<std::string> writerWarnings;
    std::vector<std::string> folderWarnings;
    ASSERT_TRUE(writer.prepare(writerWarnings) && folder.prepare(folderWarnings));
    // Written here while the other thread reads it, so it has to be atomic.
    std::atomic<bool> done{false};
    // The thread works on this test's variables by reference. Until it is joined, folderWarnings
    // belongs to it and must not be read here.
    std::thread folding([&] {
        while (!done) {
            folder.fold(0, folderWarnings);
            // The lock is not fair: without a pause the writer could wait long.
            std::this_thread::yield();
        }
    });
    // An ASSERT in this loop would return with the thread still joinable, and std::thread's
    // destructor would then end the program. Failures show in the warnings and the count instead.
    for (int i = 0; i < kLines; ++i) {
        writer.append(answerLine(1), writerWarnings);
    }
    // Must come before the join, as the folding loop has no other end.
    done = true;
    folding.join();
    EXPECT_TRUE(writerWarnings.empty() && folderWarnings.empty()) << joined(writerWarnings) << joined(folderWarnings);
    EXPECT_EQ(RecordFolder::read(dir.path(), {}).totals.letter(Skill::FirstLetter, 1).meetings, kLines);
}

// A fold stopped after each of its steps: a reader then sees every event
// once, the next game finishes the fold, and its own events count too.
TEST(RecordFolderTest, AFoldStoppedAfterAnyStepLosesNothingAndCountsNothingTwice) {
    using record::FoldStep;
    // The steps in order: the journal is renamed to journal.folding, the summary is written,
    // journal.folding is removed, a fresh journal is begun. The two flags tell which of the files
    // exist if the fold ends right after that step.
    const struct {
        FoldStep step;
        bool foldingLeft;
        bool journalLeft;
    } cases[] = {
        {FoldStep::JournalSetAside, true, false},
        {FoldStep::SummaryWritten, true, false},
        {FoldStep::FoldedRemoved, false, false},
        {FoldStep::FreshJournal, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        TempFolder dir;
        {
            RecordFolder game(dir.path(), {});
            std::vector<std::string> warnings;
            ASSERT_TRUE(game.prepare(warnings));
            // Three answers go into the summary by a whole fold, and two more are caught in the
            // stopped one, so a right reader finds 5.
            for (int i = 0; i < 3; ++i) {
                ASSERT_TRUE(game.append(answerLine(3), warnings));
            }
            // Folded once already, so the summary holds events too.
            game.fold(0, warnings);
            for (int i = 0; i < 2; ++i) {
                ASSERT_TRUE(game.append(answerLine(3), warnings));
            }
            // The third argument ends the fold after that step, leaving the files as a crash there
            // would.
            game.fold(0, warnings, c.step);
            EXPECT_TRUE(warnings.empty()) << joined(warnings);
        }
        EXPECT_EQ(recordtest::exists(dir.file("journal.folding")), c.foldingLeft);
        EXPECT_EQ(recordtest::exists(dir.file("journal")), c.journalLeft);
        // After SummaryWritten the last two answers stand both in the summary and in
        // journal.folding. The reader must see from the generation that they are already counted,
        // or it would find 7.
        EXPECT_EQ(RecordFolder::read(dir.path(), {}).totals.letter(Skill::FirstLetter, 3).meetings, 5);

        RecordFolder next(dir.path(), {});
        std::vector<std::string> warnings;
        // From here the second game meets the half-done fold and has to finish it without a
        // warning.
        ASSERT_TRUE(next.prepare(warnings));
        ASSERT_TRUE(next.append(answerLine(3), warnings));
        EXPECT_TRUE(warnings.empty()) << joined(warnings);
        EXPECT_FALSE(recordtest::exists(dir.file("journal.folding")));
        const record::RecordRead read = RecordFolder::read(dir.path(), {});
        EXPECT_EQ(read.totals.letter(Skill::FirstLetter, 3).meetings, 6);
        // The whole fold took generation 1 and the stopped one generation 2. Finishing it must not
        // count as a third.
        EXPECT_EQ(read.totals.foldedGeneration, 2);
        // One more fold shows that the repaired files are a sound base: the sixth answer moves to
        // the summary and the total stays 6.
        next.fold(0, warnings);
        EXPECT_EQ(RecordFolder::read(dir.path(), {}).totals.letter(Skill::FirstLetter, 3).meetings, 6);
    }
}

// A game that still has the folded journal open appends to the new one.
TEST(RecordFolderTest, AGameFollowsTheJournalAnotherFoldedAway) {
    TempFolder dir;
    RecordFolder first(dir.path(), {});
    RecordFolder second(dir.path(), {});
    std::vector<std::string> warnings;
    ASSERT_TRUE(first.prepare(warnings) && second.prepare(warnings));
    // Both games append once, so both have the same journal open before it is folded away.
    ASSERT_TRUE(first.append(answerLine(1), warnings));
    ASSERT_TRUE(second.append(answerLine(2), warnings));
    second.fold(0, warnings);
    // The first game's descriptor still leads to the old file. A line written there would be lost,
    // so it must notice that the name now belongs to another journal.
    ASSERT_TRUE(first.append(answerLine(1), warnings));
    // Looks into the journal itself, to show that the line went to the new file.
    EXPECT_NE(readText(dir.file("journal")).find(answerLine(1)), std::string::npos);
    const record::RecordRead read = RecordFolder::read(dir.path(), {});
    EXPECT_EQ(read.totals.letter(Skill::FirstLetter, 1).meetings, 2);
    EXPECT_EQ(read.totals.letter(Skill::FirstLetter, 2).meetings, 1);
}

// Clearing leaves nothing of the record to read, keeps what was set aside,
// and a game that goes on appending starts a fresh journal.
TEST(RecordFolderTest, ClearingRemovesTheRecordAndAGameGoesOnInAFreshJournal) {
    TempFolder dir;
    RecordFolder game(dir.path(), {});
    std::vector<std::string> warnings;
    ASSERT_TRUE(game.prepare(warnings));
    ASSERT_TRUE(game.append(answerLine(1), warnings));
    game.fold(0, warnings);
    ASSERT_TRUE(game.append(answerLine(2), warnings));
    // Stands for a fold that was broken off. Its generation is later than the one folded above, so
    // its answer still counts.
    writeText(dir.file("journal.folding"), "tindlebrook-journal 1 5\n" + answerLine(3));
    writeText(dir.file("summary.damaged-1"), "kept as it was\n");
    // One letter from each place: 1 in the summary, 2 in the journal, 3 in journal.folding. This
    // makes sure that clearing has all three to remove.
    ASSERT_EQ(RecordFolder::read(dir.path(), {}).totals.letters.size(), 3u);

    EXPECT_TRUE(RecordFolder::clear(dir.path(), warnings)) << joined(warnings);
    EXPECT_TRUE(RecordFolder::read(dir.path(), {}).totals.letters.empty());
    for (const char* gone : {"summary", "journal", "journal.folding"}) {
        EXPECT_FALSE(recordtest::exists(dir.file(gone))) << gone;
    }
    EXPECT_EQ(readText(dir.file("summary.damaged-1")), "kept as it was\n");

    // The game was open during the clearing and its journal is gone, so it has to begin another
    // without being prepared again.
    ASSERT_TRUE(game.append(answerLine(4), warnings));
    const record::RecordRead read = RecordFolder::read(dir.path(), {});
    EXPECT_TRUE(read.warnings.empty()) << joined(read.warnings);
    // Letter 4 alone: nothing from before the clearing comes back.
    EXPECT_EQ(read.totals.letters.size(), 1u);
    EXPECT_EQ(read.totals.letter(Skill::FirstLetter, 4).meetings, 1);
    EXPECT_TRUE(warnings.empty()) << joined(warnings);
}

TEST(RecordFolderTest, ClearingAFolderThatIsNotThereMakesNothing) {
    TempFolder dir;
    std::vector<std::string> warnings;
    EXPECT_TRUE(RecordFolder::clear(dir.file("none"), warnings));
    // An empty path is what recordFolderPath gives when neither value is usable. There is no
    // record then, so clearing counts as done.
    EXPECT_TRUE(RecordFolder::clear("", warnings));
    EXPECT_FALSE(recordtest::exists(dir.file("none")));
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
