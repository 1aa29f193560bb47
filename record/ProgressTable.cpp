/*
 * Turns the record's totals into CSV text, skill by skill and, within a skill, from a to z. For
 * each skill progressCsv starts from the letters lettersAsked allows, adds those the totals
 * already hold, and writes one row for each letter marked. Both steps mark the same kind of array,
 * indexed by letter number with index 0 unused.
 */
#include "record/ProgressTable.h"

#include <array>

namespace record {

namespace {

// The letters a skill can ask: every letter, or those of its level's items.
std::array<bool, 27> lettersAsked(Skill skill, const ItemLetters& items) {
    std::array<bool, 27> asked{};
    const std::vector<int>* table = nullptr;
    if (skill == Skill::MiddleSound) {
        table = &items.middle;
    } else if (skill == Skill::BeginningSound) {
        table = &items.beginning;
    }
    for (int letter = 1; letter <= 26; ++letter) {
        // With no item table the skill asks letters directly, so each one is marked; otherwise all
        // start unmarked.
        asked[static_cast<std::size_t>(letter)] = table == nullptr;
    }
    if (table != nullptr) {
        for (const int letter : *table) {
            // Entries outside 1 to 26 name no letter and are passed over; a letter shared by
            // several items is simply marked again.
            if (letter >= 1 && letter <= 26) {
                asked[static_cast<std::size_t>(letter)] = true;
            }
        }
    }
    return asked;
}

}  // namespace

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        // Each quote is written twice, so a"b becomes "a""b" with its outer quotes.
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string progressCsv(const RecordTotals& totals, const ItemLetters& items) {
    std::string csv = "skill,letter,state,meetings,first try right,last seen\r\n";
    for (const SkillInfo& info : kSkills) {
        std::array<bool, 27> rows = lettersAsked(info.skill, items);
        for (const auto& [key, tally] : totals.letters) {
            if (key.first == info.skill) {
                // A letter with a tally keeps its row even when no item in the current tables asks
                // it.
                rows[static_cast<std::size_t>(key.second)] = true;
            }
        }
        for (int letter = 1; letter <= 26; ++letter) {
            if (!rows[static_cast<std::size_t>(letter)]) {
                continue;
            }
            const LetterTally t = totals.letter(info.skill, letter);
            csv += csvField(info.label) + "," + static_cast<char>('a' + letter - 1) + "," + stateName(t.state()) + "," +
                   std::to_string(t.meetings) + "," + std::to_string(t.firstTryRight) + "," + t.lastDay + "\r\n";
        }
    }
    return csv;
}

}  // namespace record
