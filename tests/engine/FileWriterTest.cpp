// The whole-file writer's promise: the name points at the new file or still
// at the old one, never at a file written over in place, and the new data
// and its name reach the disk in that order.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FileWriter.h"

namespace {

namespace fs = std::filesystem;

// Runs engine::writeWholeFile with its own sync and rename functions, which note each call and
// then either make the real one or fail with EIO. Those functions have no object to work on, so
// the noted steps and the step to fail are static and SetUp has to clear them. Every test starts
// from a settings.ini with the old text, then looks at what the name, open descriptors, hard links
// and the folder show after a write.
class FileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tb-writer-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = (dir / "settings.ini").string();
        put(file, "old text\n");
        steps.clear();
        failAt.clear();
    }
    void TearDown() override { fs::remove_all(dir); }

    static void put(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // pread takes its own offset, so the descriptor's position does not move and the text is read
    // from the start. A failed read gives "".
    static std::string readFd(int fd) {
        std::string text(64, '\0');
        const ssize_t n = ::pread(fd, text.data(), text.size(), 0);
        text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return text;
    }
    std::optional<std::string> write(const std::string& text) {
        return engine::writeWholeFile(file, text.data(), text.size(), {recordSync, recordRename});
    }
    // Every name in the folder: a temporary file left behind shows here.
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& e : fs::directory_iterator(dir)) {
            all.push_back(e.path().filename().string());
        }
        return all;
    }

    // The calls seen, in order: "sync file", "sync folder", "rename".
    static inline std::vector<std::string> steps;
    // The step that fails (with EIO), or none.
    static inline std::string failAt;

    static int recordSync(int fd) {
        // The writer passes only a descriptor, so fstat is what tells the file's sync from the
        // folder's.
        struct stat st {};
        ::fstat(fd, &st);
        const std::string step = S_ISDIR(st.st_mode) ? "sync folder" : "sync file";
        // Noted before the failure is decided, so a failing step also shows in the list.
        steps.push_back(step);
        if (step == failAt) {
            errno = EIO;
            return -1;
        }
        return ::fsync(fd);
    }
    // Works like recordSync: the call is noted first, then fails with errno set as a real rename
    // would, or goes through.
    static int recordRename(const char* from, const char* to) {
        steps.emplace_back("rename");
        if (failAt == "rename") {
            errno = EIO;
            return -1;
        }
        return std::rename(from, to);
    }

    fs::path dir;
    std::string file;
};

TEST_F(FileWriterTest, TheNameMovesToANewFileAndTheOldOneStaysWholeForWhoeverHasItOpen) {
    // This descriptor and the hard link below stay with the old inode when the name moves on.
    // Writing in place would show through both of them.
    const int held = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    const std::string link = (dir / "kept.ini").string();
    ASSERT_EQ(::link(file.c_str(), link.c_str()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    ASSERT_EQ(write("new text\n"), std::nullopt);

    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "the file was written over in place";
    EXPECT_EQ(read(file), "new text\n");
    EXPECT_EQ(readFd(held), "old text\n") << "a reader of the old file saw it change";
    EXPECT_EQ(read(link), "old text\n") << "a hard link to the old file saw it change";
    ::close(held);
}

TEST_F(FileWriterTest, TheDataReachesTheDiskBeforeTheRenameAndTheRenameBeforeTheEnd) {
    ASSERT_EQ(write("new text\n"), std::nullopt);
    // If the rename came first, a power cut could leave the name on a file whose data never
    // arrived. The folder's sync comes last because it is what makes the new name itself last.
    const std::vector<std::string> wanted{"sync file", "rename", "sync folder"};
    EXPECT_EQ(steps, wanted);
}

TEST_F(FileWriterTest, TheNewFileTakesTheMaskButItsOwnerCanAlwaysReadIt) {
    // 0666 without 022 is 0644, and without 077 it is 0600. A mask of 0777 would leave no rights
    // at all, yet the owner must still keep 0600.
    for (const auto& [mask, mode] : {std::pair<mode_t, mode_t>{022, 0644}, {077, 0600}, {0777, 0600}}) {
        // The mask belongs to the whole process, so it is put back before any assertion can leave
        // the test early.
        const mode_t old = ::umask(mask);
        const auto error = write("new text\n");
        ::umask(old);
        ASSERT_EQ(error, std::nullopt);
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, mode) << "umask " << std::oct << mask;
    }
}

TEST_F(FileWriterTest, AFailedStepLeavesTheOldFileAndNoTemporaryFile) {
    // The folder's sync is not in this list: by then the rename is done and the old file can no
    // longer be under the name.
    for (const char* step : {"sync file", "rename"}) {
        SCOPED_TRACE(step);
        steps.clear();
        failAt = step;
        const auto error = write("new text\n");
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(file), std::string::npos) << *error;
        EXPECT_EQ(read(file), "old text\n");
        EXPECT_EQ(names(), std::vector<std::string>{"settings.ini"});
        if (failAt == "sync file") {
            EXPECT_EQ(steps, std::vector<std::string>{"sync file"}) << "renamed data that never reached the disk";
        }
    }
}

}  // namespace
