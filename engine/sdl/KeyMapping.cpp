/*
 * Maps contiguous runs of SDL symbols by their distance from the first one, and the remaining keys
 * through a switch. The runs are tested first, and what neither step knows becomes KeyCode::Other.
 */
#include "engine/sdl/KeyMapping.h"

namespace engine::sdl {
namespace {

// Relies on KeyCode listing A to Z, Digit0 to Digit9 and F1 to F12 without gaps and in order;
// inserting a value inside a run would shift the keys after it.
KeyCode offset(KeyCode first, int n) {
    return static_cast<KeyCode>(static_cast<int>(first) + n);
}

}  // namespace

KeyCode keyCodeFor(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return offset(KeyCode::A, key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return offset(KeyCode::Digit0, key - SDLK_0);
    }
    // The keypad's symbols are not contiguous: 0 comes after 9.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        // Keypad 7 is 6 past SDLK_KP_1, so 1 + 6 gives Digit0 + 7.
        return offset(KeyCode::Digit0, 1 + (key - SDLK_KP_1));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return offset(KeyCode::F1, key - SDLK_F1);
    }
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_KP_0:
            return KeyCode::Digit0;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return KeyCode::Menu;
        default:
            return KeyCode::Other;
    }
}

}  // namespace engine::sdl
