#pragma once
// The seedable random source of the game.

#include <cstdint>
#include <random>

namespace engine {

/// Uniform random integers in a closed range; the same seed gives the same
/// sequence on every machine (no library distribution is involved).
/// @code
/// engine::Random random(7);
/// int slot = random.nextInt(1, 4);   // 1, 2, 3 or 4
/// @endcode
class Random {
public:
    /// Seeds the source.
    explicit Random(std::uint64_t seed = 1) : m_gen(seed) {}
    /// A uniform integer in [a, b], both ends included; a > b returns a.
    [[nodiscard]] int nextInt(int a, int b);

private:
    std::mt19937_64 m_gen;
};

}  // namespace engine
