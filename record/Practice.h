#pragma once
// Which questions a level asks first when play follows the record.

#include <vector>

#include "record/RecordTotals.h"

namespace record {

/// The questions of `level` (ids 1..`count`: letters in levels 1-3, items in
/// levels 4 and 5) whose letter the child does not know yet in the level's
/// skill: wanted[id] is true for those. Index 0 and items with no letter are
/// never wanted.
/// @code
/// const std::vector<bool> first = record::notYetKnown(totals, items, 2, 26);
/// @endcode
[[nodiscard]] std::vector<bool> notYetKnown(const RecordTotals& totals, const ItemLetters& items, int level, int count);

/// The first of `pages` pages of `perPage` letters (page 0 holds a, b, c...)
/// that holds a letter not yet known in level 1's skill; page 0 when every
/// letter is known.
[[nodiscard]] int firstPageToPractise(const RecordTotals& totals, int pages, int perPage);

/// Up to `most` letters to practise next in `skill`, a = 1: those being
/// practised, the least right first, then those not met yet, in alphabet order.
[[nodiscard]] std::vector<int> lettersToPractise(const RecordTotals& totals, Skill skill, int most);

}  // namespace record
