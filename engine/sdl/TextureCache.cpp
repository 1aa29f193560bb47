#include "engine/sdl/TextureCache.h"

#include <SDL_image.h>

#include "engine/core/AssetCheck.h"
#include "engine/core/AssetPath.h"
#include "engine/sdl/PictureUpload.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine::sdl {
namespace {

// Whether every pixel is fully opaque. Blending such a picture changes nothing,
// and drawing it without blending is far cheaper for the software renderer.
bool isOpaque(SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    if (format->palette != nullptr) {
        if (SDL_HasColorKey(surface)) {
            return false;
        }
        for (int i = 0; i < format->palette->ncolors; ++i) {
            if (format->palette->colors[i].a != SDL_ALPHA_OPAQUE) {
                return false;
            }
        }
        return true;
    }
    if (SDL_HasColorKey(surface)) {
        return false;
    }
    if (format->Amask == 0) {
        return true;
    }
    if (format->BytesPerPixel == 4 && !SDL_MUSTLOCK(surface)) {
        // Decoded pictures with alpha are 32-bit: read in place, no copy of a whole screen's worth.
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                              static_cast<std::ptrdiff_t>(y) * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                if ((row[x] & format->Amask) != format->Amask) {
                    return false;
                }
            }
        }
        return true;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        return false;
    }
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] != SDL_ALPHA_OPAQUE) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string assetDir)
    : m_renderer(renderer), m_assetDir(std::move(assetDir)) {}

const Picture* TextureCache::find(const std::string& file, std::string* error) {
    auto it = m_entries.find(file);
    if (it == m_entries.end()) {
        it = m_entries.emplace(file, decode(file)).first;
        ++m_decodes;
    }
    if (!it->second.picture) {
        if (error != nullptr) {
            *error = it->second.error;
        }
        return nullptr;
    }
    return &*it->second.picture;
}

std::size_t TextureCache::getKeptCount() const {
    std::size_t kept = 0;
    for (const auto& [file, entry] : m_entries) {
        kept += entry.picture ? 1 : 0;
    }
    return kept;
}

void TextureCache::keepOnly(const std::set<std::string, std::less<>>& files) {
    [[maybe_unused]] bool released = false;  // read only where the heap can be trimmed
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.picture && !files.contains(it->first)) {
            it = m_entries.erase(it);
            released = true;
        } else {
            ++it;
        }
    }
#ifdef __GLIBC__
    // Large pictures freed in a row can stay in the heap's free lists: give them back.
    if (released) {
        malloc_trim(0);
    }
#endif
}

TextureCache::Entry TextureCache::decode(const std::string& file) const {
    Entry entry;
    FileBytes bytes;
    if (auto error = readFileBytes(assetPath(m_assetDir, file), bytes)) {
        entry.error = *error;
        return entry;
    }
    // A broken file is turned away before the decoder sees it, with a reason
    // in words (the decoder would only print an anonymous line of its own).
    if (auto error = checkPng(bytes)) {
        entry.error = *error;
        return entry;
    }
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr surface(in != nullptr ? IMG_Load_RW(in, 1) : nullptr);
    if (!surface) {
        entry.error = std::string("cannot decode the picture: ") + IMG_GetError();
        return entry;
    }
    // The file's bytes go before the texture is made: a screen change decodes
    // while the old screen's pictures are still kept, and peaks add up.
    FileBytes().swap(bytes);
    TexturePtr texture = uploadPicture(m_renderer, surface.get());
    if (!texture) {
        entry.error = std::string("cannot make a texture: ") + SDL_GetError();
        return entry;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    const bool opaque = isOpaque(surface.get());
    // Pictures are stretched with the window; smooth scaling keeps them from looking blocky.
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    entry.picture = Picture{std::move(texture), surface->w, surface->h, opaque};
    return entry;
}

}  // namespace engine::sdl
