/*
 * Rounds a number to three decimals through snprintf and then trims the text; an infinity comes
 * out as "nan" too.
 */
#include "engine/core/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string formatNumber(double value) {
    if (!std::isfinite(value)) {
        return "nan";
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", value);
    std::string s(buf);
    while (s.back() == '0') {
        s.pop_back();
    }
    if (s.back() == '.') {
        s.pop_back();
    }
    // A small negative such as -0.0001 prints as "-0.000" and is trimmed to "-0".
    return s == "-0" ? "0" : s;
}

}  // namespace engine
