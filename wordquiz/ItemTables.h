#pragma once
// The 20 word items of levels 4 and 5: the letters each round offers and
// which of them is right.

#include <array>
#include <cstddef>
#include <string_view>

/// One item's row: the letter on each option, the right option, and the value
/// written into the right option's tag. The letters are written as letters
/// ("gbma") and kept as the numbers the pictures are named by (1 = a ... 26 = z).
struct ItemRow {
    constexpr ItemRow(std::string_view letters, int right, int tag) : letter{}, rightOption(right), tagValue(tag) {
        for (std::size_t k = 0; k < letters.size() && k < 4; ++k) {
            letter[k + 1] = letters[k] - 'a' + 1;
        }
    }

    std::array<int, 5> letter;  ///< letter[1..4]; letter[0] unused
    int rightOption;
    int tagValue;
};

/// Rows for items 1..20 (row 0 unused).
using ItemTable = std::array<ItemRow, 21>;

/// Level 4: the middle sound of each item's word.
extern const ItemTable kMiddleSoundTable;
/// Level 5: the beginning sound of each item's word.
extern const ItemTable kBeginningSoundTable;
