// Reading small files safely and changing them from several programs at once.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FileUpdate.h"

namespace fs = std::filesystem;

namespace {

// Runs engine::updateFile, readSmallFile and followLinks against real files in a temporary folder
// that is made new for each test and removed after it. Most changes go through addOne, so the
// number in the file counts the changes that got through. The tests race forked processes on one
// file, hold the lock through a second open of the lock file, and put folders, pipes, devices and
// links where a plain file should be. The table-driven tests that create files clear the shared
// path before each case.
class FileUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the real name over the X's in this same buffer, so it must be a writable
        // string, and it names the new folder afterwards.
        std::string pattern = (fs::temp_directory_path() / "tb-update-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_path = (m_dir / "counter").string();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A missing file and an empty one both give "" here, so a test that must tell them apart needs
    // another check.
    [[nodiscard]] static std::string readText(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The unnamed stream closes at the end of the statement, so the text is in the file before the
    // caller goes on.
    static void writeText(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path m_dir;
    std::string m_path;
};

// Adds one to the number in the file.
std::string addOne(const std::optional<std::string>& now) {
    // No file and an empty file both count as 0, so the first change writes "1" and a file holding
    // "7" becomes "8". Other text that does not start with a number would make stoi throw.
    return std::to_string((now && !now->empty() ? std::stoi(*now) : 0) + 1);
}

TEST_F(FileUpdateTest, ProcessesChangingOneFileAtOnceLoseNoChange) {
    // Each change reads the number and writes it one higher: a change made
    // between another's read and its write would be lost from the count.
    constexpr int kProcesses = 3;
    constexpr int kChanges = 100;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child leaves through _exit. If it returned instead, it would run TearDown as well
        // and delete the folder while the other processes still use it. Its failures reach the
        // parent only as the exit status.
        if (pid == 0) {
            int failures = 0;
            for (int i = 0; i < kChanges; ++i) {
                // updateFile returns an error text or nothing, so a filled optional counts as one
                // failure.
                failures += engine::updateFile(m_path, 64, addOne) ? 1 : 0;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        // Every child has to end before the count is read below, or a change still on its way
        // would look like a lost one.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a change failed";
    }
    // The file is absent at first, so 3 processes with 100 changes each must leave "300". A single
    // lost change would leave "299".
    EXPECT_EQ(readText(m_path), std::to_string(kProcesses * kChanges));
}

TEST_F(FileUpdateTest, TheChangeIsMadeUnderTheLockAndAHeldLockIsNotWaitedForEndlessly) {
    const std::string lockPath = m_path + ".lock";
    writeText(m_path, "7");
    bool called = false;
    // Notes that it ran, so the test can tell an update refused before the change from one that
    // got as far as making it.
    const auto change = [&called](const std::optional<std::string>& now) {
        called = true;
        return addOne(now);
    };
    {
        // Another program in the middle of its change.
        const int other = ::open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(other, 0);
        // A flock lock belongs to the open file, not to the process, so this second open conflicts
        // with updateFile just as another program's would.
        ASSERT_EQ(::flock(other, LOCK_EX), 0);
        // The last argument is the longest wait for the lock. Zero makes the call give up while
        // this same thread still holds the lock.
        const auto error = engine::updateFile(m_path, 64, change, std::chrono::milliseconds(0));
        ASSERT_TRUE(error);
        EXPECT_NE(error->find("held by another program"), std::string::npos) << *error;
        EXPECT_FALSE(called) << "nothing is read or changed without the lock";
        EXPECT_EQ(readText(m_path), "7");
        ::close(other);
    }

    // While the change is being made, no one else can take the lock.
    int othersLock = 0;
    // Runs as the change itself, so it tries the lock at the very moment updateFile should be
    // holding it.
    const auto tryLock = [&](const std::optional<std::string>& now) {
        const int fd = ::open(lockPath.c_str(), O_RDWR);
        // Without LOCK_NB this would wait for a lock that its own caller holds, and never return.
        // -1 means the lock was refused, while -2 means the lock file could not be opened, which
        // would prove nothing.
        othersLock = fd >= 0 ? ::flock(fd, LOCK_EX | LOCK_NB) : -2;
        if (fd >= 0) {
            ::close(fd);
        }
        return addOne(now);
    };
    // Closing the descriptor at the end of the block above released the first lock, so this update
    // goes through and turns 7 into 8.
    EXPECT_EQ(engine::updateFile(m_path, 64, tryLock), std::nullopt);
    EXPECT_EQ(othersLock, -1) << "another open of the lock file got the lock during the change";
    EXPECT_EQ(readText(m_path), "8");
    EXPECT_TRUE(fs::exists(lockPath)) << "the lock file stays, so every program locks the same one";
}

TEST_F(FileUpdateTest, WhatCannotBeReadAsASmallFileIsLeftAsItIs) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* says;
    };
    const Case cases[] = {
        {"too large", [](const std::string& p) { writeText(p, std::string(65, '1')); }, "larger than 64 bytes"},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "a folder"},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a pipe"},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "a device"},
    };
    for (const Case& c : cases) {
        // For a symbolic link this removes the link itself, not what it points to.
        fs::remove_all(m_path);
        c.make(m_path);
        // symlink_status does not follow links, so the link to the device must still be a link
        // afterwards and not a plain file put in its place.
        const auto before = fs::symlink_status(m_path).type();
        bool called = false;
        const auto error = engine::updateFile(m_path, 64, [&called](const std::optional<std::string>& now) {
            called = true;
            return addOne(now);
        });
        ASSERT_TRUE(error) << c.name;
        EXPECT_NE(error->find(c.says), std::string::npos) << c.name << ": " << *error;
        EXPECT_FALSE(called) << c.name;
        EXPECT_EQ(fs::symlink_status(m_path).type(), before) << c.name;
        // Only the "too large" case leaves a regular file. Reading the pipe here would block, and
        // the device never comes to an end.
        if (before == fs::file_type::regular) {
            EXPECT_EQ(readText(m_path), std::string(65, '1')) << c.name;
        }
    }
}

TEST_F(FileUpdateTest, ReadsOnlyRegularFilesWithinTheSize) {
    using engine::SmallFileState;
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        SmallFileState state;
        std::string text;
    };
    const Case cases[] = {
        {"nothing there", [](const std::string&) {}, SmallFileState::Missing, ""},
        {"empty", [](const std::string& p) { writeText(p, ""); }, SmallFileState::Read, ""},
        {"just the size", [](const std::string& p) { writeText(p, std::string(16, 'a')); }, SmallFileState::Read,
         std::string(16, 'a')},
        {"one byte over", [](const std::string& p) { writeText(p, std::string(17, 'a')); }, SmallFileState::TooLarge,
         ""},
        {"a link to a file",
         [this](const std::string& p) {
             writeText(m_dir / "real", "hi\n");
             fs::create_symlink("real", p);
         },
         SmallFileState::Read, "hi\n"},
        {"a link to nothing", [](const std::string& p) { fs::create_symlink("gone", p); }, SmallFileState::Missing, ""},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, SmallFileState::NotRegular,
         ""},
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         SmallFileState::NotRegular, ""},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, SmallFileState::NotRegular, ""},
        {"under a file", [](const std::string&) {}, SmallFileState::Failed, ""},
    };
    for (const Case& c : cases) {
        fs::remove_all(m_path);
        fs::remove_all(m_dir / "real");
        c.make(m_path);
        // "under a file": a path that goes on past a plain file.
        const std::string path =
            c.state == SmallFileState::Failed ? (writeText(m_path, "x"), m_path + "/inside") : m_path;
        // With a limit of 16, 16 bytes are still read and 17 are TooLarge with no text handed
        // over. The path past a plain file fails with ENOTDIR, not ENOENT, so it is Failed rather
        // than Missing.
        const engine::SmallFile f = engine::readSmallFile(path, 16);
        EXPECT_EQ(f.state, c.state) << c.name << ": " << f.reason;
        EXPECT_EQ(f.text, c.text) << c.name;
        // A missing file is an ordinary answer and carries no reason. The states other than Read
        // and Missing must explain themselves.
        EXPECT_EQ(f.reason.empty(), c.state == SmallFileState::Read || c.state == SmallFileState::Missing)
            << c.name << ": " << f.reason;
    }
}

TEST_F(FileUpdateTest, FollowsLinksToTheFileAtTheirEnd) {
    const std::string dir = m_dir.string();
    fs::create_directories(m_dir / "sub");
    fs::create_symlink(dir + "/sub/file", m_dir / "absolute");
    fs::create_symlink("sub/file", m_dir / "relative");
    fs::create_symlink("../relative", m_dir / "sub" / "up");
    fs::create_symlink("circle-b", m_dir / "circle-a");
    fs::create_symlink("circle-a", m_dir / "circle-b");
    struct Case {
        std::string from;
        std::string want;  // empty: an error
    };
    // A relative target replaces the last name of the link's own path, and ".." is not folded:
    // sub/up leads to sub/../relative, and that to sub/../sub/file. Neither plain nor sub/file
    // exists, so the end of a chain need not be there. The circle must end in an error instead of
    // going round for ever.
    const Case cases[] = {
        {dir + "/plain", dir + "/plain"},
        {dir + "/absolute", dir + "/sub/file"},
        {dir + "/relative", dir + "/sub/file"},
        {dir + "/sub/up", dir + "/sub/../sub/file"},
        {dir + "/circle-a", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(engine::followLinks(c.from, error), c.want) << c.from;
        EXPECT_EQ(error.empty(), !c.want.empty()) << c.from << ": " << error;
    }
}

}  // namespace
