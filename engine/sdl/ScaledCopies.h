#pragma once
// Pictures kept ready at the size they are drawn, for a renderer that would
// otherwise stretch them again in every frame.

#include <map>
#include <string>
#include <tuple>

#include "engine/sdl/SdlHandles.h"

namespace engine::sdl {

/// Copies of textures stretched once to the whole-pixel size they are drawn
/// at. SDL's software renderer stretches a picture (through a scratch picture
/// when it blends) every time it draws it at another size than its own; in a
/// window that stretches the design area that is every picture in every frame.
/// A copy is made the second frame in a row that asks for the same picture at
/// the same size, so a picture that changes size each frame (a pulse) is never
/// copied; copies that a frame does not ask for are let go at its end.
/// @code
/// engine::sdl::ScaledCopies copies(renderer);
/// SDL_Texture* t = copies.find("card.png", card, 300, 220);  // null: draw `card` stretched
/// copies.endFrame();
/// @endcode
class ScaledCopies {
public:
    /// Copies for `renderer`, which must outlive them and be able to draw into textures.
    explicit ScaledCopies(SDL_Renderer* renderer) : m_renderer(renderer) {}

    /// The copy of `texture` (known to callers as `key`) at `width` x `height`
    /// pixels, or null when there is none yet or it cannot be made. Must not
    /// be called while the renderer clips: making a copy draws into it.
    [[nodiscard]] SDL_Texture* find(const std::string& key, SDL_Texture* texture, int width, int height);
    /// Ends a drawn frame: copies and sizes it did not ask for are let go.
    void endFrame();
    /// How many copies are kept.
    [[nodiscard]] std::size_t getCopyCount() const;
    /// How many copies were made so far.
    [[nodiscard]] std::size_t getMadeCount() const { return m_made; }

private:
    using Key = std::tuple<std::string, int, int>;
    struct Entry {
        TexturePtr copy;  ///< null until asked for in a second frame
        bool asked = true;
    };

    [[nodiscard]] TexturePtr makeCopy(SDL_Texture* texture, int width, int height);

    SDL_Renderer* m_renderer;
    std::map<Key, Entry> m_entries;
    std::size_t m_made = 0;
};

}  // namespace engine::sdl
