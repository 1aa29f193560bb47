#include "engine/sdl/PictureUpload.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine::sdl {
namespace {

// Rows converted per band: about 128 KiB for a 1024-pixel-wide picture.
constexpr int kBandBytes = 128 * 1024;

// The texture format for a surface, chosen as the renderer's own conversion
// would: the surface's format when the renderer takes it, else the first
// direct-colour format with (or without) alpha as the surface has it.
Uint32 chooseFormat(const SDL_RendererInfo& info, const SDL_Surface* surface) {
    const Uint32 own = surface->format->format;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (info.texture_formats[i] == own) {
            return own;
        }
    }
    const bool alpha = surface->format->Amask != 0;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        const Uint32 f = info.texture_formats[i];
        if (!SDL_ISPIXELFORMAT_FOURCC(f) && !SDL_ISPIXELFORMAT_INDEXED(f) && SDL_ISPIXELFORMAT_ALPHA(f) == alpha) {
            return f;
        }
    }
    return static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
}

}  // namespace

TexturePtr uploadPicture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_RendererInfo info;
    const SDL_PixelFormat* from = surface->format;
    // Palettes, colour keys and locked surfaces need the general conversion,
    // which copies the whole picture once; our decoded pictures have none of them.
    const bool plain = from->palette == nullptr && !SDL_HasColorKey(surface) && !SDL_MUSTLOCK(surface) &&
                       (SDL_ISPIXELFORMAT_PACKED(from->format) || SDL_ISPIXELFORMAT_ARRAY(from->format));
    const Uint32 format = plain && SDL_GetRendererInfo(renderer, &info) == 0
                              ? chooseFormat(info, surface)
                              : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    if (format == SDL_PIXELFORMAT_UNKNOWN) {
        return TexturePtr(SDL_CreateTextureFromSurface(renderer, surface));
    }
    TexturePtr texture(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h));
    if (!texture) {
        return texture;
    }
    if (format == from->format) {
        if (SDL_UpdateTexture(texture.get(), nullptr, surface->pixels, surface->pitch) != 0) {
            texture.reset();
        }
        return texture;
    }
    const int pitch = surface->w * SDL_BYTESPERPIXEL(format);
    const int rows = std::clamp(kBandBytes / std::max(pitch, 1), 1, std::max(surface->h, 1));
    std::vector<Uint8> band(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(rows));
    for (int y = 0; y < surface->h; y += rows) {
        SDL_Rect part{0, y, surface->w, std::min(rows, surface->h - y)};
        const auto* source =
            static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        if (SDL_ConvertPixels(part.w, part.h, from->format, source, surface->pitch, format, band.data(), pitch) != 0 ||
            SDL_UpdateTexture(texture.get(), &part, band.data(), pitch) != 0) {
            texture.reset();
            return texture;
        }
    }
    return texture;
}

}  // namespace engine::sdl
