#pragma once
// Pictures decoded once per run and kept as textures of one renderer.

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/sdl/SdlHandles.h"

namespace engine::sdl {

/// A decoded picture.
struct Picture {
    TexturePtr texture;
    int width = 0;
    int height = 0;
    bool opaque = false;  ///< no pixel of it is transparent: it can be drawn without blending
};

/// Decodes each picture file the first time it is asked for and keeps the
/// texture (or the reason it failed) until keepOnly() lets it go; a picture
/// asked for again after that is decoded again.
/// @code
/// engine::sdl::TextureCache pictures(renderer, "assets");
/// if (const auto* p = pictures.find("btn_play.png")) { SDL_RenderCopy(renderer, p->texture.get(), nullptr, nullptr); }
/// @endcode
class TextureCache {
public:
    /// Textures for `renderer` (which must outlive the cache) from files in `assetDir`.
    TextureCache(SDL_Renderer* renderer, std::string assetDir);

    /// The picture of `file`, or null when it cannot be used; `error` (if given) then says why.
    [[nodiscard]] const Picture* find(const std::string& file, std::string* error = nullptr);
    /// How many files were decoded (or tried) so far.
    [[nodiscard]] std::size_t getDecodeCount() const { return m_decodes; }
    /// How many pictures are kept decoded.
    [[nodiscard]] std::size_t getKeptCount() const;
    /// Lets go of every decoded picture not named in `files` (failures are remembered).
    void keepOnly(const std::set<std::string, std::less<>>& files);

private:
    struct Entry {
        std::optional<Picture> picture;
        std::string error;
    };

    [[nodiscard]] Entry decode(const std::string& file) const;

    SDL_Renderer* m_renderer;
    std::string m_assetDir;
    std::map<std::string, Entry, std::less<>> m_entries;
    std::size_t m_decodes = 0;
};

}  // namespace engine::sdl
