#pragma once
// Numbers as traces, dumps and state listings print them.

#include <string>

namespace engine {

/// At most three decimals, no trailing zeros ("0.9", "512", "-12.5").
[[nodiscard]] std::string formatNumber(double value);

}  // namespace engine
