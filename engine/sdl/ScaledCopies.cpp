/*
 * Holds one entry for each key and size, and makes a stretched copy only once a size has lasted
 * into a second frame. find() and keep() mark an entry as asked for; endFrame() drops the unmarked
 * ones and turns the mark of the rest into "asked for in the frame before", which lets find() make
 * the copy. letGoUnasked() belongs after the frame's keep() calls, or it drops copies still
 * wanted.
 */
#include "engine/sdl/ScaledCopies.h"

namespace engine::sdl {

SDL_Texture* ScaledCopies::find(const std::string& key, SDL_Texture* texture, int width, int height) {
    if (texture == nullptr || width <= 0 || height <= 0) {
        return nullptr;
    }
    // A new entry counts as asked for in this frame, so no copy is made yet.
    Entry& entry = m_entries.try_emplace(Key{key, width, height}).first->second;
    // With 300 x 220 first asked for in frame 1, find() returns null; in frame 2 it makes the
    // copy; if frame 3 does not ask, its endFrame() frees it. After a failed makeCopy() the entry
    // stays without a copy, and the next find() tries again.
    if (!entry.copy && entry.before) {
        // Asked for in the frame before and again now: the size holds still.
        entry.copy = makeCopy(texture, width, height);
    }
    entry.asked = true;
    return entry.copy.get();
}

void ScaledCopies::keep(const std::string& key, int width, int height) {
    if (width > 0 && height > 0) {
        m_entries.try_emplace(Key{key, width, height}).first->second.asked = true;
    }
}

bool ScaledCopies::has(const std::string& key, int width, int height) const {
    const auto it = m_entries.find(Key{key, width, height});
    return it != m_entries.end() && (it->second.copy || it->second.before);
}

void ScaledCopies::letGoUnasked() {
    std::erase_if(m_entries, [](const auto& kv) { return !kv.second.asked; });
}

void ScaledCopies::endFrame() {
    letGoUnasked();
    for (auto& [key, entry] : m_entries) {
        // Every entry left here was asked for, so `before` needs no test.
        entry.asked = false;
        entry.before = true;
    }
}

std::size_t ScaledCopies::getCopyCount() const {
    std::size_t count = 0;
    for (const auto& [key, entry] : m_entries) {
        count += entry.copy ? 1 : 0;
    }
    return count;
}

std::size_t ScaledCopies::getCopyPixels() const {
    std::size_t pixels = 0;
    for (const auto& [key, entry] : m_entries) {
        if (entry.copy) {
            // Widened before multiplying, so the product is not computed in int.
            pixels += static_cast<std::size_t>(std::get<1>(key)) * static_cast<std::size_t>(std::get<2>(key));
        }
    }
    return pixels;
}

TexturePtr ScaledCopies::makeCopy(SDL_Texture* texture, int width, int height) {
    Uint32 format = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 ||
        SDL_GetTextureBlendMode(texture, &blend) != 0) {
        return nullptr;
    }
    TexturePtr copy(SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!copy) {
        return nullptr;
    }
    Uint8 r = 255;
    Uint8 g = 255;
    Uint8 b = 255;
    Uint8 a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    // The pixels themselves, alpha and all: tint, fading and blending belong
    // to each time the copy is drawn.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // Without blending, the copy overwrites every pixel of the new target, whose contents are
    // undefined until then, so no clear is needed.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const bool drawn =
        SDL_SetRenderTarget(m_renderer, copy.get()) == 0 && SDL_RenderCopy(m_renderer, texture, nullptr, nullptr) == 0;
    // Target and texture state are put back before the result is checked, so a failed copy leaves
    // the caller's settings as they were.
    SDL_SetRenderTarget(m_renderer, target);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, blend);
    if (!drawn) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy.get(), blend);
    ++m_made;
    return copy;
}

}  // namespace engine::sdl
