// The learning record as the app sets it up: the letters the word items
// teach, and which folder a run keeps its record in.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/CommandLine.h"
#include "app/LearningRecord.h"

namespace {

// The words are known to any reader; the letters must come out of the
// game's own tables as a child would hear them.
TEST(LearningRecordTest, EachWordItemTeachesItsSoundsLetter) {
    const record::ItemLetters items = gameItemLetters();
    const struct {
        int item;
        const char* word;
        char middle;
        char beginning;
    } cases[] = {
        {1, "bag", 'a', 'b'}, {2, "bed", 'e', 'b'},  {3, "box", 'o', 'b'},  {8, "egg", 'g', 'e'},
        {9, "cup", 'u', 'c'}, {11, "jar", 'a', 'j'}, {12, "net", 'e', 'n'}, {20, "tub", 'u', 't'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(items.letterFor(4, c.item), c.middle - 'a' + 1) << c.word;
        EXPECT_EQ(items.letterFor(5, c.item), c.beginning - 'a' + 1) << c.word;
    }
    for (int item = 1; item <= 20; ++item) {
        EXPECT_NE(items.letterFor(4, item), 0) << item;
        EXPECT_NE(items.letterFor(5, item), 0) << item;
    }
    EXPECT_EQ(items.letterFor(4, 21), 0);
}

TEST(LearningRecordTest, AHeadlessRunKeepsARecordOnlyWhenAskedTo) {
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::string kept = before != nullptr ? before : "";
    ::setenv("XDG_DATA_HOME", "/data/kim", 1);
    const struct {
        std::vector<std::string> args;
        const char* folder;
    } cases[] = {
        {{"--headless", "--script", "-"}, ""},
        {{"--headless", "--script", "-", "--record", "/tmp/r"}, "/tmp/r"},
        {{"--record", "/tmp/r"}, "/tmp/r"},
        {{}, "/data/kim/tindlebrook"},
        {{"--progress-report", "p.csv"}, "/data/kim/tindlebrook"},
    };
    for (const auto& c : cases) {
        CommandLine cl;
        ASSERT_EQ(parseCommandLine(c.args, cl), std::nullopt);
        EXPECT_EQ(recordFolderFor(cl), c.folder);
    }
    if (before != nullptr) {
        ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

// Beside the settings file, by its rule: what gives no settings folder gives
// no record folder either.
TEST(LearningRecordTest, OnWindowsTheRecordGoesBesideTheSettingsFile) {
    const struct {
        const char* appData;
        const char* want;
    } cases[] = {
        {"C:\\Users\\Kim\\AppData\\Roaming", "C:\\Users\\Kim\\AppData\\Roaming\\Tindlebrook\\record"},
        {"d:/profiles/kim/", "d:/profiles/kim\\Tindlebrook\\record"},
        {"E:\\", "E:\\Tindlebrook\\record"},
        {"\\\\server\\home\\Zo\xc3\xab", "\\\\server\\home\\Zo\xc3\xab\\Tindlebrook\\record"},
        {nullptr, ""},
        {"", ""},
        {"AppData", ""},
        {"C:AppData", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(windowsRecordFolderPath(c.appData), c.want) << "APPDATA=" << (c.appData ? c.appData : "(unset)");
    }
}

TEST(LearningRecordTest, TheRecordFlagsWantTheirValues) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--record"}, "--record wants a folder"},
        {{"--record", ""}, "--record wants a folder"},
        {{"--progress-report"}, "--progress-report wants a file name"},
        {{"--progress-report", "p.csv", "--headless", "--script", "-"}, "runs without --headless"},
    };
    for (const auto& c : cases) {
        CommandLine cl;
        const auto error = parseCommandLine(c.args, cl);
        ASSERT_TRUE(error) << c.error;
        EXPECT_NE(error->find(c.error), std::string::npos) << *error;
    }
}

}  // namespace
