#pragma once
// A decoded picture turned into a texture without a whole second copy of it.

#include "engine/sdl/SdlHandles.h"

namespace engine::sdl {

/// A texture of `renderer` holding the pixels of `surface`, or null (with
/// SDL_GetError() set) when it cannot be made. A picture whose pixel format the
/// renderer cannot take as it is gets converted a band of rows at a time, so
/// the memory it needs beyond the surface and the texture is a few rows, not a
/// converted copy of the whole picture.
/// @code
/// engine::sdl::TexturePtr texture = engine::sdl::uploadPicture(renderer, surface.get());
/// @endcode
[[nodiscard]] TexturePtr uploadPicture(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace engine::sdl
