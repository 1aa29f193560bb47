#pragma once
// Owning handles for SDL objects: each is a std::unique_ptr whose deleter calls
// the matching SDL release function, so no path can forget one.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

namespace engine::sdl {

/// Releases any SDL object through its own destroy function.
struct SdlDeleter {
    void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
    void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
    void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
    void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
    void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
    void operator()(Mix_Chunk* p) const { Mix_FreeChunk(p); }
};

/// An owned window.
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
/// An owned renderer.
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
/// An owned texture.
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
/// An owned surface.
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
/// An owned open font.
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;
/// An owned decoded sound.
using ChunkPtr = std::unique_ptr<Mix_Chunk, SdlDeleter>;

}  // namespace engine::sdl
