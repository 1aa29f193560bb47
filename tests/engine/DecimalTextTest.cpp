/*
 * Checks parseFiniteDecimal against std::from_chars, which acts as the reference. Each text in a
 * table goes through both, and they must agree on acceptance, value and sign, with the output left
 * alone on refusal. A second test covers views that end inside a longer text.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "engine/headless/DecimalText.h"

namespace {

using engine::headless::parseFiniteDecimal;

// The script parser accepted a number exactly when from_chars read all of it
// and the value was finite; the replacement must agree on every case.
bool viaFromChars(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // Comparing ptr with end refuses leftovers, as in "12a" or "1e", where from_chars stops after
    // the digits. The isfinite test refuses "nan" and "inf", which from_chars itself reads.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

TEST(DecimalText, AgreesWithFromCharsOnEveryShape) {
    const char* cases[] = {
        // accepted
        "0",
        "-0",
        "7",
        "0.25",
        "-3.5",
        ".5",
        "5.",
        "-.5e2",
        "1e3",
        "1E-3",
        "2.5e+2",
        "00012",
        "0e-999",
        "4e-320",
        "2.5e-324",
        "1.7976931348623157e308",
        "123456789012345678901234567890",
        // rejected
        "",
        "-",
        ".",
        "-.",
        "+1",
        " 1",
        "1 ",
        "1e",
        "1e+",
        "1e-",
        "e5",
        "1..2",
        "1e5.5",
        "0x10",
        "1,5",
        "nan",
        "NaN",
        "inf",
        "-Infinity",
        "1e400",
        "1.8e308",
        "-1e400",
        "1e-400",
        "-1e-400",
        "1e-324",
        "12a",
        "--1",
    };
    for (const char* text : cases) {
        // No case has the value -99, so a write to got on refusal shows.
        double expected = -99.0;
        double got = -99.0;
        const bool want = viaFromChars(text, expected);
        EXPECT_EQ(parseFiniteDecimal(text, got), want) << '"' << text << '"';
        if (want) {
            EXPECT_EQ(got, expected) << '"' << text << '"';
            // Negative zero equals zero under ==, so "-0" needs its sign compared separately.
            EXPECT_EQ(std::signbit(got), std::signbit(expected)) << '"' << text << '"';
        } else {
            EXPECT_EQ(got, -99.0) << "a rejected \"" << text << "\" changed the value";
        }
    }
}

TEST(DecimalText, ReadsOnlyTheGivenCharacters) {
    // A view into a longer text ends where the view ends.
    const std::string line = "1.5e3x";
    double v = 0;
    // The first five characters are "1.5e3"; reading on would meet the x and fail, as the whole
    // line does below.
    ASSERT_TRUE(parseFiniteDecimal(std::string_view(line).substr(0, 5), v));
    EXPECT_EQ(v, 1500.0);
    EXPECT_FALSE(parseFiniteDecimal(line, v));
}

}  // namespace
