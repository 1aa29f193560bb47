#include "engine/headless/DecimalText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine::headless {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where the run of digits starting at `i` ends.
std::size_t skipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    return i;
}

// Whether the whole text has the shape -?(D+(.D*)?|.D+)([eE][+-]?D+)?.
bool hasDecimalShape(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    const std::size_t intStart = i;
    i = skipDigits(text, i);
    std::size_t digits = i - intStart;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fracStart = ++i;
        i = skipDigits(text, i);
        digits += i - fracStart;
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        const std::size_t expEnd = skipDigits(text, j);
        if (expEnd == j) {
            return false;  // an exponent without digits leaves text unread
        }
        i = expEnd;
    }
    return i == text.size();
}

}  // namespace

bool parseFiniteDecimal(std::string_view text, double& out) {
    if (!hasDecimalShape(text)) {
        return false;
    }
    // The shape is checked, so strtod reads exactly the same characters.
    const std::string copy(text);
    errno = 0;
    const double value = std::strtod(copy.c_str(), nullptr);
    if (!std::isfinite(value) || (errno == ERANGE && value == 0.0)) {
        return false;  // out of range; subnormal results still count
    }
    out = value;
    return true;
}

}  // namespace engine::headless
