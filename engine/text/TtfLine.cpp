/*
 * Turns SDL_ttf's whole-pixel text size into a TextResult, or carries the library's error message
 * in place of a size when measuring fails.
 */
#include "engine/text/TtfLine.h"

namespace engine::text {

TextResult measureLine(TTF_Font* font, const std::string& text) {
    if (text.empty()) {
        return {Size{0.0f, static_cast<float>(TTF_FontHeight(font))}, {}};
    }
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return {std::nullopt, {std::string("cannot measure the text: ") + TTF_GetError()}};
    }
    return {Size{static_cast<float>(w), static_cast<float>(h)}, {}};
}

}  // namespace engine::text
