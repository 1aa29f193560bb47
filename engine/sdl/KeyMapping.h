#pragma once
// SDL's key symbols in the engine's key numbering.

#include <SDL_keycode.h>

#include "engine/core/KeyCode.h"

namespace engine::sdl {

/// The engine key code of an SDL key symbol: Escape and AC Back are the back
/// key, letters, digits (main row and keypad), arrows, function keys and a few
/// editing keys have codes of their own, every other key is KeyCode::Other.
[[nodiscard]] KeyCode keyCodeFor(SDL_Keycode key);

}  // namespace engine::sdl
