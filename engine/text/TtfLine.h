#pragma once
// The one measurement of a line of text in an open TrueType font. Included
// only by the engine's text component and the window backend, never by game
// code: it names SDL_ttf's font type.

#include <SDL_ttf.h>

#include <string>

#include "engine/core/Platform.h"

namespace engine::text {

/// The size of a single-line `text` in `font`; an empty text is zero wide and
/// one line high.
[[nodiscard]] TextResult measureLine(TTF_Font* font, const std::string& text);

}  // namespace engine::text
