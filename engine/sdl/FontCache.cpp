#include "engine/sdl/FontCache.h"

#include <cmath>

#include "engine/core/AssetCheck.h"
#include "engine/sdl/AssetPath.h"
#include "engine/text/TtfLine.h"

namespace engine::sdl {

// SDL_ttf counts its users, so this cache can come and go independently of
// every other user of the library.
FontCache::FontCache(std::string assetDir) : m_assetDir(std::move(assetDir)), m_ready(TTF_Init() == 0) {}

FontCache::~FontCache() {
    m_fonts.clear();
    if (m_ready) {
        TTF_Quit();
    }
}

const std::string& FontCache::checkedFile(const std::string& path) {
    auto it = m_checked.find(path);
    if (it == m_checked.end()) {
        // A cut-off font opens without complaint and then draws nothing.
        FileBytes bytes;
        std::optional<std::string> error = readFileBytes(path, bytes);
        if (!error) {
            error = checkFont(bytes);
        }
        it = m_checked.emplace(path, error.value_or(std::string())).first;
    }
    return it->second;
}

TTF_Font* FontCache::find(const std::string& file, int pixels, std::string* error) {
    if (!m_ready) {
        if (error != nullptr) {
            *error = std::string("font system unavailable: ") + TTF_GetError();
        }
        return nullptr;
    }
    auto key = std::make_pair(file, pixels);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        Entry entry;
        const std::string path = assetPath(m_assetDir, file);
        if (pixels <= 0) {
            entry.error = "font size below one pixel";
        } else if (const std::string& broken = checkedFile(path); !broken.empty()) {
            entry.error = broken;
        } else if (SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb"); in == nullptr) {
            entry.error = "file not found";
        } else {
            entry.font.reset(TTF_OpenFontRW(in, 1, pixels));
            if (!entry.font) {
                entry.error = std::string("cannot open the font: ") + TTF_GetError();
            }
        }
        it = m_fonts.emplace(key, std::move(entry)).first;
    }
    if (!it->second.font && error != nullptr) {
        *error = it->second.error;
    }
    return it->second.font.get();
}

TextResult FontCache::measure(const std::string& file, float size, const std::string& text) {
    std::string error;
    TTF_Font* font = find(file, static_cast<int>(std::lround(size)), &error);
    if (font == nullptr) {
        return {std::nullopt, {error}};
    }
    return engine::text::measureLine(font, text);
}

}  // namespace engine::sdl
