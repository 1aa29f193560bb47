// The progress table a teacher opens: quoting, and the rows it holds.

#include <gtest/gtest.h>

#include <sstream>

#include "record/ProgressTable.h"
#include "tests/record/RecordTestSupport.h"

namespace {

TEST(ProgressTableTest, FieldsAreQuotedOnlyWhereNeeded) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"known", "known"},
        {"", ""},
        {"levels 2, 3", "\"levels 2, 3\""},
        {"say \"a\"", "\"say \"\"a\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
    };
    // A comma, a quote, a CR or an LF calls for quoting, and quotes inside are doubled: a lone
    // quote becomes four, the outer pair around a doubled one. Empty text stays empty, without
    // quotes.
    for (const auto& c : cases) {
        EXPECT_EQ(record::csvField(c.text), c.field) << c.text;
    }
}

std::vector<std::string> rowsOf(const std::string& csv) {
    std::vector<std::string> rows;
    std::size_t at = 0;
    while (at < csv.size()) {
        const auto end = csv.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every row ends in CRLF";
        // Going on would not end the loop: npos is the largest size_t, so end + 2 would wrap round
        // to 1 and the search would start over near the beginning.
        if (end == std::string::npos) {
            break;
        }
        rows.push_back(csv.substr(at, end - at));
        at = end + 2;
    }
    return rows;
}

TEST(ProgressTableTest, OneRowPerLetterEachSkillCanAskWithItsState) {
    record::RecordTotals totals;
    const record::ItemLetters items = recordtest::smallItems();
    for (int i = 0; i < 3; ++i) {
        totals.add(recordtest::answerEvent(2, 3, true), items);
    }
    // A wrong answer counts as a meeting but not as right, which gives the 1,0 in z's row.
    totals.add(recordtest::answerEvent(1, 26, false, true, "2025-04-01"), items);
    totals.add(recordtest::answerEvent(5, 2, true), items);
    const std::vector<std::string> rows = rowsOf(record::progressCsv(totals, items));
    // 26 letters for levels 1 and 2-3; levels 4 and 5 only the letters of their items.
    ASSERT_EQ(rows.size(), 1u + 26 + 26 + 2 + 2);
    // Row numbers follow the order of the skills: the header is 0, level 1 takes 1 to 26, levels 2
    // and 3 share 27 to 52, level 4 has 53 and 54, level 5 has 55 and 56. So c in the shared skill
    // is 27 + 2 = 29.
    EXPECT_EQ(rows[0], "skill,letter,state,meetings,first try right,last seen");
    EXPECT_EQ(rows[1], "letter to picture (level 1),a,not met yet,0,0,");
    EXPECT_EQ(rows[26], "letter to picture (level 1),z,practising,1,0,2025-04-01");
    EXPECT_EQ(rows[29], "\"the letter a word begins with (levels 2, 3)\",c,known,3,3,2025-03-04");
    EXPECT_EQ(rows[53], "middle sound (level 4),a,not met yet,0,0,");
    EXPECT_EQ(rows[54], "middle sound (level 4),e,not met yet,0,0,");
    EXPECT_EQ(rows[55], "beginning sound (level 5),b,not met yet,0,0,");
    EXPECT_EQ(rows[56], "beginning sound (level 5),e,practising,1,1,2025-03-04");
}

}  // namespace
