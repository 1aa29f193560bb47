#pragma once
// The 20 word items of levels 4 and 5: the letters each round offers and
// which of them is right.

#include <array>

/// One item's row: the letter (1 = a ... 26 = z) on each option, the right
/// option, and the value written into the right option's tag.
struct ItemRow {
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
