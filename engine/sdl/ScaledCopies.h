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
/// copied; copies that a frame does not ask for are let go at its end, or
/// before it with letGoUnasked(), so that a frame can free what it no longer
/// shows before it makes copies of what is new.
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
    /// Asks for the copy of `key` at `width` x `height` in this frame without
    /// making it: a copy kept stays, and one due is made by the next find().
    void keep(const std::string& key, int width, int height);
    /// Whether find() in this frame gives a copy of `key` at `width` x
    /// `height`: one is kept, or the size was asked for in the frame before
    /// (barring a failure to make it).
    [[nodiscard]] bool has(const std::string& key, int width, int height) const;
    /// Lets go, in the middle of a frame, of the copies and sizes it has not asked for so far.
    void letGoUnasked();
    /// Ends a drawn frame: copies and sizes it did not ask for are let go.
    void endFrame();
    /// How many copies are kept.
    [[nodiscard]] std::size_t getCopyCount() const;
    /// How many pixels the copies kept hold.
    [[nodiscard]] std::size_t getCopyPixels() const;
    /// How many copies were made so far.
    [[nodiscard]] std::size_t getMadeCount() const { return m_made; }

private:
    using Key = std::tuple<std::string, int, int>;
    struct Entry {
        TexturePtr copy;      ///< null until asked for in a second frame
        bool asked = true;    ///< in this frame
        bool before = false;  ///< in the frame before
    };

    [[nodiscard]] TexturePtr makeCopy(SDL_Texture* texture, int width, int height);

    SDL_Renderer* m_renderer;
    std::map<Key, Entry> m_entries;
    std::size_t m_made = 0;
};

}  // namespace engine::sdl
