// The settings file and the settings flags.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/KeptSettings.h"
#include "app/SettingsFile.h"

namespace fs = std::filesystem;

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tb-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_path = settingsFilePath(m_dir.c_str(), nullptr);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void writeRaw(const std::string& text) {
        fs::create_directories(fs::path(m_path).parent_path());
        std::ofstream(m_path, std::ios::binary) << text;
    }
    [[nodiscard]] std::string readRaw() const {
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string m_dir;
    std::string m_path;
};

Settings with(Setting which, bool on) {
    Settings s;
    s.set(which, on);
    return s;
}

TEST(SettingsPathTest, FollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string want;
    };
    const Case cases[] = {
        {"/cfg", "/home/kim", "/cfg/tindlebrook/settings.ini"},
        {"/cfg/", "/home/kim", "/cfg/tindlebrook/settings.ini"},
        {nullptr, "/home/kim", "/home/kim/.config/tindlebrook/settings.ini"},
        {"", "/home/kim", "/home/kim/.config/tindlebrook/settings.ini"},
        // A relative XDG_CONFIG_HOME is not to be used.
        {"cfg", "/home/kim", "/home/kim/.config/tindlebrook/settings.ini"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settingsFilePath(c.xdg, c.home), c.want)
            << "XDG_CONFIG_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

TEST_F(SettingsFileTest, MissingOrEmptyGivesTheDefaultsQuietly) {
    SettingsRead missing = readSettingsFile(m_path);
    EXPECT_EQ(missing.values, Settings{});
    EXPECT_FALSE(missing.warning);
    EXPECT_TRUE(Settings{}.get(Setting::Sound));
    EXPECT_FALSE(Settings{}.get(Setting::TapToJoin)) << "tap-to-join is off until a parent turns it on";
    EXPECT_TRUE(Settings{}.get(Setting::FocusRing));

    writeRaw("");
    SettingsRead empty = readSettingsFile(m_path);
    EXPECT_EQ(empty.values, Settings{});
    EXPECT_FALSE(empty.warning);
}

TEST_F(SettingsFileTest, BadLinesFallBackToTheDefaultsWithOneWarning) {
    struct Case {
        const char* name;
        std::string text;
        Settings want;
        const char* warningSays;  // null: no warning
    };
    const Case cases[] = {
        {"good, with comments and spaces", "# mine\n\n sound = off \r\ntap-to-join=on\n",
         [] {
             Settings s = with(Setting::Sound, false);
             s.set(Setting::TapToJoin, true);
             return s;
         }(),
         nullptr},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\x01", 11), Settings{}, "line 1: not a 'name=value' line"},
        {"unknown key, known key kept", "colour=blue\ntap-to-join=on\n", with(Setting::TapToJoin, true),
         "line 1: unknown setting 'colour'"},
        {"bad value", "sound=loud\nfocus-ring=off\n", with(Setting::FocusRing, false),
         "line 1: 'sound' wants on or off, not 'loud'"},
        {"several bad lines, one warning", "a\nb\nsound=off\nc=d\n", with(Setting::Sound, false), "(and 2 more lines)"},
        {"too large", std::string(70 * 1024, '#'), Settings{}, "too large"},
    };
    for (const Case& c : cases) {
        writeRaw(c.text);
        const SettingsRead r = readSettingsFile(m_path);
        EXPECT_EQ(r.values, c.want) << c.name;
        if (c.warningSays == nullptr) {
            EXPECT_FALSE(r.warning) << c.name << ": " << r.warning.value_or("");
        } else {
            ASSERT_TRUE(r.warning) << c.name;
            EXPECT_NE(r.warning->find(c.warningSays), std::string::npos) << c.name << ": " << *r.warning;
            EXPECT_NE(r.warning->find(m_path), std::string::npos) << "the warning names the file";
            EXPECT_EQ(r.warning->find('\n'), std::string::npos) << "one line";
        }
    }
}

TEST_F(SettingsFileTest, AFolderInPlaceOfTheFileGivesTheDefaultsAndAWarning) {
    fs::create_directories(m_path);
    const SettingsRead r = readSettingsFile(m_path);
    EXPECT_EQ(r.values, Settings{});
    ASSERT_TRUE(r.warning);
    EXPECT_NE(r.warning->find("cannot read"), std::string::npos) << *r.warning;
}

TEST_F(SettingsFileTest, WritesMakeTheFoldersAndReadBackWhole) {
    // Every setting flipped from its default, so a lost line would show.
    Settings flipped;
    for (const SettingInfo& info : kSettingInfo) {
        flipped.set(info.which, !info.byDefault);
    }
    ASSERT_FALSE(fs::exists(fs::path(m_path).parent_path()));
    ASSERT_EQ(writeSettingsFile(m_path, flipped), std::nullopt);
    const SettingsRead r = readSettingsFile(m_path);
    EXPECT_EQ(r.values, flipped);
    EXPECT_FALSE(r.warning);
    EXPECT_EQ(readRaw(), settingsFileText(flipped));

    // A second write replaces the first and leaves no temporary file behind.
    ASSERT_EQ(writeSettingsFile(m_path, Settings{}), std::nullopt);
    EXPECT_EQ(readSettingsFile(m_path).values, Settings{});
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(m_path).parent_path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(SettingsFileTest, AnUnwritablePlaceSaysWhyAndLeavesNoTemporaryFile) {
    // A plain file where the config folder should be: no folder can be made
    // there, even for root.
    const std::string blocked = m_dir + "/not-a-folder";
    std::ofstream(blocked) << "x";
    const std::string path = settingsFilePath(blocked.c_str(), nullptr);
    const auto err = writeSettingsFile(path, with(Setting::Sound, false));
    ASSERT_TRUE(err);
    EXPECT_NE(err->find("not-a-folder"), std::string::npos) << *err;
    EXPECT_EQ(readSettingsFile(path).values, Settings{}) << "reading there gives the defaults";

    EXPECT_TRUE(writeSettingsFile("", Settings{})) << "no config folder at all is an error, not a write";

    // The file's own name taken by a folder: the rename fails, the temporary goes.
    fs::create_directories(m_path + "/inside");
    const auto blockedRename = writeSettingsFile(m_path, Settings{});
    ASSERT_TRUE(blockedRename);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(m_path).parent_path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1) << "only the folder in the file's place is left";
}

TEST(SettingsFlagsTest, FlagsPutTheirValuesOverTheBase) {
    CommandLine cl;
    ASSERT_EQ(parseCommandLine({"--sound", "off", "--tap-to-join", "on"}, cl), std::nullopt);
    Settings base = with(Setting::FocusRing, false);
    const Settings s = cl.applyTo(base);
    EXPECT_FALSE(s.get(Setting::Sound));
    EXPECT_TRUE(s.get(Setting::TapToJoin));
    EXPECT_FALSE(s.get(Setting::FocusRing)) << "a setting without a flag keeps the base's value";

    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--sound"}, std::vector<std::string>{"--focus-ring", "yes"},
          std::vector<std::string>{"--tap-to-join", "ON"}}) {
        CommandLine other;
        const auto err = parseCommandLine(bad, other);
        ASSERT_TRUE(err) << bad.front();
        EXPECT_NE(err->find("wants on or off"), std::string::npos) << *err;
    }
}

}  // namespace

namespace {

TEST_F(SettingsFileTest, AChangeInTheGameKeepsTheOtherSettingsAndNoFlag) {
    Settings onFile;
    onFile.set(Setting::FocusRing, false);
    ASSERT_EQ(writeSettingsFile(m_path, onFile), std::nullopt);
    CommandLine cl;
    ASSERT_EQ(parseCommandLine({"--sound", "off"}, cl), std::nullopt);

    KeptSettings kept(m_path, cl);
    EXPECT_FALSE(kept.readWarning());
    EXPECT_FALSE(kept.forRun().get(Setting::Sound)) << "the flag counts for the run";
    EXPECT_FALSE(kept.forRun().get(Setting::FocusRing)) << "the file counts where no flag speaks";

    kept.keep(Setting::TapToJoin, true);
    Settings want = onFile;
    want.set(Setting::TapToJoin, true);
    EXPECT_EQ(readSettingsFile(m_path).values, want) << "the file's focus ring kept, the sound flag not written";
    EXPECT_TRUE(kept.forRun().get(Setting::TapToJoin));
}

}  // namespace
