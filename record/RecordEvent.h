#pragma once
// The events of the learning record and their one-line text form in the journal.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace record {

/// The highest level number; levels are 1..kLevelCount.
inline constexpr int kLevelCount = 5;
/// The highest item number levels 4 and 5 may ask.
inline constexpr int kMaxItem = 99;
/// The most rounds a summary may report.
inline constexpr int kMaxRounds = 100;
/// The longest time, in tenths of a second, one answer may take or one gap may
/// count as played; longer values are cut to it.
inline constexpr std::int64_t kMaxTenths = 36000;

/// What happened.
enum class EventKind { LevelStarted, Answer, SummaryReached };

/// One event as the journal keeps it. Letters are the game's numbers (1 = a
/// ... 26 = z); in levels 4 and 5 `asked` is the item's number, elsewhere a letter.
struct RecordEvent {
    EventKind kind = EventKind::LevelStarted;
    std::string day;                ///< the local day, YYYY-MM-DD
    std::int64_t playedTenths = 0;  ///< play since the run's previous event, in tenths of a second
    int level = 1;
    int asked = 0;                  ///< Answer: the letter or item asked
    int given = 0;                  ///< Answer: the letter of the option chosen
    bool right = false;             ///< Answer: judged right
    bool firstTry = true;           ///< Answer: the first answer to this question
    std::int64_t answerTenths = 0;  ///< Answer: time to answer, in tenths of a second
    int score = 0;                  ///< SummaryReached: the rounds right
    int rounds = 0;                 ///< SummaryReached: the rounds played

    bool operator==(const RecordEvent&) const = default;
};

/// Whether `level` asks items (words) rather than letters.
[[nodiscard]] constexpr bool asksItems(int level) {
    return level == 4 || level == 5;
}

/// The journal's first line for a journal of `generation`.
[[nodiscard]] std::string journalHeader(std::int64_t generation);

/// What the first line of a journal says.
struct JournalHeader {
    enum class Kind { Ours, UnknownVersion, Damaged } kind = Kind::Damaged;
    std::int64_t generation = 0;
    std::string version;  ///< UnknownVersion: the version the line names
};
/// Reads a journal's first line (without its newline).
[[nodiscard]] JournalHeader parseJournalHeader(std::string_view line);

/// The event as one journal line, newline included.
[[nodiscard]] std::string eventLine(const RecordEvent& event);
/// Parses one journal line (without its newline); on failure says why.
[[nodiscard]] std::optional<RecordEvent> parseEventLine(std::string_view line, std::string& why);

/// Whether `day` is a YYYY-MM-DD date.
[[nodiscard]] bool isDay(std::string_view day);
/// Tenths as text with one decimal ("12.5").
[[nodiscard]] std::string tenthsText(std::int64_t tenths);
/// Parses a non-negative decimal with at most one digit after the point into tenths.
[[nodiscard]] std::optional<std::int64_t> parseTenths(std::string_view text);
/// Parses a whole number from `lo` to `hi`.
[[nodiscard]] std::optional<std::int64_t> parseWhole(std::string_view text, std::int64_t lo, std::int64_t hi);

/// Splits `line` at single spaces.
[[nodiscard]] std::vector<std::string_view> splitFields(std::string_view line);

/// A record file's damaged lines: line number (the header is line 1) and why.
using BadLines = std::vector<std::pair<int, std::string>>;
/// Hands each line of `text` after its header line to `parse`, which says
/// why a line is damaged or gives nothing. Empty lines are skipped (where a
/// game closed a line another cut short); a last line with no end is "cut short".
[[nodiscard]] BadLines readBodyLines(std::string_view text,
                                     const std::function<std::optional<std::string>(std::string_view)>& parse);

}  // namespace record
