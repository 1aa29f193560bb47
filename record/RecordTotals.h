#pragma once
// What the record adds up to: per letter and skill, per level and per day,
// and the rule that says what a child knows.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "record/RecordEvent.h"

namespace record {

/// What a level teaches about a letter.
enum class Skill {
    LetterToPicture,  ///< level 1: a letter joined to its picture
    FirstLetter,      ///< levels 2 and 3: the letter a word begins with
    MiddleSound,      ///< level 4: the letter of a word's middle sound
    BeginningSound,   ///< level 5: the letter of a word's beginning sound
};

/// A skill's name in the summary file and the progress report.
struct SkillInfo {
    Skill skill;
    const char* name;   ///< one word, as the summary file writes it
    const char* label;  ///< what a parent reads
};
inline constexpr std::array<SkillInfo, 4> kSkills{{
    {Skill::LetterToPicture, "letter-to-picture", "letter to picture (level 1)"},
    {Skill::FirstLetter, "first-letter", "the letter a word begins with (levels 2, 3)"},
    {Skill::MiddleSound, "middle-sound", "middle sound (level 4)"},
    {Skill::BeginningSound, "beginning-sound", "beginning sound (level 5)"},
}};

/// The skill a level practises.
[[nodiscard]] Skill skillOf(int level);
/// The description of a skill.
[[nodiscard]] const SkillInfo& infoOf(Skill skill);

/// The letter each item of levels 4 and 5 practises: the letter of its word's
/// middle sound (level 4) or beginning sound (level 5), by item number; 0
/// where an item has none. The game builds it from its own item tables.
struct ItemLetters {
    std::vector<int> middle;     ///< middle[item], 1 = a ... 26 = z
    std::vector<int> beginning;  ///< beginning[item]

    /// The letter an answer of `level` about `asked` practises; 0 for none.
    [[nodiscard]] int letterFor(int level, int asked) const;
};

/// How far a child is with one letter in one skill.
enum class LetterState { NotMetYet, Practising, Known };
/// The state's words ("not met yet", "practising", "known").
[[nodiscard]] const char* stateName(LetterState state);

/// How many of its latest meetings a letter must have got right on the first
/// try, out of how many, to be known.
inline constexpr int kKnownRight = 3;
inline constexpr int kKnownOutOf = 4;

/// One letter in one skill. A meeting is a question about the letter, judged
/// by its first answer.
struct LetterTally {
    int meetings = 0;
    int firstTryRight = 0;
    std::string lastDay;  ///< the day of the latest meeting
    std::string recent;   ///< the latest meetings, oldest first, at most kKnownOutOf: '1' right first time, '0' not

    /// The rule: known once right on the first try in kKnownRight of its
    /// latest kKnownOutOf meetings (so three meetings all right make it known);
    /// practising once met and not known; not met yet with no meeting.
    [[nodiscard]] LetterState state() const;
    bool operator==(const LetterTally&) const = default;
};

/// One level.
struct LevelTally {
    int started = 0;
    int summaries = 0;
    int bestScore = 0;
    int lastScore = 0;
    int lastRounds = 0;
    std::string lastDay;  ///< the day of the latest summary
    bool operator==(const LevelTally&) const = default;
};

/// One day.
struct DayTally {
    std::int64_t playedTenths = 0;  ///< time played, in tenths of a second
    int answers = 0;
    int firstTryRight = 0;
    bool operator==(const DayTally&) const = default;
};

/// Everything the record holds, added up.
struct RecordTotals {
    std::map<std::pair<Skill, int>, LetterTally> letters;  ///< by skill and letter (1 = a)
    std::array<LevelTally, kLevelCount + 1> levels{};      ///< levels[1..5]
    std::map<std::string, DayTally> days;                  ///< by YYYY-MM-DD
    /// The journal generations folded in so far; the next journal is one more.
    std::int64_t foldedGeneration = 0;

    /// Adds one event; an answer about an item `items` gives no letter for
    /// counts for its day and level only.
    void add(const RecordEvent& event, const ItemLetters& items);
    /// The tally of one letter in one skill (an empty one when never met).
    [[nodiscard]] LetterTally letter(Skill skill, int letter) const;
    bool operator==(const RecordTotals&) const = default;
};

/// The summary file's text for `totals`.
[[nodiscard]] std::string summaryText(const RecordTotals& totals);

/// What reading a summary file's text gave.
struct SummaryRead {
    enum class Kind { Ours, UnknownVersion, Damaged } kind = Kind::Damaged;
    RecordTotals totals;
    BadLines badLines;  ///< line number and why
};
/// Reads a summary file's text; damaged lines are skipped and listed.
[[nodiscard]] SummaryRead parseSummaryText(std::string_view text);

}  // namespace record
