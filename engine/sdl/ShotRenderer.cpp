#include "engine/sdl/ShotRenderer.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FileWriter.h"
#include "engine/core/RenderList.h"
#include "engine/sdl/ExactFit.h"

namespace engine::sdl {
namespace {

// An SDL stream that appends to a byte vector (and can seek back into it).
SDL_RWops* memoryWriter(std::vector<unsigned char>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        return nullptr;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->hidden.unknown.data2 = nullptr;  // the position, as an integer
    rw->size = [](SDL_RWops* c) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(c->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        const auto* v = static_cast<std::vector<unsigned char>*>(c->hidden.unknown.data1);
        const auto pos = static_cast<Sint64>(reinterpret_cast<std::uintptr_t>(c->hidden.unknown.data2));
        Sint64 base = 0;
        if (whence == RW_SEEK_CUR) {
            base = pos;
        } else if (whence == RW_SEEK_END) {
            base = static_cast<Sint64>(v->size());
        }
        const Sint64 next = base + offset;
        if (next < 0) {
            return SDL_SetError("seek before the start");
        }
        // NOLINTNEXTLINE(performance-no-int-to-ptr): SDL_RWops has only pointer slots; data2 holds the position.
        c->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<std::uintptr_t>(next));
        return next;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
        auto* v = static_cast<std::vector<unsigned char>*>(c->hidden.unknown.data1);
        const auto pos = reinterpret_cast<std::uintptr_t>(c->hidden.unknown.data2);
        const std::size_t n = size * count;
        if (v->size() < pos + n) {
            v->resize(pos + n);
        }
        std::memcpy(v->data() + pos, data, n);
        // NOLINTNEXTLINE(performance-no-int-to-ptr): SDL_RWops has only pointer slots; data2 holds the position.
        c->hidden.unknown.data2 = reinterpret_cast<void*>(pos + n);
        return count;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

}  // namespace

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
    const std::vector<DrawItem> items = collectDrawItems(*scene);
    // The headless run reads only a picture's size; a picture whose pixels
    // cannot be decoded is found here, and warned of as the window does.
    for (const DrawItem& item : items) {
        std::string error;
        if (item.kind == DrawItem::Kind::Picture && m_pictures->find(item.file, &error) == nullptr && !error.empty()) {
            engine.assets().reportPictureFailure(item.file, error);
        }
    }
    m_scene->drawFrame(items, ExactFit(pixels, director.getVisibleSize()));
    SDL_RenderPresent(m_renderer.get());
    return std::nullopt;
}

std::optional<std::string> ShotRenderer::writePng(Engine& engine, const std::string& pngFile) {
    if (auto error = render(engine)) {
        return error;
    }
    // Encoded in memory first: the file is then written, checked, in one go.
    std::vector<unsigned char> png;
    SDL_RWops* out = memoryWriter(png);
    if (out == nullptr) {
        return "cannot write " + pngFile + ": " + SDL_GetError();
    }
    if (IMG_SavePNG_RW(m_image.get(), out, 1) != 0) {
        return "cannot write " + pngFile + ": " + IMG_GetError();
    }
    return writeWholeFile(pngFile, png.data(), png.size());
}

}  // namespace engine::sdl
