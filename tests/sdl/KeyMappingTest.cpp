/*
 * Checks how keyCodeFor turns SDL keys into the engine's key codes. A table pins the numbers for
 * samples of each group, including keys that share a code and those that fall back to 99; two
 * loops then cover the letters and digits between the samples.
 */
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include "engine/sdl/KeyMapping.h"

namespace {

using engine::KeyCode;
using engine::sdl::keyCodeFor;

struct KeyCase {
    SDL_Keycode key;
    // A plain number rather than a KeyCode, so renumbering the enum fails the test.
    int code;
};

TEST(KeyMapping, KeysHaveTheirEngineCodes) {
    const KeyCase cases[] = {
        {SDLK_ESCAPE, 6},   {SDLK_AC_BACK, 6}, {SDLK_BACKSPACE, 7}, {SDLK_TAB, 8},      {SDLK_RETURN, 9},
        {SDLK_KP_ENTER, 9}, {SDLK_SPACE, 10},  {SDLK_LEFT, 11},     {SDLK_RIGHT, 12},   {SDLK_UP, 13},
        {SDLK_DOWN, 14},    {SDLK_0, 20},      {SDLK_1, 21},        {SDLK_9, 29},       {SDLK_KP_0, 20},
        {SDLK_KP_1, 21},    {SDLK_KP_9, 29},   {SDLK_a, 40},        {SDLK_b, 41},       {SDLK_z, 65},
        {SDLK_F1, 70},      {SDLK_F2, 71},     {SDLK_F12, 81},      {SDLK_MENU, 90},    {SDLK_APPLICATION, 90},
        {SDLK_LSHIFT, 99},  {SDLK_F13, 99},    {SDLK_DELETE, 99},   {SDLK_KP_PLUS, 99}, {SDLK_UNKNOWN, 99},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(static_cast<int>(keyCodeFor(c.key)), c.code) << SDL_GetKeyName(c.key) << " (" << c.key << ")";
    }
}

TEST(KeyMapping, EveryLetterAndDigitIsItsOwnCode) {
    // SDL's letter keys are consecutive, so the offset from SDLK_a carries over: d is 40 + 3 = 43.
    for (SDL_Keycode k = SDLK_a; k <= SDLK_z; ++k) {
        EXPECT_EQ(keyCodeFor(k), static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a))) << k;
    }
    for (SDL_Keycode k = SDLK_0; k <= SDLK_9; ++k) {
        EXPECT_EQ(keyCodeFor(k), static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (k - SDLK_0))) << k;
    }
}

}  // namespace
