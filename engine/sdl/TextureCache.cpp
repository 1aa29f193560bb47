#include "engine/sdl/TextureCache.h"

#include <SDL_image.h>

#include "engine/core/AssetCheck.h"
#include "engine/sdl/AssetPath.h"

namespace engine::sdl {

TextureCache::TextureCache(SDL_Renderer* renderer, std::string assetDir)
    : m_renderer(renderer), m_assetDir(std::move(assetDir)) {}

const Picture* TextureCache::find(const std::string& file, std::string* error) {
    auto it = m_entries.find(file);
    if (it == m_entries.end()) {
        it = m_entries.emplace(file, decode(file)).first;
    }
    if (!it->second.picture) {
        if (error != nullptr) {
            *error = it->second.error;
        }
        return nullptr;
    }
    return &*it->second.picture;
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
    TexturePtr texture(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
    if (!texture) {
        entry.error = std::string("cannot make a texture: ") + SDL_GetError();
        return entry;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // Pictures are stretched with the window; smooth scaling keeps them from looking blocky.
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    entry.picture = Picture{std::move(texture), surface->w, surface->h};
    return entry;
}

}  // namespace engine::sdl
