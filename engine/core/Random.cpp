/*
 * Takes integers from a 64-bit generator by remainder, after discarding the draws that would
 * favour some results.
 */
#include "engine/core/Random.h"

namespace engine {

int Random::nextInt(int a, int b) {
    // Equal ends return here without a draw, so the sequence does not move on.
    if (a >= b) {
        return a;
    }
    // Widening before the subtraction keeps b - a from overflowing int.
    const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % range);
    std::uint64_t draw = 0;
    do {
        draw = m_gen();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(draw % range));
}

}  // namespace engine
