/*
 * Converts learning events to journal lines and back, and walks the lines of a record file.
 * parseEventLine finds the kind from the first field and checks the field count before anything
 * else, which is why its helpers index fields without testing the size. The common fields are read
 * first, since the level decides whether an answer's question is an item number or a letter.
 * readBodyLines leaves the meaning of a line to the function it is given and gathers the reasons
 * for those refused.
 */
#include "record/RecordEvent.h"

#include <charconv>

namespace record {

namespace {

// Both words are compared exactly on reading: a changed magic makes existing journals read as
// Damaged, a changed version as UnknownVersion.
constexpr std::string_view kJournalMagic = "tindlebrook-journal";
constexpr std::string_view kJournalVersion = "1";

std::string letterText(int letter) {
    return std::string(1, static_cast<char>('a' + letter - 1));
}

// Takes one lowercase letter, so "c" gives 3. The 64-bit result matches parseWhole's, which lets
// parseAnswer choose between the two in one expression.
std::optional<std::int64_t> parseLetter(std::string_view text) {
    if (text.size() != 1 || text[0] < 'a' || text[0] > 'z') {
        return std::nullopt;
    }
    return text[0] - 'a' + 1;
}

// The fields every event line starts with: kind, day, played, level.
bool parseCommon(const std::vector<std::string_view>& f, RecordEvent& e, std::string& why) {
    if (!isDay(f[1])) {
        why = "bad day '" + std::string(f[1]) + "'";
        return false;
    }
    e.day = std::string(f[1]);
    const auto played = parseTenths(f[2]);
    // The limit itself is allowed: "3600.0" passes and "3600.1" is refused.
    if (!played || *played > kMaxTenths) {
        why = "bad seconds played '" + std::string(f[2]) + "'";
        return false;
    }
    e.playedTenths = *played;
    const auto level = parseWhole(f[3], 1, kLevelCount);
    if (!level) {
        why = "bad level '" + std::string(f[3]) + "'";
        return false;
    }
    e.level = static_cast<int>(*level);
    return true;
}

bool parseAnswer(const std::vector<std::string_view>& f, RecordEvent& e, std::string& why) {
    // Needs e.level, so parseCommon must have run.
    const auto asked = asksItems(e.level) ? parseWhole(f[4], 1, kMaxItem) : parseLetter(f[4]);
    if (!asked) {
        why = "bad question '" + std::string(f[4]) + "'";
        return false;
    }
    const auto given = parseLetter(f[5]);
    if (!given) {
        why = "bad answer '" + std::string(f[5]) + "'";
        return false;
    }
    // Other words are refused here, so below, anything but "right" means wrong and anything but
    // "first" means again.
    if ((f[6] != "right" && f[6] != "wrong") || (f[7] != "first" && f[7] != "again")) {
        why = "wants right|wrong first|again";
        return false;
    }
    const auto seconds = parseTenths(f[8]);
    if (!seconds || *seconds > kMaxTenths) {
        why = "bad seconds to answer '" + std::string(f[8]) + "'";
        return false;
    }
    e.asked = static_cast<int>(*asked);
    e.given = static_cast<int>(*given);
    e.right = f[6] == "right";
    e.firstTry = f[7] == "first";
    e.answerTenths = *seconds;
    return true;
}

bool parseSummary(const std::vector<std::string_view>& f, RecordEvent& e, std::string& why) {
    // Rounds stand after the score in the line but are read first, as they cap it: "7 10" passes,
    // "11 10" does not. When the rounds are bad the cap of 0 is a stand-by, and the line is
    // refused either way.
    const auto rounds = parseWhole(f[5], 1, kMaxRounds);
    const auto score = parseWhole(f[4], 0, rounds ? *rounds : 0);
    if (!rounds || !score) {
        why = "bad score '" + std::string(f[4]) + " " + std::string(f[5]) + "'";
        return false;
    }
    e.score = static_cast<int>(*score);
    e.rounds = static_cast<int>(*rounds);
    return true;
}

}  // namespace

// The result has at least one field, an empty one for an empty line, so callers may read f[0]. Two
// spaces in a row give an empty field between them. The views point into `line` and must not
// outlive its text.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (true) {
        const auto space = line.find(' ', at);
        fields.push_back(line.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at));
        if (space == std::string_view::npos) {
            return fields;
        }
        at = space + 1;
    }
}

bool isDay(std::string_view day) {
    // Fixing the length and dashes first keeps the substr calls below in range and each part at
    // its full width.
    if (day.size() != 10 || day[4] != '-' || day[7] != '-') {
        return false;
    }
    const auto month = parseWhole(day.substr(5, 2), 1, 12);
    const auto date = parseWhole(day.substr(8, 2), 1, 31);
    return parseWhole(day.substr(0, 4), 1970, 9999) && month && date;
}

std::string tenthsText(std::int64_t tenths) {
    // 125 gives "12.5". Tenths must not be negative: -5 would come out as "0.-5".
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::optional<std::int64_t> parseTenths(std::string_view text) {
    const auto point = text.find('.');
    // With no point, substr takes the whole text. "12" gives 120 and "12.5" gives 125, while "12."
    // and ".5" are refused.
    const std::string_view whole = text.substr(0, point);
    // Up to 9 digits: far beyond any time kept, and safe from overflow.
    const auto w = parseWhole(whole, 0, 999999999);
    if (!w) {
        return std::nullopt;
    }
    if (point == std::string_view::npos) {
        return *w * 10;
    }
    const std::string_view fraction = text.substr(point + 1);
    if (fraction.size() != 1 || fraction[0] < '0' || fraction[0] > '9') {
        return std::nullopt;
    }
    return *w * 10 + (fraction[0] - '0');
}

std::optional<std::int64_t> parseWhole(std::string_view text, std::int64_t lo, std::int64_t hi) {
    // Any 18 digits fit in 64 bits, so the value cannot overflow. Signs are refused, but leading
    // zeros are not, which isDay relies on for months such as "05".
    if (text.empty() || text.size() > 18 || text[0] == '-' || text[0] == '+') {
        return std::nullopt;
    }
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not a digit, so the end test is what refuses
    // "12x".
    if (error != std::errc() || end != text.data() + text.size() || value < lo || value > hi) {
        return std::nullopt;
    }
    return value;
}

std::string journalHeader(std::int64_t generation) {
    return std::string(kJournalMagic) + " " + std::string(kJournalVersion) + " " + std::to_string(generation) + "\n";
}

JournalHeader parseJournalHeader(std::string_view line) {
    // Starts as Damaged, so each return that sets no kind reports damage.
    JournalHeader header;
    const auto f = splitFields(line);
    if (f.size() < 2 || f[0] != kJournalMagic || f[1].empty()) {
        return header;
    }
    // Tested before the field count, so a header of another version may have a different number of
    // fields and still be told from a damaged one.
    if (f[1] != kJournalVersion) {
        header.kind = JournalHeader::Kind::UnknownVersion;
        header.version = std::string(f[1].substr(0, 16));
        return header;
    }
    // parseWhole's limit of 18 digits takes effect before this upper bound does.
    const auto generation = f.size() == 3 ? parseWhole(f[2], 1, INT64_MAX / 2) : std::nullopt;
    if (generation) {
        header.kind = JournalHeader::Kind::Ours;
        header.generation = *generation;
    }
    return header;
}

// The order of fields here must match the indexes the parse helpers use. An answer at level 2,
// asked 3 and given 4, ends in "2 c d wrong first 3.0" when answerTenths is 30.
std::string eventLine(const RecordEvent& e) {
    std::string line;
    const std::string common = " " + e.day + " " + tenthsText(e.playedTenths) + " " + std::to_string(e.level);
    switch (e.kind) {
        case EventKind::LevelStarted:
            line = "start" + common;
            break;
        case EventKind::Answer:
            line = "answer" + common + " " + (asksItems(e.level) ? std::to_string(e.asked) : letterText(e.asked)) +
                   " " + letterText(e.given) + (e.right ? " right" : " wrong") + (e.firstTry ? " first " : " again ") +
                   tenthsText(e.answerTenths);
            break;
        case EventKind::SummaryReached:
            line = "summary" + common + " " + std::to_string(e.score) + " " + std::to_string(e.rounds);
            break;
    }
    return line + "\n";
}

std::optional<RecordEvent> parseEventLine(std::string_view line, std::string& why) {
    const auto f = splitFields(line);
    RecordEvent e;
    // Counts the kind word too: 4 are common to all events, an answer adds 5 and a summary adds 2.
    std::size_t fields = 0;
    if (f[0] == "start") {
        e.kind = EventKind::LevelStarted;
        fields = 4;
    } else if (f[0] == "answer") {
        e.kind = EventKind::Answer;
        fields = 9;
    } else if (f[0] == "summary") {
        e.kind = EventKind::SummaryReached;
        fields = 6;
    } else {
        why = "unknown event '" + std::string(f[0].substr(0, 24)) + "'";
        return std::nullopt;
    }
    if (f.size() != fields) {
        // Built by appending: GCC 12 warns wrongly of an overlap in "'" + std::string.
        why = std::string(f[0]);
        why.insert(0, 1, '\'');
        why += "' wants " + std::to_string(fields) + " fields, has " + std::to_string(f.size());
        return std::nullopt;
    }
    if (!parseCommon(f, e, why)) {
        return std::nullopt;
    }
    if (e.kind == EventKind::Answer && !parseAnswer(f, e, why)) {
        return std::nullopt;
    }
    if (e.kind == EventKind::SummaryReached && !parseSummary(f, e, why)) {
        return std::nullopt;
    }
    return e;
}

BadLines readBodyLines(std::string_view text,
                       const std::function<std::optional<std::string>(std::string_view)>& parse) {
    BadLines bad;
    const auto firstEnd = text.find('\n');
    // Text with no newline has at most a header, so there are no body lines to report on.
    if (firstEnd == std::string_view::npos) {
        return bad;
    }
    int lineNo = 1;
    for (std::size_t at = firstEnd + 1; at < text.size();) {
        // Counted before the empty-line test, so skipped lines still keep the numbers in step with
        // the file.
        ++lineNo;
        const auto end = text.find('\n', at);
        // A last line without its newline is not handed to `parse`, even if what is there would
        // read well.
        if (end == std::string_view::npos) {
            bad.emplace_back(lineNo, "cut short");
            break;
        }
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty()) {
            continue;
        }
        // A value here is the reason for refusal; an empty optional means the line was accepted.
        if (auto why = parse(line)) {
            bad.emplace_back(lineNo, std::move(*why));
        }
    }
    return bad;
}

}  // namespace record
