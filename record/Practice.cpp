/*
 * Chooses what to practise from the record's totals, as a flag per question, a first page or a
 * ranked list of letters. The three functions work independently and share one test: a letter is
 * wanted until its state is Known. They read the totals and change nothing.
 */
#include "record/Practice.h"

#include <algorithm>

namespace record {

std::vector<bool> notYetKnown(const RecordTotals& totals, const ItemLetters& items, int level, int count) {
    // The extra place lets ids index directly; a negative count leaves just the unused index 0.
    std::vector<bool> wanted(static_cast<std::size_t>(std::max(count, 0)) + 1, false);
    const Skill skill = skillOf(level);
    for (int id = 1; id <= count; ++id) {
        const int letter = asksItems(level) ? items.letterFor(level, id) : id;
        if (letter >= 1 && letter <= 26) {
            wanted[static_cast<std::size_t>(id)] = totals.letter(skill, letter).state() != LetterState::Known;
        }
    }
    return wanted;
}

int firstPageToPractise(const RecordTotals& totals, int pages, int perPage) {
    for (int page = 0; page < pages; ++page) {
        for (int row = 0; row < perPage; ++row) {
            // With 4 letters a page, page 2, row 1 is 2 * 4 + 1 + 1 = 10, or j.
            const int letter = page * perPage + row + 1;
            if (letter <= 26 && totals.letter(Skill::LetterToPicture, letter).state() != LetterState::Known) {
                return page;
            }
        }
    }
    return 0;
}

std::vector<int> lettersToPractise(const RecordTotals& totals, Skill skill, int most) {
    struct Candidate {
        int letter;
        bool met;
        double share;  // right on the first try, of its meetings
    };
    std::vector<Candidate> candidates;
    for (int letter = 1; letter <= 26; ++letter) {
        const LetterTally t = totals.letter(skill, letter);
        if (t.state() == LetterState::Known) {
            continue;
        }
        const double share = t.meetings > 0 ? static_cast<double>(t.firstTryRight) / t.meetings : 0.0;
        candidates.push_back({letter, t.meetings > 0, share});
    }
    // Letters being practised come before those not met yet; among them the weakest first.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.met != b.met) {
            return a.met;
        }
        // Right 1 of 4 times (0.25) comes before 1 of 2 (0.5). Unmet letters tie, and the stable
        // sort keeps them in alphabet order.
        return a.met && a.share < b.share;
    });
    std::vector<int> letters;
    for (const Candidate& c : candidates) {
        // Tested before adding, so a `most` of 0 or less gives an empty list.
        if (static_cast<int>(letters.size()) >= most) {
            break;
        }
        letters.push_back(c.letter);
    }
    return letters;
}

}  // namespace record
