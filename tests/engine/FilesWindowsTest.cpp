// The Windows forms of the whole-file writer, the small-file reader and the
// locked change keep the promises of their headers. Built for Windows only
// and run under Wine by tools/windows-test (the Linux forms have their own
// tests beside this one).

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/FileUpdate.h"
#include "engine/core/FileWriter.h"

namespace {

namespace fs = std::filesystem;

// Checks on Windows that the writer, reader, locked update and link follower work on real files.
// The engine is given paths as UTF-8 strings, and the helpers here turn them into wide paths for
// the tests' own file access. Each test has a folder named after itself. One writer test passes in
// functions that note their calls in globals and fail on request, while other tests hold a file, a
// pipe or the lock open through Win32 calls, or race threads on one file.
std::string utf8(const fs::path& p) {
    const std::u8string s = p.u8string();
    return {s.begin(), s.end()};
}

// The char8_t string is what makes path take the bytes as UTF-8. From a plain std::string, Windows
// would read them in the active code page.
fs::path fromUtf8(const std::string& s) {
    return fs::path(std::u8string(s.begin(), s.end()));
}

class FilesWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / (std::string("tb-files-") + info->name());
        // The folder's name is the same on every run, so what a run that was cut short left behind
        // is removed first.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_file = utf8(m_dir / "settings.ini");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Binary mode here and in read keeps the bytes as they are. Text mode would turn \n into \r\n
    // on the way out and hide a \r on the way in.
    static void put(const std::string& path, const std::string& text) {
        std::ofstream(fromUtf8(path), std::ios::binary) << text;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(fromUtf8(path), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A set, because a folder is listed in no promised order and the tests compare the whole list
    // at once.
    [[nodiscard]] std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(m_dir)) out.insert(utf8(e.path().filename()));
        return out;
    }

    fs::path m_dir;
    std::string m_file;
};

// What the writer's injected calls saw, in order.
std::vector<std::string> g_steps;
// SetUp does not reset these globals, so a test that passes the recording functions must set both
// flags and clear the steps before each write.
bool g_failSync = false;
bool g_failRename = false;

int recordSync(int fd) {
    g_steps.push_back("sync");
    if (g_failSync) {
        // ENOSPC is what the "No space" in the table below comes from. The error text must carry
        // the cause, not just say that something failed.
        errno = ENOSPC;
        return -1;
    }
    return ::_commit(fd);
}

int recordRename(const char* from, const char* to) {
    g_steps.push_back("rename");
    if (g_failRename) {
        errno = EACCES;
        return -1;
    }
    // Without MOVEFILE_REPLACE_EXISTING the move would fail on a name already in use. The call
    // returns nonzero for success, so the result is turned round into the 0 or -1 of rename.
    return ::MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0 ? 0 : -1;
}

TEST_F(FilesWindowsTest, WriterReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    put(m_file, "old text\n");
    // The new text is 3 bytes against the old 9, so anything left over from the old file would
    // show. A returned optional holds an error, so false means it went well.
    ASSERT_FALSE(engine::writeWholeFile(m_file, "new", 3));
    EXPECT_EQ(read(m_file), "new");
    EXPECT_EQ(names(), std::set<std::string>{"settings.ini"});
    // A file that was not there is made.
    const std::string fresh = utf8(m_dir / "fresh.ini");
    ASSERT_FALSE(engine::writeWholeFile(fresh, "x\n", 2));
    EXPECT_EQ(read(fresh), "x\n") << "written as bytes, no \\r added";
}

TEST_F(FilesWindowsTest, WriterFlushesBeforeItRenamesAndAFailedStepKeepsTheOldFile) {
    struct Case {
        const char* name;
        bool failSync;
        bool failRename;
        std::vector<std::string> steps;
        const char* says;  // null: no failure
    };
    // A failed flush must end the work before the rename, so its list holds "sync" alone. A failed
    // rename is still noted, which gives the same steps as success.
    const Case cases[] = {
        {"all well", false, false, {"sync", "rename"}, nullptr},
        {"the flush fails", true, false, {"sync"}, "No space"},
        {"the rename fails", false, true, {"sync", "rename"}, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case that succeeds leaves the new text behind, so every case puts the old text back
        // first.
        put(m_file, "old text\n");
        g_steps.clear();
        g_failSync = c.failSync;
        g_failRename = c.failRename;
        const auto error = engine::writeWholeFile(m_file, "new text\n", 9, {recordSync, recordRename});
        EXPECT_EQ(g_steps, c.steps);
        if (c.says == nullptr) {
            EXPECT_FALSE(error);
            EXPECT_EQ(read(m_file), "new text\n");
        } else {
            ASSERT_TRUE(error);
            EXPECT_NE(error->find(m_file), std::string::npos) << *error;
            EXPECT_NE(error->find(c.says), std::string::npos) << *error;
            EXPECT_EQ(read(m_file), "old text\n");
        }
        EXPECT_EQ(names(), std::set<std::string>{"settings.ini"}) << "no temporary file is left";
    }
}

TEST_F(FilesWindowsTest, WriterRefusesAFolderAndWritesAnyUtf8Name) {
    const std::string folder = utf8(m_dir / "sub");
    fs::create_directory(fromUtf8(folder));
    const auto error = engine::writeWholeFile(folder, "x", 1);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("Is a directory"), std::string::npos) << *error;
    EXPECT_TRUE(fs::is_directory(fromUtf8(folder)));

    const std::string named = utf8(m_dir) + "\\Zo\xc3\xab \xe6\x96\x87\xe4\xbb\xb6.ini";
    ASSERT_FALSE(engine::writeWholeFile(named, "ok", 2));
    // This looks the file up by a wide literal and not through fromUtf8, so a mistake made alike
    // in both conversions could not hide itself.
    EXPECT_TRUE(fs::is_regular_file(m_dir / L"Zo\u00eb \u6587\u4ef6.ini")) << "the wide name is the UTF-8 one";
    EXPECT_EQ(read(named), "ok");
}

TEST_F(FilesWindowsTest, WriterWritesADeviceInPlace) {
    // NUL takes anything; a temporary file beside it would be NUL.xxxxxx in the current folder.
    const fs::path before = fs::current_path();
    // A stray temporary file for the bare name NUL would land in the current folder, so that is
    // made the test's folder, where names() can see it.
    fs::current_path(m_dir);
    EXPECT_FALSE(engine::writeWholeFile("NUL", "x", 1));
    // Put back before TearDown, since Windows does not remove a folder that is a process's current
    // one.
    fs::current_path(before);
    EXPECT_TRUE(names().empty());
}

TEST_F(FilesWindowsTest, ReaderSaysWhatIsThere) {
    const std::string small = utf8(m_dir / "small.ini");
    const std::string full = utf8(m_dir / "full.ini");
    const std::string over = utf8(m_dir / "over.ini");
    put(small, "sound=off\r\n");
    put(full, std::string(16, 'a'));
    put(over, std::string(17, 'a'));
    struct Case {
        std::string path;
        engine::SmallFileState state;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {utf8(m_dir / "missing.ini"), engine::SmallFileState::Missing, "", ""},
        {utf8(m_dir / "no-folder" / "x.ini"), engine::SmallFileState::Missing, "", ""},
        {utf8(m_dir), engine::SmallFileState::NotRegular, "", "it is a folder"},
        {small, engine::SmallFileState::Read, "sound=off\r\n", ""},
        {full, engine::SmallFileState::Read, std::string(16, 'a'), ""},
        {over, engine::SmallFileState::TooLarge, "", "it is larger than 16 bytes"},
        {"NUL", engine::SmallFileState::NotRegular, "", "it is a device"},
        // A pipe no one writes into: reading it would wait for ever.
        {"\\\\.\\pipe\\tb-files-test", engine::SmallFileState::NotRegular, "", "it is a pipe"},
    };
    // The pipe has to exist before the loop and stay open through it, or there would be no pipe to
    // find at its path.
    HANDLE pipe =
        ::CreateNamedPipeW(L"\\\\.\\pipe\\tb-files-test", PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 64, 64, 0, nullptr);
    // CreateNamedPipeW reports failure with INVALID_HANDLE_VALUE, not null, so a check for null
    // would miss it.
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const engine::SmallFile f = engine::readSmallFile(c.path, 16);
        EXPECT_EQ(f.state, c.state);
        EXPECT_EQ(f.text, c.text);
        EXPECT_EQ(f.reason, c.reason);
    }
    ::CloseHandle(pipe);
}

TEST_F(FilesWindowsTest, AFileOpenElsewhereIsStillReadAndReplaced) {
    put(m_file, "old text\n");
    // Held open as another program's reader would (sharing read and write, not delete).
    HANDLE other = ::CreateFileW(fromUtf8(m_file).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    // The read takes place while the other handle is open. That handle is closed before the write
    // below, because one opened without FILE_SHARE_DELETE can keep a file from being replaced.
    const engine::SmallFile f = engine::readSmallFile(m_file, 100);
    EXPECT_EQ(f.state, engine::SmallFileState::Read);
    EXPECT_EQ(f.text, "old text\n");
    ::CloseHandle(other);
    // The reader itself shares delete, so a writer may replace the file while it reads.
    ASSERT_FALSE(engine::writeWholeFile(m_file, "new", 3));
    EXPECT_EQ(read(m_file), "new");
}

TEST_F(FilesWindowsTest, UpdateHandsOverTheFileAsItIsNow) {
    std::vector<std::optional<std::string>> seen;
    // Keeps what it was handed before building on it. No file counts as empty text, so the first
    // call gives "line\n" and the second "line\nline\n".
    const auto change = [&seen](const std::optional<std::string>& now) {
        seen.push_back(now);
        return now.value_or("") + "line\n";
    };
    ASSERT_FALSE(engine::updateFile(m_file, 100, change));
    ASSERT_FALSE(engine::updateFile(m_file, 100, change));
    // An ASSERT, because the next lines read both entries and would run past the end of a shorter
    // list.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0]) << "no file yet";
    EXPECT_EQ(seen[1], "line\n");
    EXPECT_EQ(read(m_file), "line\nline\n");
    // The lock file stays after the update, and no other name may be left.
    EXPECT_EQ(names(), (std::set<std::string>{"settings.ini", "settings.ini.lock"}));

    // One byte over the limit of 100. The update must be refused and all 101 bytes kept, not cut
    // to fit.
    put(m_file, std::string(101, 'a'));
    const auto error = engine::updateFile(m_file, 100, change);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("it is left as it is"), std::string::npos) << *error;
    EXPECT_EQ(read(m_file), std::string(101, 'a'));
}

TEST_F(FilesWindowsTest, UpdateWaitsForTheLockOnlySoLong) {
    // Shares reading, writing and deleting, so updateFile can open the same lock file and is
    // stopped by the lock itself, not by a refused open.
    HANDLE lock = ::CreateFileW(fromUtf8(m_file + ".lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    OVERLAPPED at{};
    // The zeroed OVERLAPPED starts the range at offset 0, and the two MAXDWORD values make its
    // length the greatest possible. The lock belongs to this handle, so it also holds off another
    // handle in the same process.
    ASSERT_NE(::LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &at), 0);
    put(m_file, "old\n");
    bool called = false;
    const auto started = std::chrono::steady_clock::now();
    const auto error = engine::updateFile(
        m_file, 100,
        [&called](const std::optional<std::string>&) {
            called = true;
            return std::string("new\n");
        },
        std::chrono::milliseconds(200));
    const auto waited = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("held by another program"), std::string::npos) << *error;
    EXPECT_FALSE(called);
    EXPECT_EQ(read(m_file), "old\n");
    // At least 200 ms shows that the call really waited for the lock. The loose upper bound shows
    // that it gave up, with room for a slow machine.
    EXPECT_GE(waited, std::chrono::milliseconds(200));
    EXPECT_LT(waited, std::chrono::seconds(5));
    // Unlocking must name the same range that was locked, so this one starts at offset 0 as well.
    OVERLAPPED again{};
    ::UnlockFileEx(lock, 0, MAXDWORD, MAXDWORD, &again);
    ::CloseHandle(lock);
    // With the lock released, the same update goes through, so the refusal above came from the
    // lock alone.
    EXPECT_FALSE(engine::updateFile(m_file, 100, [](const std::optional<std::string>&) { return std::string("x"); }));
}

TEST_F(FilesWindowsTest, ChangesAtTheSameTimeLoseNothing) {
    // Each change adds one line to what it finds; under the lock none is lost.
    constexpr int kWriters = 4;
    constexpr int kChanges = 25;
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([this, &failures] {
            for (int i = 0; i < kChanges; ++i) {
                // A change may have to queue behind the other three writers, hence the long wait.
                // All changes together make 100 lines of 2 bytes, and those 200 bytes stay well
                // under the limit of 4096.
                const auto error = engine::updateFile(
                    m_file, 4096, [](const std::optional<std::string>& now) { return now.value_or("") + "x\n"; },
                    std::chrono::seconds(20));
                if (error) {
                    // Failures are counted in an atomic shared by the threads and judged once,
                    // after they have all ended.
                    ++failures;
                }
            }
        });
    }
    // The file is read only after every thread has ended. Destroying a thread that was not joined
    // would end the whole program.
    for (auto& t : writers) t.join();
    EXPECT_EQ(failures.load(), 0);
    const std::string text = read(m_file);
    // 4 writers with 25 changes each must leave 100 lines. Two changes built on the same text
    // would leave fewer.
    EXPECT_EQ(static_cast<int>(std::count(text.begin(), text.end(), '\n')), kWriters * kChanges);
}

TEST_F(FilesWindowsTest, APathWithoutLinksIsItself) {
    std::string error;
    // The file does not exist yet, and that is no error: the path comes back as it was given. The
    // second call checks the same with the file in place.
    EXPECT_EQ(engine::followLinks(m_file, error), m_file);
    put(m_file, "x");
    EXPECT_EQ(engine::followLinks(m_file, error), m_file);
    EXPECT_TRUE(error.empty());
}

}  // namespace
