#pragma once
// The record as a table for a teacher: one row per letter and skill.

#include <string>
#include <string_view>

#include "record/RecordTotals.h"

namespace record {

/// One CSV field: as it is when plain, else in double quotes with each quote doubled.
[[nodiscard]] std::string csvField(std::string_view text);

/// The progress table as CSV (RFC 4180: fields quoted where needed, CRLF line
/// ends): a header row, then for each skill the letters it can ask (for
/// levels 4 and 5 those `items` name) and any other letter met in it, a to z,
/// with state, meetings, first-try right and the day last met.
[[nodiscard]] std::string progressCsv(const RecordTotals& totals, const ItemLetters& items);

}  // namespace record
