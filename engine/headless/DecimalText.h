#pragma once
// Reading a decimal number from text without std::from_chars, which some
// standard libraries offer only for integers.

#include <string_view>

namespace engine::headless {

/// Reads all of `text` as a finite decimal number, accepting exactly what
/// std::from_chars(first, last, value) followed by an end and finiteness check
/// accepts: an optional '-', digits with an optional point, an optional
/// exponent; no '+', no spaces, no hexadecimal, no inf or nan, nothing that
/// overflows or underflows to zero. Leaves `out` alone when it returns false.
/// @code
/// double v = 0;
/// parseFiniteDecimal("-.5e2", v);  // true, v == -50
/// parseFiniteDecimal("1e", v);     // false: the exponent has no digits
/// @endcode
[[nodiscard]] bool parseFiniteDecimal(std::string_view text, double& out);

}  // namespace engine::headless
