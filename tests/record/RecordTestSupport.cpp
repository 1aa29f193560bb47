/*
 * Gives the record's tests a throwaway folder, whole-file reads and writes in binary mode, so that
 * newlines compare byte for byte, and ready-made events and items. A test makes the folder first
 * and builds its paths inside it; the destructor then removes the whole tree and ignores errors.
 */
#include "tests/record/RecordTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace recordtest {

TempFolder::TempFolder(const std::string& base) {
    std::string pattern = ((base.empty() ? fs::temp_directory_path() : fs::path(base)) / "tb-record-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern must be writable and afterwards holds the
    // real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder";
    }
    m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

bool exists(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // existing.
    return fs::exists(fs::symlink_status(path, ec));
}

record::RecordEvent answerEvent(int level, int asked, bool right, bool firstTry, const std::string& day) {
    record::RecordEvent e;
    e.kind = record::EventKind::Answer;
    e.day = day;
    e.level = level;
    e.asked = asked;
    // On an item level `asked` is an item's number, not a letter, so a right answer there gives a
    // fixed 1.
    e.given = right ? (record::asksItems(level) ? 1 : asked) : 26;
    e.right = right;
    e.firstTry = firstTry;
    e.answerTenths = 23;
    return e;
}

record::ItemLetters smallItems() {
    // The leading 0 of each list fills index 0, since items count from 1.
    return {{0, 1, 5}, {0, 2, 5}};
}

}  // namespace recordtest
