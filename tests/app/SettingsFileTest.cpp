// The settings file and the settings flags.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/KeptSettings.h"
#include "app/SettingsFile.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a fresh folder and the settings path inside it. Neither the file nor its parent
// folder exists at the start, so a test that needs them makes them.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tb-settings-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs a buffer of its own
        // that can be changed. Afterwards the pattern holds the real folder name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        // The temporary folder stands in for XDG_CONFIG_HOME, which makes the path
        // m_dir/tindlebrook/settings.ini and keeps the tests away from the settings of whoever
        // runs them.
        m_path = settingsFilePath(m_dir.c_str(), nullptr);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Replaces the whole file, so a loop over cases can call it again and again. The bytes go out
    // as given, line ends and zero bytes included.
    void writeRaw(const std::string& text) {
        fs::create_directories(fs::path(m_path).parent_path());
        std::ofstream(m_path, std::ios::binary) << text;
    }
    // A file that is missing reads as an empty string here, the same as one that is empty.
    [[nodiscard]] std::string readRaw() const {
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string m_dir;
    std::string m_path;
};

// The defaults with one setting changed. Comparing a whole Settings with this also checks that
// every other setting kept its default.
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
    // A trailing slash is not doubled, and an unset or empty XDG_CONFIG_HOME falls back to .config
    // under HOME. When HOME is missing or relative as well, the answer is an empty path, which
    // stands for having no place to keep settings.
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

TEST(SettingsPathTest, OnWindowsGoesInTheRoamingAppDataFolder) {
    struct Case {
        const char* appData;
        std::string want;
    };
    // Separators at the end are trimmed and the added part uses backslashes, while slashes already
    // in the folder stay: d:/profiles/kim becomes d:/profiles/kim\Tindlebrook\settings.ini. An
    // absolute folder is a drive letter, colon and separator, or a server path with a server name.
    // "C:AppData" depends on the drive's current folder and "1:" is no drive letter, so both give
    // nothing.
    const Case cases[] = {
        {"C:\\Users\\Kim\\AppData\\Roaming", "C:\\Users\\Kim\\AppData\\Roaming\\Tindlebrook\\settings.ini"},
        {"C:\\Users\\Kim\\AppData\\Roaming\\\\", "C:\\Users\\Kim\\AppData\\Roaming\\Tindlebrook\\settings.ini"},
        {"d:/profiles/kim", "d:/profiles/kim\\Tindlebrook\\settings.ini"},
        // A drive's root keeps its one separator.
        {"E:\\", "E:\\Tindlebrook\\settings.ini"},
        {"\\\\server\\home\\kim", "\\\\server\\home\\kim\\Tindlebrook\\settings.ini"},
        // UTF-8 names pass through unchanged.
        {"C:\\Users\\Zo\xc3\xab", "C:\\Users\\Zo\xc3\xab\\Tindlebrook\\settings.ini"},
        // Nothing that is not an absolute folder.
        {nullptr, ""},
        {"", ""},
        {"AppData", ""},
        {"C:", ""},
        {"C:AppData", ""},
        {"\\AppData", ""},
        {"\\\\\\x", ""},
        {"1:\\x", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowsSettingsFilePath(c.appData), c.want) << "APPDATA=" << (c.appData ? c.appData : "(unset)");
    }
}

TEST_F(SettingsFileTest, MissingOrEmptyGivesTheDefaultsQuietly) {
    SettingsRead missing = readSettingsFile(m_path);
    EXPECT_EQ(missing.values, Settings{});
    EXPECT_FALSE(missing.warning);
    // The comparison with Settings{} passes whatever the defaults are, so these lines pin the
    // values themselves.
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
            // Must end the test when there is no warning, because the lines below read through the
            // optional.
            ASSERT_TRUE(r.warning) << c.name;
            EXPECT_NE(r.warning->find(c.warningSays), std::string::npos) << c.name << ": " << *r.warning;
            EXPECT_NE(r.warning->find(m_path), std::string::npos) << "the warning names the file";
            EXPECT_EQ(r.warning->find('\n'), std::string::npos) << "one line";
        }
    }
}

TEST_F(SettingsFileTest, AFolderInPlaceOfTheFileGivesTheDefaultsAndAWarning) {
    // Makes a folder named settings.ini. On Linux a folder can be opened for reading and only the
    // read itself fails, so a successful open proves nothing.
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
    // Makes sure the write below really has to create the folder and does not find it ready.
    ASSERT_FALSE(fs::exists(fs::path(m_path).parent_path()));
    ASSERT_EQ(writeSettingsFile(m_path, flipped), std::nullopt);
    const SettingsRead r = readSettingsFile(m_path);
    EXPECT_EQ(r.values, flipped);
    EXPECT_FALSE(r.warning);
    // The bytes on disk must be exactly the text the settings turn into, with nothing before or
    // after.
    EXPECT_EQ(readRaw(), settingsFileText(flipped));

    // A second write replaces the first and leaves no temporary file behind.
    ASSERT_EQ(writeSettingsFile(m_path, Settings{}), std::nullopt);
    EXPECT_EQ(readSettingsFile(m_path).values, Settings{});
    // Counts everything in the folder; a temporary file left by either write would make it two.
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
    // The path leads through a plain file as if it were a folder, so creating the parent folder
    // has to fail.
    const std::string path = settingsFilePath(blocked.c_str(), nullptr);
    const auto err = writeSettingsFile(path, with(Setting::Sound, false));
    ASSERT_TRUE(err);
    EXPECT_NE(err->find("not-a-folder"), std::string::npos) << *err;
    EXPECT_EQ(readSettingsFile(path).values, Settings{}) << "reading there gives the defaults";

    EXPECT_TRUE(writeSettingsFile("", Settings{})) << "no config folder at all is an error, not a write";

    // The file's own name taken by a folder: the write is refused before a
    // temporary file is made, and nothing is left beside the folder.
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
    // The focus ring is on by default. Turning it off in the base shows that applyTo starts from
    // the base and not from fresh defaults.
    Settings base = with(Setting::FocusRing, false);
    const Settings s = cl.applyTo(base);
    EXPECT_FALSE(s.get(Setting::Sound));
    EXPECT_TRUE(s.get(Setting::TapToJoin));
    EXPECT_FALSE(s.get(Setting::FocusRing)) << "a setting without a flag keeps the base's value";

    // A missing value, a wrong word and a wrong case are all refused with the same message: "ON"
    // does not count as "on".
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

// Three layers are kept apart here: the defaults, what the file says, and flags that count for
// this run alone. A change made in the game may carry only itself into the file.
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
    // Writing out the run's values as a whole would fail here, since they have the sound off
    // because of the flag.
    EXPECT_EQ(readSettingsFile(m_path).values, want) << "the file's focus ring kept, the sound flag not written";
    EXPECT_TRUE(kept.forRun().get(Setting::TapToJoin));
}

}  // namespace

namespace {

// Settings files in a folder of their own, with an engine whose warnings are caught.
class KeptSettingsTest : public EngineFixture {
protected:
    // The folder for the settings file is made up front because these tests put links, pipes and
    // sockets at the path themselves before any settings are written.
    KeptSettingsTest() {
        m_config = (m_dir / "config").string();
        m_path = settingsFilePath(m_config.c_str(), nullptr);
        fs::create_directories(fs::path(m_path).parent_path());
    }

    [[nodiscard]] static std::string readText(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Picks out the engine's warnings that contain the given words, so a test can count one kind
    // without minding others.
    [[nodiscard]] std::vector<std::string> warningsSaying(const std::string& what) const {
        std::vector<std::string> found;
        for (const std::string& w : m_trace->getWarnings()) {
            if (w.find(what) != std::string::npos) {
                found.push_back(w);
            }
        }
        return found;
    }
    // Binds a unix socket at `path`; the socket stays open until the test ends.
    void makeSocket(const std::string& path) {
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(m_socket, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // A socket address has a small fixed space for its path. Strictly less leaves room for the
        // closing zero byte, which the zeroed struct already holds.
        ASSERT_LT(path.size(), sizeof addr.sun_path);
        std::copy(path.begin(), path.end(), addr.sun_path);
        // Binding is what makes the socket appear as an entry in the file system. A failed
        // assertion leaves only this helper, not the test that called it.
        ASSERT_EQ(::bind(m_socket, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0) << std::strerror(errno);
    }
    ~KeptSettingsTest() override {
        // The member starts at -1 because 0 is a valid descriptor, so anything from 0 up has to be
        // closed.
        if (m_socket >= 0) {
            ::close(m_socket);
        }
    }

    std::string m_config;
    std::string m_path;
    int m_socket = -1;
};

TEST_F(KeptSettingsTest, WhatIsNotARegularFileIsNotReadAndNeverBlocks) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    // Each entry puts something other than a plain file at the settings path, directly or behind a
    // link. The kind of file must be settled before any read that could wait or go on for ever.
    const Case cases[] = {
        // Opening a pipe with no writer waits for one, and reading it waits for data.
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a socket", [this](const std::string& p) { makeSocket(p); }},
        // Never ends: the read must not try to take it whole.
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"a link to /dev/null", [](const std::string& p) { fs::create_symlink("/dev/null", p); }},
        {"a link to a folder",
         [this](const std::string& p) {
             fs::create_directories(m_dir / "elsewhere");
             fs::create_symlink(m_dir / "elsewhere", p);
         }},
    };
    for (const Case& c : cases) {
        // For a link this removes the link alone and never what it points to, which matters with
        // targets such as /dev/null.
        fs::remove_all(m_path);
        c.make(m_path);
        const SettingsRead r = readSettingsFile(m_path);
        EXPECT_EQ(r.values, Settings{}) << c.name;
        ASSERT_TRUE(r.warning) << c.name;
        EXPECT_NE(r.warning->find("cannot read"), std::string::npos) << c.name << ": " << *r.warning;
        EXPECT_NE(r.warning->find(m_path), std::string::npos) << c.name << ": " << *r.warning;
    }

    // A link to a regular file is read like the file.
    fs::remove_all(m_path);
    std::ofstream(m_dir / "mine.ini") << "sound=off\n";
    fs::create_symlink(m_dir / "mine.ini", m_path);
    const SettingsRead linked = readSettingsFile(m_path);
    EXPECT_EQ(linked.values, with(Setting::Sound, false));
    EXPECT_FALSE(linked.warning) << *linked.warning;
}

TEST_F(KeptSettingsTest, TheFirstBadLineIsQuotedShortAndHarmless) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> says;
    };
    // Bytes outside printable ASCII must come out as \x escapes and long text must be cut with
    // dots. The longest file here is a little over 60 KiB and is still read line by line, while
    // the 70 KiB file of the earlier test is refused for its size.
    const Case cases[] = {
        {"terminal escapes in a name", "\x1b]0;owned\x07\x1b[2J=on\n", {"\\x1b]0;owned\\x07\\x1b[2J"}},
        {"a long name", std::string(60 * 1024, 'x') + "=on\n", {"'xxxxxxxxxx", "..."}},
        {"a value not in ASCII", "sound=\xc3\xa9t\xc3\xa9\n", {"not '\\xc3\\xa9t\\xc3\\xa9'"}},
        {"a line with no '='", "\x1b[31mred\n", {"not a 'name=value' line", "\\x1b[31mred"}},
        {"a long line with no '='", std::string(50 * 1024, 'y') + "\n", {"yyyyyyyyyy", "..."}},
    };
    for (const Case& c : cases) {
        std::ofstream(m_path, std::ios::binary) << c.text;
        const SettingsRead r = readSettingsFile(m_path);
        ASSERT_TRUE(r.warning) << c.name;
        for (const std::string& part : c.says) {
            EXPECT_NE(r.warning->find(part), std::string::npos) << c.name << ": " << *r.warning;
        }
        // The path and the fixed words make up the rest of the line.
        EXPECT_LT(r.warning->size(), m_path.size() + 200) << c.name << ": " << *r.warning;
        for (const char ch : *r.warning) {
            // char may be signed, and then a byte such as 0xc3 would be negative. The cast makes
            // the range test mean 0x20 to 0x7e, which also rules out line breaks.
            const auto byte = static_cast<unsigned char>(ch);
            ASSERT_TRUE(byte >= 0x20 && byte < 0x7f) << c.name << ": byte " << int{byte} << " in " << *r.warning;
        }
    }
}

TEST_F(KeptSettingsTest, TwoGamesOpenAtOnceKeepEachOthersChanges) {
    CommandLine plain;
    CommandLine focusOff;
    ASSERT_EQ(parseCommandLine({"--focus-ring", "off"}, focusOff), std::nullopt);
    // Both start before either changes anything.
    KeptSettings a(m_path, plain);
    KeptSettings b(m_path, focusOff);

    // B read the file before this change. When it keeps its own setting it must start from what
    // the file says now, or it would write the sound back on.
    a.keep(Setting::Sound, false);
    b.keep(Setting::TapToJoin, true);
    Settings want = with(Setting::Sound, false);
    want.set(Setting::TapToJoin, true);
    EXPECT_EQ(readSettingsFile(m_path).values, want) << "A's change survives B's; B's flag is not written";

    // A changes a setting that B wrote last. The later change wins in the file, and A's earlier
    // sound setting stays as it is.
    a.keep(Setting::TapToJoin, false);
    want.set(Setting::TapToJoin, false);
    EXPECT_EQ(readSettingsFile(m_path).values, want) << "B's change to the file does not undo A's own";

    // Each run goes on with its own values and flags.
    EXPECT_FALSE(a.forRun().get(Setting::Sound));
    EXPECT_FALSE(a.forRun().get(Setting::TapToJoin));
    EXPECT_TRUE(a.forRun().get(Setting::FocusRing));
    EXPECT_TRUE(b.forRun().get(Setting::Sound)) << "B does not take up A's change while it runs";
    EXPECT_TRUE(b.forRun().get(Setting::TapToJoin));
    EXPECT_FALSE(b.forRun().get(Setting::FocusRing));
    EXPECT_TRUE(m_trace->getWarnings().empty());
}

TEST_F(KeptSettingsTest, TwoGameProcessesChangingAtOnceLoseNothing) {
    // Each process turns its own setting on and off many times, ending on the
    // value that is not the default; the file must end with both.
    constexpr int kRounds = 60;
    // Starts on the opposite of the final value and alternates. With last false, i = 0 writes true
    // and i = 59 writes false, and the closing call writes the final value once more. Three
    // processes doing this make 183 changes to one file, so a read and write that is not held
    // together as one step would lose some.
    const auto run = [this](Setting which, bool last) {
        KeptSettings kept(m_path, CommandLine{});
        for (int i = 0; i < kRounds; ++i) {
            kept.keep(which, (i % 2 == 0) != last);
        }
        kept.keep(which, last);
    };
    std::vector<pid_t> children;
    for (const auto& [which, last] : {std::pair{Setting::Sound, false}, std::pair{Setting::TapToJoin, true},
                                      std::pair{Setting::FocusRing, false}}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child must leave through _exit. Returning would carry it on through the rest of the
        // test program, and its cleanup would remove the folder the other processes are still
        // using.
        if (pid == 0) {
            run(which, last);
            ::_exit(m_trace->getWarnings().empty() ? 0 : 1);
        }
        children.push_back(pid);
    }
    // All children have to be finished before the file is read. WIFEXITED is asked first because
    // an exit status means nothing for a process ended by a signal.
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a game warned or failed";
    }
    Settings want = with(Setting::Sound, false);
    want.set(Setting::TapToJoin, true);
    want.set(Setting::FocusRing, false);
    EXPECT_EQ(readSettingsFile(m_path).values, want);
}

TEST_F(KeptSettingsTest, AChangeThatCannotBeKeptIsWarnedOfOnceAndNothingGoesThroughADevice) {
    // A pipe with a reader standing by shows whatever is written through it.
    const std::string pipe = (m_dir / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Without O_NONBLOCK this open would wait for a writer. With a reader in place, opening the
    // pipe for writing would succeed, so a wrong write would go through and show up at the end.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    for (const std::string& target : {std::string("/dev/null"), std::string("/dev/zero"), pipe}) {
        // The trace is shared by the whole loop, so it is emptied to count one warning for each
        // target.
        m_trace->clear();
        fs::remove_all(m_path);
        fs::create_symlink(target, m_path);
        KeptSettings kept(m_path, CommandLine{});
        // Connects the settings to the engine's log, which is where the warnings looked for below
        // are caught.
        kept.setLog(&m_engine->log());
        kept.keep(Setting::Sound, false);
        kept.keep(Setting::TapToJoin, true);
        // Both changes fail, yet only the first may speak up.
        EXPECT_EQ(warningsSaying("cannot keep").size(), 1U) << target;
        for (const std::string& w : warningsSaying("cannot keep")) {
            EXPECT_NE(w.find(target), std::string::npos) << "the warning names the file it cannot keep: " << w;
        }
        EXPECT_FALSE(kept.forRun().get(Setting::Sound)) << "the change holds for the run";
        // Renaming a new file onto the settings path would replace the link with a plain file. The
        // link must still be there and still lead to the same target.
        EXPECT_TRUE(fs::is_symlink(m_path)) << target;
        EXPECT_EQ(fs::read_symlink(m_path), target);
    }
    // No data: 0 once no writer has it open, -1 (EAGAIN) while one has.
    char buf[64];
    EXPECT_LE(::read(reader, buf, sizeof buf), 0) << "nothing was written into the pipe";
    ::close(reader);
}

TEST_F(KeptSettingsTest, AChangeIsWrittenThroughALinkToTheFileItNames) {
    const fs::path dotfiles = m_dir / "dotfiles";
    fs::create_directories(dotfiles);
    struct Case {
        const char* name;
        fs::path link;    // what the settings path points to
        fs::path target;  // the file that ends up with the values
        bool targetExists;
    };
    const fs::path settingsDir = fs::path(m_path).parent_path();
    // A relative link counts from the folder that holds it: from config/tindlebrook, two steps up
    // is the test's own folder, and dotfiles/b.ini lies under that. The linked pair needs both
    // links followed to reach c.ini. The last target does not exist, so the write has to create it
    // where the link points.
    const Case cases[] = {
        {"an absolute link", dotfiles / "a.ini", dotfiles / "a.ini", true},
        {"a relative link", fs::path("../../dotfiles/b.ini"), dotfiles / "b.ini", true},
        {"a link to a link", settingsDir / "middle.ini", dotfiles / "c.ini", true},
        {"a link to no file yet", dotfiles / "d.ini", dotfiles / "d.ini", false},
    };
    for (const Case& c : cases) {
        // Clears the link alone; the target files of earlier cases stay in dotfiles. The middle
        // link goes too, so that no case finds one left by another.
        fs::remove_all(m_path);
        fs::remove(settingsDir / "middle.ini");
        if (c.targetExists) {
            std::ofstream(c.target) << "focus-ring=off\n";
        }
        if (c.link == settingsDir / "middle.ini") {
            fs::create_symlink(c.target, c.link);
        }
        fs::create_symlink(c.link, m_path);
        KeptSettings kept(m_path, CommandLine{});
        kept.keep(Setting::Sound, false);

        EXPECT_TRUE(fs::is_symlink(m_path)) << c.name << ": the link stays";
        EXPECT_EQ(fs::read_symlink(m_path), c.link) << c.name;
        // symlink_status does not follow links, so the target itself has to be a plain file.
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(c.target))) << c.name;
        Settings want = with(Setting::Sound, false);
        // An existing target says focus-ring=off, and that must survive the change of sound. Where
        // there was no file, the focus ring keeps its default, which is on.
        want.set(Setting::FocusRing, !c.targetExists);
        EXPECT_EQ(readSettingsFile(c.target.string()).values, want) << c.name << ": " << readText(c.target);
        EXPECT_TRUE(m_trace->getWarnings().empty()) << c.name << ": " << m_trace->getWarnings().front();
        // By now the folder may hold several targets, all ending in .ini, so a temporary file left
        // beside one shows by its different ending.
        for (const auto& entry : fs::directory_iterator(dotfiles)) {
            EXPECT_EQ(entry.path().extension(), ".ini") << c.name << ": left behind " << entry.path();
        }
    }
}

}  // namespace
