#pragma once
// Frames drawn into memory with SDL's software renderer, for screenshots.

#include <memory>
#include <optional>
#include <string>

#include "engine/sdl/FontCache.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/TextureCache.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

/// Draws an engine's running scene the way the window would, into an image
/// of the director's frame size, without any display. Pictures and fonts come
/// from its own asset folder and are kept from one shot to the next.
/// @code
/// engine::sdl::ShotRenderer shots("assets");
/// if (auto error = shots.writePng(eng, "menu.png")) std::cerr << *error << "\n";
/// @endcode
class ShotRenderer {
public:
    /// Reads pictures and fonts from `assetDir`.
    explicit ShotRenderer(std::string assetDir);

    /// Draws the running scene into the image; says why when it cannot.
    std::optional<std::string> render(Engine& engine);
    /// Draws the running scene and writes it as a PNG file; says why when it cannot.
    std::optional<std::string> writePng(Engine& engine, const std::string& pngFile);
    /// The last image drawn (null before the first).
    [[nodiscard]] SDL_Surface* getImage() const { return m_image.get(); }
    /// The folder assets are read from.
    [[nodiscard]] const std::string& getAssetDir() const { return m_assetDir; }

private:
    std::optional<std::string> prepare(int width, int height);

    std::string m_assetDir;
    FontCache m_fonts;
    SurfacePtr m_image;
    RendererPtr m_renderer;
    std::unique_ptr<TextureCache> m_pictures;
    std::unique_ptr<SceneRenderer> m_scene;
};

}  // namespace engine::sdl
