#pragma once
// The content of level 1: one row per letter of the alphabet, and how the
// letters fall onto the nine pages of three.

#include <array>

/// One letter of level 1: the two texts shown, the picture of a word that
/// begins with it, the plate picture of its row and the sound of a completed line.
struct LetterRow {
    const char* uppercase = "";
    const char* lowercase = "";
    const char* picture = "";
    const char* plate = "";
    const char* sound = "";
};

/// The letters A to Z; letter number k (A = 1) is row k - 1.
inline constexpr std::array<LetterRow, 26> kLetterTable{{
    {"A", "a", "Apple_picture.png", "bg_pic_Red.png", "level1_1.mp3"},
    {"B", "b", "Bird_picture.png", "bg_pic_Green.png", "level1_2.mp3"},
    {"C", "c", "Cat_picture.png", "bg_pic_Chocolate.png", "level1_3.mp3"},
    {"D", "d", "Dog_picture.png", "bg_pic_Green_Yellow.png", "level1_4.mp3"},
    {"E", "e", "Eagspicture.png", "bg_pic_Indigo.png", "level1_5.mp3"},
    {"F", "f", "Fish_picture.png", "bg_pic_MediumAquaMarine.png", "level1_6.mp3"},
    {"G", "g", "Giraf_picture.png", "bg_pic_MidumPurple.png", "level1_7.mp3"},
    {"H", "h", "HCap_picture.png", "bg_pic_Turquoise.png", "level1_8.mp3"},
    {"I", "i", "IceCream_picture.png", "bg_pic_MidumOrchid.png", "level1_9.mp3"},
    {"J", "j", "Jug_picture.png", "bg_pic_CadteBlue.png", "level1_10.mp3"},
    {"K", "k", "Key_picture.png", "bg_pic_CornglowerBlue.png", "level1_11.mp3"},
    {"L", "l", "LFlow_picture.png", "bg_pic_vaioletRed.png", "level1_12.mp3"},
    {"M", "m", "Monkey_picture.png", "bg_pic_Magento.png", "level1_13.mp3"},
    {"N", "n", "Net_picture.png", "bg_pic_Yellow.png", "level1_14.mp3"},
    {"O", "o", "Oual_picture.png", "bg_pic_Green.png", "level1_15.mp3"},
    {"P", "p", "Pen_picture.png", "bg_pic_Chocolate.png", "level1_16.mp3"},
    {"Q", "q", "Queen_picture.png", "bg_pic_Green_Yellow.png", "level1_17.mp3"},
    {"R", "r", "Ring_picture.png", "bg_pic_Indigo.png", "level1_18.mp3"},
    {"S", "s", "Sun_picture.png", "bg_pic_MediumAquaMarine.png", "level1_19.mp3"},
    {"T", "t", "T_picture.png", "bg_pic_MidumPurple.png", "level1_20.mp3"},
    {"U", "u", "Umbrella_picture.png", "bg_pic_Turquoise.png", "level1_21.mp3"},
    {"V", "v", "V_picture.png", "bg_pic_MidumOrchid.png", "level1_22.mp3"},
    {"W", "w", "WatterFish_picture.png", "bg_pic_CadteBlue.png", "level1_23.mp3"},
    {"X", "x", "X_picture.png", "bg_pic_CornglowerBlue.png", "level1_24.mp3"},
    {"Y", "y", "Y_picture.png", "bg_pic_vaioletRed.png", "level1_25.mp3"},
    {"Z", "z", "Zibra_picture.png", "bg_pic_Yellow.png", "level1_26.mp3"},
}};

/// Letters on a full page.
inline constexpr int kLettersPerPage = 3;
/// Pages ABC (0) to YZ (8).
inline constexpr int kPageCount = 9;
static_assert(kPageCount * kLettersPerPage >= static_cast<int>(kLetterTable.size()) &&
                  (kPageCount - 1) * kLettersPerPage < static_cast<int>(kLetterTable.size()),
              "every page but the last is full, and the last one is not empty");

/// The letter in `row` (1 to 3, from the top) of `page`, or null where the
/// last page has none.
[[nodiscard]] constexpr const LetterRow* letterAt(int page, int row) {
    const int index = page * kLettersPerPage + row - 1;
    return index >= 0 && index < static_cast<int>(kLetterTable.size()) ? &kLetterTable[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}
