// Choosing the asset folder: the flag, the environment, the installed data
// folder beside the program, and the source tree's folder, strongest first.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/AssetFolder.h"

namespace fs = std::filesystem;

namespace {

// A prefix laid out as an install puts it: bin/tindlebrook and, when asked
// for, share/tindlebrook/.
class InstalledPrefix : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name carries the test's own name, so two tests of this fixture never share a
        // prefix.
        m_root = fs::temp_directory_path() /
                 ("tb-asset-folder-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same seed and name can come round again, so a folder left by a run that was cut
        // short is cleared first. A stale share/tindlebrook would otherwise make the test without
        // installed data fail.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "bin");
        std::ofstream(m_root / "bin" / "tindlebrook") << "";
    }
    void TearDown() override { fs::remove_all(m_root); }
    void installData() { fs::create_directories(m_root / "share" / "tindlebrook"); }
    [[nodiscard]] fs::path executable() const { return m_root / "bin" / "tindlebrook"; }
    // The expected answer has no ".." in it, so the chosen folder must come back tidied:
    // bin/../share/tindlebrook as share/tindlebrook.
    [[nodiscard]] std::string data() const { return (m_root / "share" / "tindlebrook").string(); }

    fs::path m_root;
};

TEST_F(InstalledPrefix, StrongestSourceWins) {
    installData();
    struct Case {
        const char* what;
        std::string flag;
        std::string environment;
        fs::path executable;
        std::string want;
    };
    // Each row drops the strongest source of the row before, so the next one down has to win. In
    // the last row the installed folder still exists, but with an empty program path there is
    // nothing to look for it from.
    const Case cases[] = {
        {"the flag over everything", "/flag", "/env", executable(), "/flag"},
        {"the environment over the installed folder", "", "/env", executable(), "/env"},
        {"the installed folder over the source tree", "", "", executable(), data()},
        {"an unknown program falls back to the source tree", "", "", fs::path(), "/src/assets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(chooseAssetFolder({.flag = c.flag,
                                     .environment = c.environment,
                                     .executable = c.executable,
                                     .installedRelative = "../share/tindlebrook",
                                     .builtIn = "/src/assets"}),
                  c.want);
    }
}

// The flag and the environment are left out and so stay empty. The program path is the same as in
// the test above; only the absence of share/tindlebrook on disk turns the choice to the built-in
// folder.
TEST_F(InstalledPrefix, WithoutAnInstalledFolderTheBuildTreeUsesTheSourceTree) {
    // The build tree's program has no share/ beside it.
    EXPECT_EQ(chooseAssetFolder(
                  {.executable = executable(), .installedRelative = "../share/tindlebrook", .builtIn = "/src/assets"}),
              "/src/assets");
}

TEST(RunningExecutable, IsThisTestProgram) {
    const fs::path self = runningExecutable(nullptr);
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::is_regular_file(self));
    // A search with rfind from position 0 can match only at the very start, so this checks a
    // prefix and lets a suffix on the program's name pass.
    EXPECT_EQ(self.filename().string().rfind("app_test", 0), 0u) << self;
}

}  // namespace
