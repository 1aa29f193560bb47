/*
 * Adds play events up into totals, and turns those totals into the summary's text and back.
 * RecordTotals::add() updates the day first, then the level, and for an answer the letter as well.
 * summaryText() writes one line per tally under a header and a 'folded' line; parseSummaryText()
 * checks the header and passes the body lines to one small parser per kind. Writer and parsers
 * share one field order, so a change to either needs the same change in the other, and a new
 * version word if old files can no longer be read.
 */
#include "record/RecordTotals.h"

#include <algorithm>

namespace record {

namespace {

constexpr std::string_view kSummaryMagic = "tindlebrook-summary";
constexpr std::string_view kSummaryVersion = "1";

// The match is exact, so the names in kSkills are part of the file format: renaming one turns the
// lines already written under the old name into bad lines.
std::optional<Skill> findSkill(std::string_view name) {
    for (const SkillInfo& info : kSkills) {
        if (name == info.name) {
            return info.skill;
        }
    }
    return std::nullopt;
}

// The text must hold one digit per meeting up to kKnownOutOf: 2 meetings need two digits, 9
// meetings need four.
bool isRecent(std::string_view text, int meetings) {
    const auto want = static_cast<std::size_t>(std::min(meetings, kKnownOutOf));
    return text.size() == want && text.find_first_not_of("01") == std::string_view::npos;
}

// `letter SKILL L MEETINGS FIRST-TRY-RIGHT LAST-DAY RECENT`
std::optional<std::string> parseLetterLine(const std::vector<std::string_view>& f, RecordTotals& totals) {
    if (f.size() != 7) {
        return "'letter' wants 7 fields";
    }
    const auto skill = findSkill(f[1]);
    // Turns 'c' into 3; 0 stands for a field that is not a single lowercase letter, and is refused
    // below.
    const int letter = f[2].size() == 1 && f[2][0] >= 'a' && f[2][0] <= 'z' ? f[2][0] - 'a' + 1 : 0;
    const auto meetings = parseWhole(f[3], 1, INT32_MAX);
    // First-try successes cannot outnumber meetings, so the count already read is the upper bound.
    // When that count is itself bad, the 0 only avoids reading an empty optional, since the line
    // is refused anyway.
    const auto right = parseWhole(f[4], 0, meetings ? *meetings : 0);
    // The order matters: !meetings is tested before isRecent() reads *meetings.
    if (!skill || letter == 0 || !meetings || !right || !isDay(f[5]) || !isRecent(f[6], static_cast<int>(*meetings))) {
        return "bad 'letter' line";
    }
    // Reached only once every field has passed, so a bad line leaves the totals untouched. A
    // second line for the same skill and letter replaces the first and is not added to it.
    LetterTally& t = totals.letters[{*skill, letter}];
    t.meetings = static_cast<int>(*meetings);
    t.firstTryRight = static_cast<int>(*right);
    t.lastDay = std::string(f[5]);
    t.recent = std::string(f[6]);
    return std::nullopt;
}

// `level L STARTED SUMMARIES BEST LAST LAST-ROUNDS LAST-DAY|-`
std::optional<std::string> parseLevelLine(const std::vector<std::string_view>& f, RecordTotals& totals) {
    if (f.size() != 8) {
        return "'level' wants 8 fields";
    }
    // The range 1 to kLevelCount keeps the index below inside the levels array, which has
    // kLevelCount + 1 places with place 0 unused.
    const auto level = parseWhole(f[1], 1, kLevelCount);
    const auto started = parseWhole(f[2], 0, INT32_MAX);
    const auto summaries = parseWhole(f[3], 0, INT32_MAX);
    const auto best = parseWhole(f[4], 0, kMaxRounds);
    const auto last = parseWhole(f[5], 0, kMaxRounds);
    const auto rounds = parseWhole(f[6], 0, kMaxRounds);
    const bool day = f[7] == "-" || isDay(f[7]);
    if (!level || !started || !summaries || !best || !last || !rounds || !day) {
        return "bad 'level' line";
    }
    LevelTally& t = totals.levels[static_cast<std::size_t>(*level)];
    // The dash that stands for no summary day becomes an empty string again, as summaryText()
    // found it.
    t = {static_cast<int>(*started), static_cast<int>(*summaries), static_cast<int>(*best),
         static_cast<int>(*last),    static_cast<int>(*rounds),    f[7] == "-" ? "" : std::string(f[7])};
    return std::nullopt;
}

// `day DAY PLAYED ANSWERS FIRST-TRY-RIGHT`
std::optional<std::string> parseDayLine(const std::vector<std::string_view>& f, RecordTotals& totals) {
    if (f.size() != 5) {
        return "'day' wants 5 fields";
    }
    const auto played = parseTenths(f[2]);
    const auto answers = parseWhole(f[3], 0, INT32_MAX);
    const auto right = parseWhole(f[4], 0, answers ? *answers : 0);
    if (!isDay(f[1]) || !played || !answers || !right) {
        return "bad 'day' line";
    }
    totals.days[std::string(f[1])] = {*played, static_cast<int>(*answers), static_cast<int>(*right)};
    return std::nullopt;
}

std::optional<std::string> parseSummaryLine(std::string_view line, RecordTotals& totals) {
    const auto f = splitFields(line);
    if (f[0] == "letter") {
        return parseLetterLine(f, totals);
    }
    if (f[0] == "level") {
        return parseLevelLine(f, totals);
    }
    if (f[0] == "day") {
        return parseDayLine(f, totals);
    }
    if (f[0] == "folded") {
        // Stopping at half the largest value leaves room to count on from this generation without
        // overflow.
        const auto generation = f.size() == 2 ? parseWhole(f[1], 0, INT64_MAX / 2) : std::nullopt;
        if (!generation) {
            return "bad 'folded' line";
        }
        totals.foldedGeneration = *generation;
        return std::nullopt;
    }
    // The unknown word is cut to 24 characters so a damaged file cannot make a huge warning.
    return "unknown line '" + std::string(f[0].substr(0, 24)) + "'";
}

}  // namespace

// Levels 2 and 3 take the default branch, and so does any number that is not a level; callers
// check the range themselves.
Skill skillOf(int level) {
    switch (level) {
        case 1:
            return Skill::LetterToPicture;
        case 4:
            return Skill::MiddleSound;
        case 5:
            return Skill::BeginningSound;
        default:
            return Skill::FirstLetter;
    }
}

const SkillInfo& infoOf(Skill skill) {
    // The enum value is the index, so kSkills must list its entries in the order Skill declares
    // them.
    return kSkills[static_cast<std::size_t>(skill)];
}

int ItemLetters::letterFor(int level, int asked) const {
    if (!asksItems(level)) {
        return asked;
    }
    const std::vector<int>& table = level == 4 ? middle : beginning;
    // The negative test comes first because the cast would turn -1 into a huge index. An item past
    // the end of the table has no letter, which is not an error.
    if (asked < 0 || static_cast<std::size_t>(asked) >= table.size()) {
        return 0;
    }
    const int letter = table[static_cast<std::size_t>(asked)];
    // A table entry outside 1 to 26 also counts as no letter, so add() never makes a tally that
    // summaryText() could not write as a letter.
    return letter >= 1 && letter <= 26 ? letter : 0;
}

const char* stateName(LetterState state) {
    switch (state) {
        case LetterState::NotMetYet:
            return "not met yet";
        case LetterState::Practising:
            return "practising";
        case LetterState::Known:
            return "known";
    }
    return "";
}

LetterState LetterTally::state() const {
    if (meetings == 0) {
        return LetterState::NotMetYet;
    }
    // Counts the ones in the kept window: "111" and "1101" are known, "1100" is practising. A
    // known letter can therefore fall back to practising when newer misses push old successes out.
    const auto right = std::count(recent.begin(), recent.end(), '1');
    return right >= kKnownRight ? LetterState::Known : LetterState::Practising;
}

// The event's level must lie within the levels array, as it is used as an index unchecked. Events
// should be added in the order they happened, because the last score and the recent window follow
// the order of the calls.
void RecordTotals::add(const RecordEvent& e, const ItemLetters& items) {
    // Creates the day on its first event of any kind, so time played counts even on a day without
    // answers.
    DayTally& day = days[e.day];
    day.playedTenths += e.playedTenths;
    LevelTally& level = levels[static_cast<std::size_t>(e.level)];
    switch (e.kind) {
        case EventKind::LevelStarted:
            ++level.started;
            return;
        case EventKind::SummaryReached:
            ++level.summaries;
            level.bestScore = std::max(level.bestScore, e.score);
            level.lastScore = e.score;
            level.lastRounds = e.rounds;
            level.lastDay = e.day;
            return;
        case EventKind::Answer:
            break;
    }
    ++day.answers;
    // A right answer on a second try raises the day's answers but not its first-try count.
    const bool rightFirst = e.right && e.firstTry;
    day.firstTryRight += rightFirst ? 1 : 0;
    const int letter = items.letterFor(e.level, e.asked);
    // Only a question's first answer is a meeting: the tries after it say
    // nothing new about what the child knew when asked.
    if (!e.firstTry || letter == 0) {
        return;
    }
    LetterTally& t = letters[{skillOf(e.level), letter}];
    ++t.meetings;
    t.firstTryRight += rightFirst ? 1 : 0;
    // Days written YYYY-MM-DD sort as text in date order, so max keeps the later one even if the
    // clock was set back.
    t.lastDay = std::max(t.lastDay, e.day);
    t.recent.push_back(rightFirst ? '1' : '0');
    // Drops the oldest digits: "1101" followed by a success is "11011", then "1011".
    if (t.recent.size() > static_cast<std::size_t>(kKnownOutOf)) {
        t.recent.erase(0, t.recent.size() - kKnownOutOf);
    }
}

LetterTally RecordTotals::letter(Skill skill, int letter) const {
    // Looks up with find, so asking about a letter never met adds no empty tally, which would have
    // been written as a line with 0 meetings that the parser refuses.
    const auto it = letters.find({skill, letter});
    return it == letters.end() ? LetterTally{} : it->second;
}

std::string summaryText(const RecordTotals& totals) {
    std::string text = std::string(kSummaryMagic) + " " + std::string(kSummaryVersion) + "\n";
    text += "folded " + std::to_string(totals.foldedGeneration) + "\n";
    for (const auto& [key, t] : totals.letters) {
        // Letter 3 is written as 'c', the reverse of parseLetterLine().
        text += std::string("letter ") + infoOf(key.first).name + " " + static_cast<char>('a' + key.second - 1) + " " +
                std::to_string(t.meetings) + " " + std::to_string(t.firstTryRight) + " " + t.lastDay + " " + t.recent +
                "\n";
    }
    for (int level = 1; level <= kLevelCount; ++level) {
        const LevelTally& t = totals.levels[static_cast<std::size_t>(level)];
        // A level never touched gets no line; on reading it keeps its default values, so the
        // totals come back equal.
        if (t == LevelTally{}) {
            continue;
        }
        // A level started but never finished has no last day; the dash fills that field so the
        // line still has its 8 fields.
        text += "level " + std::to_string(level) + " " + std::to_string(t.started) + " " + std::to_string(t.summaries) +
                " " + std::to_string(t.bestScore) + " " + std::to_string(t.lastScore) + " " +
                std::to_string(t.lastRounds) + " " + (t.lastDay.empty() ? "-" : t.lastDay) + "\n";
    }
    for (const auto& [day, t] : totals.days) {
        text += "day " + day + " " + tenthsText(t.playedTenths) + " " + std::to_string(t.answers) + " " +
                std::to_string(t.firstTryRight) + "\n";
    }
    return text;
}

SummaryRead parseSummaryText(std::string_view text) {
    SummaryRead read;
    const auto firstEnd = text.find('\n');
    const auto header = splitFields(text.substr(0, firstEnd));
    // A first line without its newline counts as cut short. Returning here leaves the kind at its
    // default, Damaged.
    if (firstEnd == std::string_view::npos || header.size() != 2 || header[0] != kSummaryMagic) {
        return read;
    }
    // The body of another version is not parsed, so the totals stay empty and callers must look at
    // the kind before using them.
    if (header[1] != kSummaryVersion) {
        read.kind = SummaryRead::Kind::UnknownVersion;
        return read;
    }
    read.kind = SummaryRead::Kind::Ours;
    // An empty result from parseSummaryLine() means the line was taken; a text is the reason
    // listed in badLines. The kind stays Ours even when some lines are bad.
    read.badLines = readBodyLines(text, [&](std::string_view line) { return parseSummaryLine(line, read.totals); });
    return read;
}

}  // namespace record
