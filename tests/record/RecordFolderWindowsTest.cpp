// The record's folder keeps its promises on Windows: lines appended whole by
// games side by side, locks that exclude across handles, folds and clears
// while another game holds the journal open, damaged lines skipped, and
// folders named beyond ASCII. Built for Windows only and run under Wine by
// tools/windows-test (the POSIX forms have RecordFolderTest beside this one).

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "record/FileLock.h"
#include "record/RecordFiles.h"
#include "record/RecordFolder.h"

namespace {

namespace fs = std::filesystem;

using record::RecordFolder;
using record::Skill;

// u8string gives char8_t, so the bytes are copied one by one into the plain string that
// RecordFolder takes.
std::string utf8(const fs::path& p) {
    const std::u8string s = p.u8string();
    return {s.begin(), s.end()};
}

// A path made from char8_t is read as UTF-8 whatever the code page of the system.
fs::path fromUtf8(const std::string& s) {
    return fs::path(std::u8string(s.begin(), s.end()));
}

// A wrong answer is given as letter 26, so letter 26 itself should be asked with right left true.
// The fixed day puts these answers into one day's tally.
std::string answerLine(int letter, bool right = true) {
    record::RecordEvent e;
    e.kind = record::EventKind::Answer;
    e.day = "2025-03-04";
    e.level = 2;
    e.asked = letter;
    e.given = right ? letter : 26;
    e.right = right;
    e.answerTenths = 23;
    return record::eventLine(e);
}

// Adds up the day tallies, so the result does not depend on which letters were asked.
int answersIn(const record::RecordRead& read) {
    int answers = 0;
    for (const auto& [day, tally] : read.totals.days) {
        answers += tally.answers;
    }
    return answers;
}

std::string joined(const std::vector<std::string>& warnings) {
    std::string all;
    for (const std::string& w : warnings) {
        all += w + "\n";
    }
    return all;
}

// Gives each test an empty folder of its own, named after the test. The helpers reach the files
// through the standard library and not through the record's own file code, so that a mistake there
// cannot hide itself.
class RecordFolderWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A name beyond ASCII, so every call must take the path as UTF-8 and make it wide.
        m_dir = fs::temp_directory_path() / (std::string("tb-record-") + info->name()) /
                fs::path(u8"Zo\u00eb \u8bb0\u5f55");
        // Clears what a run that ended before its TearDown may have left, since old lines would be
        // counted too.
        fs::remove_all(m_dir.parent_path());
        fs::create_directories(m_dir);
        m_folder = utf8(m_dir);
    }
    // The parent goes as well, because SetUp made two levels.
    void TearDown() override { fs::remove_all(m_dir.parent_path()); }

    // Windows takes the forward slash as a separator too.
    [[nodiscard]] std::string file(const std::string& name) const { return m_folder + "/" + name; }
    // Binary mode keeps "\n" a single byte, so sizes and texts compare exactly. A file already
    // there is replaced.
    static void put(const std::string& path, const std::string& text) {
        std::ofstream(fromUtf8(path), std::ios::binary) << text;
    }
    // A file that cannot be opened reads as "", so a test that expects text fails on the
    // comparison.
    static std::string read(const std::string& path) {
        std::ifstream in(fromUtf8(path), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A set, because the order of a directory listing is not fixed. Comparing the whole set also
    // catches files that nobody expected.
    [[nodiscard]] std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(m_dir)) out.insert(utf8(e.path().filename()));
        return out;
    }

    fs::path m_dir;
    std::string m_folder;
};

TEST_F(RecordFolderWindowsTest, WrittenAndReadBackInAFolderNamedBeyondAscii) {
    RecordFolder game(m_folder, {});
    std::vector<std::string> warnings;
    ASSERT_TRUE(game.prepare(warnings)) << joined(warnings);
    for (int letter = 1; letter <= 3; ++letter) {
        ASSERT_TRUE(game.append(answerLine(letter), warnings)) << joined(warnings);
    }
    EXPECT_TRUE(warnings.empty()) << joined(warnings);
    // The size the game reports is the file's own size in bytes, header included.
    EXPECT_EQ(game.journalSize(), static_cast<std::int64_t>(read(file("journal")).size()));
    // The exact text would show a newline turned into two characters, or a line out of order.
    EXPECT_EQ(read(file("journal")), "tindlebrook-journal 1 1\n" + answerLine(1) + answerLine(2) + answerLine(3));
    const record::RecordRead back = RecordFolder::read(m_folder, {});
    EXPECT_TRUE(back.warnings.empty()) << joined(back.warnings);
    EXPECT_EQ(answersIn(back), 3);
    // The lock file stays beside the journal, and there is no summary before the first fold.
    EXPECT_EQ(names(), (std::set<std::string>{"journal", "lock"}));
}

// LockFileEx belongs to the handle: a second lock file open in the same
// program waits for the first's exclusive lock, as a second game would.
TEST_F(RecordFolderWindowsTest, AnExclusiveLockKeepsOutEveryOtherHandleUntilItGoes) {
    for (const record::LockKind second : {record::LockKind::Shared, record::LockKind::Exclusive}) {
        SCOPED_TRACE(second == record::LockKind::Shared ? "shared after exclusive" : "exclusive after exclusive");
        std::string error;
        // Two separate opens of one file give two handles, which stand for two games.
        auto first = record::LockFile::open(file("lock"), error);
        auto other = record::LockFile::open(file("lock"), error);
        ASSERT_TRUE(first && other) << error;
        // inside is true while the first handle has its lock. The waiter copies it to sawInside as
        // soon as it gets in, and held tells that it got in at all.
        std::atomic<bool> inside{false};
        std::atomic<bool> sawInside{false};
        std::atomic<bool> held{false};
        // Declared outside the block, so that it can be joined after the lock has gone.
        std::thread waiter;
        {
            // The lock lasts as long as this object and is let go at the end of the block.
            const auto lock = first->hold(record::LockKind::Exclusive);
            inside = true;
            waiter = std::thread([&] {
                const auto mine = other->hold(second);
                sawInside = inside.load();
                held = true;
            });
            // Long enough for a lock that does not wait to be taken at once.
            ::Sleep(200);
            // An EXPECT, since an ASSERT would leave the test with the thread still joinable and
            // end the program.
            EXPECT_FALSE(held.load()) << "the second handle took the lock while the first held it";
            // Set back while the lock is still held, so a waiter that really waited can read only
            // false.
            inside = false;
        }
        // Joining inside the block would never return, as the waiter needs the lock that the block
        // holds.
        waiter.join();
        EXPECT_TRUE(held.load());
        EXPECT_FALSE(sawInside.load());
    }
}

TEST_F(RecordFolderWindowsTest, SharedLocksAreHeldSideBySide) {
    std::string error;
    auto first = record::LockFile::open(file("lock"), error);
    auto other = record::LockFile::open(file("lock"), error);
    ASSERT_TRUE(first && other) << error;
    // Held until the test ends, so the reader has to get its lock beside this one. If shared locks
    // kept each other out, the join below would hang.
    const auto a = first->hold(record::LockKind::Shared);
    std::atomic<bool> held{false};
    std::thread reader([&] {
        const auto b = other->hold(record::LockKind::Shared);
        held = true;
    });
    reader.join();
    EXPECT_TRUE(held.load());
}

// Even, so that half the answers are right, and enough for the two games to fold more than five
// times.
constexpr int kEachWrites = 300;

// Appends kEachWrites answers for `letter` through its own handles, folding
// whenever its journal passes a small size, as a game would.
void playAlongside(const std::string& folder, int letter) {
    RecordFolder game(folder, {});
    std::vector<std::string> warnings;
    // A game that cannot start writes nothing, and the exact counts of the caller then fail.
    if (!game.prepare(warnings)) {
        return;
    }
    for (int i = 0; i < kEachWrites; ++i) {
        game.append(answerLine(letter, i % 2 == 0), warnings);
        // The same limit decides when to fold and is handed to the fold. Both games may pass it at
        // about the same time.
        if (game.journalSize() > 2000) {
            game.fold(2000, warnings);
        }
    }
}

// Games appending side by side under the shared lock: every line lands
// whole, none over another's.
TEST_F(RecordFolderWindowsTest, GamesAppendingSideBySideLoseNoLine) {
    // No game folds here, so all 1600 lines meet in one journal and the appends alone are tested.
    constexpr int kGames = 4;
    constexpr int kLines = 400;
    std::vector<std::thread> games;
    for (int g = 1; g <= kGames; ++g) {
        // g is captured by value because the loop goes on changing it, and this is needed for
        // m_folder.
        games.emplace_back([this, g] {
            RecordFolder game(m_folder, {});
            std::vector<std::string> warnings;
            if (game.prepare(warnings)) {
                for (int i = 0; i < kLines; ++i) {
                    game.append(answerLine(g), warnings);
                }
            }
            // Checked in the thread, as the warnings end with it.
            EXPECT_TRUE(warnings.empty()) << joined(warnings);
        });
    }
    for (std::thread& t : games) {
        t.join();
    }
    const record::RecordRead read = RecordFolder::read(m_folder, {});
    EXPECT_TRUE(read.warnings.empty()) << joined(read.warnings);
    for (int g = 1; g <= kGames; ++g) {
        // Each game has a letter of its own, so a low count names the game that lost lines. A torn
        // line would also have given a warning above.
        EXPECT_EQ(read.totals.letter(Skill::FirstLetter, g).meetings, kLines) << "game " << g;
    }
}

TEST_F(RecordFolderWindowsTest, TwoGamesInThreadsAppendAndFoldWithoutLossOrDoubles) {
    // The threads get copies of the path and open the folder themselves, so they share no handle.
    std::thread a(playAlongside, m_folder, 1);
    std::thread b(playAlongside, m_folder, 2);
    a.join();
    b.join();
    const record::RecordRead read = RecordFolder::read(m_folder, {});
    EXPECT_TRUE(read.warnings.empty()) << joined(read.warnings);
    EXPECT_EQ(read.totals.letter(Skill::FirstLetter, 1).meetings, kEachWrites);
    EXPECT_EQ(read.totals.letter(Skill::FirstLetter, 2).meetings, kEachWrites);
    // The even turns are right: 150 of 300.
    EXPECT_EQ(read.totals.letter(Skill::FirstLetter, 1).firstTryRight, kEachWrites / 2);
    // Makes sure that the folds took place, without which the counts would prove little.
    EXPECT_GT(read.totals.foldedGeneration, 5) << "the games folded while the other appended";
    // Each fold's removed journal is gone once no game holds it open.
    for (const std::string& name : names()) {
        // A journal.folding or a file still waiting to be deleted would fail here.
        EXPECT_TRUE(name == "journal" || name == "summary" || name == "lock") << name;
    }
}

// The other game is this program again, started with TB_RECORD_CHILD naming
// the folder; it plays letter 1 while this one plays letter 2, once the
// other has begun.
TEST(RecordFolderWindowsProcessTest, TwoGamesInProcessesAppendAndFoldWithoutLossOrDoubles) {
    // The child is started with a filter that leads it to this same test. It has to turn off here,
    // before the lines below delete the folder it is to play in and start yet another child.
    if (const char* child = std::getenv("TB_RECORD_CHILD")) {
        playAlongside(child, 1);
        return;
    }
    const fs::path dir = fs::temp_directory_path() / "tb-record-processes";
    // This test has no fixture, so it clears leftovers itself. Old answers would spoil the exact
    // counts.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string folder = utf8(dir);
    std::wstring self(MAX_PATH, L'\0');
    // The call returns the length without the closing zero, and resizing to it cuts off the unused
    // rest.
    self.resize(::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    // The quotes keep a program path with spaces in one piece. The string is not const because
    // CreateProcessW may write to the command line it is given.
    std::wstring command = L"\"" + self + L"\" --gtest_filter=RecordFolderWindowsProcessTest.*";
    // The child inherits this process's environment, so the variable is set just before the start
    // and taken away right after it.
    ASSERT_NE(::SetEnvironmentVariableW(L"TB_RECORD_CHILD", dir.wstring().c_str()), 0);
    STARTUPINFOW start{};
    // Windows tells the version of the structure by its size, so this must be filled in.
    start.cb = sizeof start;
    PROCESS_INFORMATION other{};
    const bool started = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                                          nullptr, &start, &other) != 0;
    ::SetEnvironmentVariableW(L"TB_RECORD_CHILD", nullptr);
    ASSERT_TRUE(started) << "cannot start the other game: " << ::GetLastError();
    // Waits until the child's first answer can be read, so that the two games really overlap. It
    // gives up after 1000 rounds of 10 ms, about ten seconds, and plays on; the counts at the end
    // then tell.
    for (int i = 0; i < 1000 && RecordFolder::read(folder, {}).totals.letter(Skill::FirstLetter, 1).meetings == 0;
         ++i) {
        ::Sleep(10);
    }
    playAlongside(folder, 2);
    ::WaitForSingleObject(other.hProcess, INFINITE);
    // Starts as a failure, so an exit code that cannot be fetched does not pass for success.
    DWORD code = 1;
    ::GetExitCodeProcess(other.hProcess, &code);
    ::CloseHandle(other.hProcess);
    ::CloseHandle(other.hThread);
    // The child is a whole test run, so 0 means that its checks passed too.
    EXPECT_EQ(code, 0u);
    const record::RecordRead read = RecordFolder::read(folder, {});
    EXPECT_TRUE(read.warnings.empty()) << joined(read.warnings);
    EXPECT_EQ(read.totals.letter(Skill::FirstLetter, 1).meetings, kEachWrites);
    EXPECT_EQ(read.totals.letter(Skill::FirstLetter, 2).meetings, kEachWrites);
    EXPECT_GT(read.totals.foldedGeneration, 5) << "the games folded while the other appended";
    fs::remove_all(dir);
}

// The fold renames and removes a journal another game still holds open
// (it shares deletion); that game sees the new journal by its file index
// and writes there. Folding again before it has closed the old one must find
// the name journal.folding free.
TEST_F(RecordFolderWindowsTest, AFoldWhileAnotherGameHoldsTheJournalOpenLosesNothing) {
    // Held by pointers so that the test can close both games before it looks at the names left in
    // the folder.
    auto holder = std::make_unique<RecordFolder>(m_folder, record::ItemLetters{});
    auto folder = std::make_unique<RecordFolder>(m_folder, record::ItemLetters{});
    std::vector<std::string> warnings;
    ASSERT_TRUE(holder->prepare(warnings) && folder->prepare(warnings)) << joined(warnings);
    // Both games append before the fold, so both have the generation 1 journal open.
    ASSERT_TRUE(holder->append(answerLine(1), warnings));
    ASSERT_TRUE(folder->append(answerLine(2), warnings));

    folder->fold(0, warnings);
    EXPECT_TRUE(warnings.empty()) << joined(warnings);
    // Only the header is left, as the two answers have moved to the summary.
    EXPECT_EQ(read(file("journal")), "tindlebrook-journal 1 2\n") << "a fresh journal, one generation on";
    ASSERT_TRUE(folder->append(answerLine(3), warnings));
    // The holder still has the first journal open. If that file still blocked the name
    // journal.folding, this fold could not rename the second one.
    folder->fold(0, warnings);
    EXPECT_TRUE(warnings.empty()) << "the second fold, the old journal still open: " << joined(warnings);
    EXPECT_EQ(read(file("journal")), "tindlebrook-journal 1 3\n");

    // The holder has missed a whole generation: its file is number 1 and the journal is now number
    // 3.
    ASSERT_TRUE(holder->append(answerLine(4), warnings));
    EXPECT_TRUE(warnings.empty()) << joined(warnings);
    EXPECT_EQ(read(file("journal")), "tindlebrook-journal 1 3\n" + answerLine(4))
        << "the holder follows the journal to its new file";
    const record::RecordRead back = RecordFolder::read(m_folder, {});
    EXPECT_TRUE(back.warnings.empty()) << joined(back.warnings);
    // Answers 1 and 2 come from the first fold, 3 from the second, and 4 is still in the journal.
    EXPECT_EQ(answersIn(back), 4);
    // Generations 1 and 2 are folded, and the open journal is the third.
    EXPECT_EQ(back.totals.foldedGeneration, 2);
    // A journal removed while open goes when its last holder lets it go.
    holder.reset();
    folder.reset();
    // With both games closed, nothing of the removed journals may be left.
    EXPECT_EQ(names(), (std::set<std::string>{"journal", "lock", "summary"}));
}

// Cleared while a game holds the journal open: the files go at once, so a
// new journal takes the name, and the game writes there.
TEST_F(RecordFolderWindowsTest, ClearingWhileAnotherGameHoldsTheJournalOpen) {
    RecordFolder game(m_folder, {});
    std::vector<std::string> warnings;
    ASSERT_TRUE(game.prepare(warnings));
    ASSERT_TRUE(game.append(answerLine(1), warnings));
    // Folding first gives the clearing a summary to remove as well as a journal.
    game.fold(0, warnings);
    ASSERT_TRUE(game.append(answerLine(2), warnings));
    EXPECT_TRUE(RecordFolder::clear(m_folder, warnings)) << joined(warnings);
    for (const char* gone : {"journal", "summary", "journal.folding"}) {
        // Looks at the listing while the game is still open, where a file that waited for its last
        // handle could still show its name.
        EXPECT_EQ(names().count(gone), 0u) << gone;
    }
    EXPECT_EQ(answersIn(RecordFolder::read(m_folder, {})), 0);
    // The game's handle leads to a removed file, so it has to see that and begin a new journal by
    // itself.
    ASSERT_TRUE(game.append(answerLine(3), warnings)) << joined(warnings);
    EXPECT_TRUE(warnings.empty()) << joined(warnings);
    const record::RecordRead back = RecordFolder::read(m_folder, {});
    // The cleared answers 1 and 2 stay gone, and only the new one counts.
    EXPECT_EQ(answersIn(back), 1);
    EXPECT_EQ(back.totals.letter(Skill::FirstLetter, 3).meetings, 1);
    EXPECT_EQ(names(), (std::set<std::string>{"journal", "lock"})) << "the old journal went with its last handle";
}

TEST_F(RecordFolderWindowsTest, DamagedJournalsAreSkippedOrSetAsideNeverLost) {
    const std::string c = answerLine(3);
    const std::string header = "tindlebrook-journal 1 1\n";
    const struct {
        const char* name;
        std::string journal;  // "/" makes a folder in its place
        int answersRead;
        const char* readWarning;  // "" for none
        bool setAside;
    } cases[] = {
        {"garbage line", header + c + "\x01\xff garbage\n" + c, 2, "line 3: unknown event", false},
        {"cut-short last line", header + c + c.substr(0, 20), 1, "line 3: cut short", false},
        {"header damaged", "tindlebrook-jurnal 1 1\n" + c, 0, "first line is damaged", true},
        {"a folder in its place", "/", 0, "not a file", true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Empties the folder between rows, so that the number of a file set aside starts at 1 each
        // time.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        if (k.journal == "/") {
            fs::create_directory(fromUtf8(file("journal")));
        } else {
            put(file("journal"), k.journal);
        }
        const record::RecordRead before = RecordFolder::read(m_folder, {});
        EXPECT_EQ(answersIn(before), k.answersRead);
        // Has to stop the test if it fails, because the next line reads the first warning.
        ASSERT_EQ(before.warnings.size(), 1u) << joined(before.warnings);
        EXPECT_NE(before.warnings[0].find(k.readWarning), std::string::npos) << before.warnings[0];

        RecordFolder game(m_folder, {});
        std::vector<std::string> warnings;
        ASSERT_TRUE(game.prepare(warnings)) << joined(warnings);
        // Letter 26 is in none of the rows, so its one meeting below is this line.
        ASSERT_TRUE(game.append(answerLine(26), warnings)) << joined(warnings);
        EXPECT_EQ(names().count("journal.unreadable-1"), k.setAside ? 1u : 0u);
        if (k.setAside && k.journal != "/") {
            EXPECT_EQ(read(file("journal.unreadable-1")), k.journal) << "set aside as it was";
        }
        const record::RecordRead after = RecordFolder::read(m_folder, {});
        // For files set aside this is 0 + 1, as their old lines are kept but not counted.
        EXPECT_EQ(answersIn(after), k.answersRead + 1) << "the good lines and the new one";
        EXPECT_EQ(after.totals.letter(Skill::FirstLetter, 26).meetings, 1);
    }
}

TEST_F(RecordFolderWindowsTest, FilesAreGoneAndRenamedAtOnceWhileStillOpen) {
    put(file("a"), "one\n");
    // This handle stays open through the rename and the removal, in the way another game would
    // hold the journal.
    auto open = record::files::OpenFile::openToAppend(file("a"));
    ASSERT_TRUE(open);
    ASSERT_TRUE(record::files::renameFile(file("a"), file("b")));
    // The question is whether the path leads to the same file, so the handle follows the rename to
    // the new name.
    EXPECT_TRUE(open->isFileAt(file("b")));
    put(file("a"), "two\n");
    EXPECT_FALSE(open->isFileAt(file("a"))) << "a new file under the old name is another file";
    ASSERT_TRUE(record::files::removeFile(file("b")));
    // The name has to be free at once and not when the last handle closes, since a fold needs it
    // straight away.
    EXPECT_EQ(record::files::pathInfo(file("b")).kind, record::files::Kind::Missing);
    put(file("b"), "three\n");
    EXPECT_EQ(read(file("b")), "three\n") << "the name is free for a new file";
    // The result is the number of bytes written, five here. They go to the removed file and not to
    // the new one under its name.
    EXPECT_EQ(open->append("more\n", 5), 5) << "the removed file is still written by its holder";
    open.reset();
    // Both are the files written later. The first one is gone now that its handle is closed.
    EXPECT_EQ(names(), (std::set<std::string>{"a", "b"}));

    EXPECT_FALSE(record::files::removeFile(file("none")));
    // Failures are told through errno here too, so callers can tell a missing file from a folder
    // in its place.
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(record::files::OpenFile::openToAppend(file("none")), nullptr);
    EXPECT_EQ(errno, ENOENT);
    fs::create_directory(fromUtf8(file("folder")));
    EXPECT_EQ(record::files::OpenFile::openToAppend(file("folder")), nullptr);
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(record::files::pathInfo(file("folder")).kind, record::files::Kind::Folder);
    // "two\n" is four bytes, which also shows that no newline was widened.
    EXPECT_EQ(record::files::pathInfo(file("a")).size, 4);
}

}  // namespace
