/*
 * Turns texts into textures on first request and hands out the kept ones afterwards. find() stamps
 * a text with the current frame number, and endFrame() drops by that stamp. Call endFrame() only
 * after the frame's texts are drawn, as it can destroy them.
 */
#include "engine/sdl/TextCache.h"

#include <iterator>

#include "engine/sdl/FontCache.h"

namespace engine::sdl {

TextCache::TextCache(SDL_Renderer* renderer, FontCache& fonts) : m_renderer(renderer), m_fonts(fonts) {}

const RenderedText* TextCache::find(const std::string& font, int pixels, const std::string& text) {
    Key key{font, pixels, text};
    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        TTF_Font* ttf = m_fonts.find(font, pixels);
        // Failures are not kept, so the same request is tried again next time.
        if (ttf == nullptr || text.empty()) {
            return nullptr;
        }
        ++m_renders;
        SurfacePtr surface(TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!surface) {
            return nullptr;
        }
        TexturePtr texture(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
        if (!texture) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        it = m_texts.emplace(std::move(key), RenderedText{std::move(texture), surface->w, surface->h, 0}).first;
    }
    it->second.lastUsed = m_frame;
    return &it->second;
}

void TextCache::endFrame(std::size_t limit) {
    if (m_texts.size() > limit) {
        for (auto it = m_texts.begin(); it != m_texts.end();) {
            // With 257 texts and a limit of 256, every text not stamped this frame goes, not just
            // one.
            it = it->second.lastUsed == m_frame ? std::next(it) : m_texts.erase(it);
        }
    }
    ++m_frame;
}

}  // namespace engine::sdl
