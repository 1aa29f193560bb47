#include "engine/sdl/ShotRenderer.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/RenderList.h"
#include "engine/sdl/ExactFit.h"

namespace engine::sdl {

ShotRenderer::ShotRenderer(std::string assetDir) : m_assetDir(std::move(assetDir)), m_fonts(m_assetDir) {}

std::optional<std::string> ShotRenderer::prepare(int width, int height) {
    if (m_image && m_image->w == width && m_image->h == height) {
        return std::nullopt;
    }
    // Textures belong to their renderer, and the software renderer to its image:
    // a new size starts all three afresh.
    m_scene.reset();
    m_pictures.reset();
    m_renderer.reset();
    m_image.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!m_image) {
        return std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
               " image: " + SDL_GetError();
    }
    m_renderer.reset(SDL_CreateSoftwareRenderer(m_image.get()));
    if (!m_renderer) {
        m_image.reset();
        return std::string("cannot start the software renderer: ") + SDL_GetError();
    }
    m_pictures = std::make_unique<TextureCache>(m_renderer.get(), m_assetDir);
    m_scene = std::make_unique<SceneRenderer>(m_renderer.get(), *m_pictures, m_fonts);
    return std::nullopt;
}

std::optional<std::string> ShotRenderer::render(Engine& engine) {
    Director& director = engine.director();
    const Scene* scene = director.getRunningScene();
    if (scene == nullptr) {
        return std::string("no scene is running");
    }
    const Size pixels = director.getFrameSize();
    const int width = static_cast<int>(std::lround(pixels.width));
    const int height = static_cast<int>(std::lround(pixels.height));
    if (width <= 0 || height <= 0) {
        return std::string("the frame has no pixels");
    }
    if (auto error = prepare(width, height)) {
        return error;
    }
    m_scene->drawFrame(collectDrawItems(*scene), ExactFit(pixels, director.getVisibleSize()));
    SDL_RenderPresent(m_renderer.get());
    return std::nullopt;
}

std::optional<std::string> ShotRenderer::writePng(Engine& engine, const std::string& pngFile) {
    if (auto error = render(engine)) {
        return error;
    }
    if (IMG_SavePNG(m_image.get(), pngFile.c_str()) != 0) {
        return "cannot write " + pngFile + ": " + IMG_GetError();
    }
    return std::nullopt;
}

}  // namespace engine::sdl
