/*
 * Takes PNG shots of an engine's scene through a ShotRenderer, either one kept across calls or one
 * made for a single shot.
 */
#include "engine/sdl/Screenshot.h"

#include <memory>

#include "engine/sdl/ShotRenderer.h"

namespace engine::sdl {

Screenshots::Screenshots(std::string assetDir) : m_assetDir(std::move(assetDir)) {}

// Defined here because unique_ptr needs the complete ShotRenderer to delete it.
Screenshots::~Screenshots() = default;

std::optional<std::string> Screenshots::write(Engine& engine, const std::string& pngFile) {
    if (!m_renderer) {
        m_renderer = std::make_unique<ShotRenderer>(m_assetDir);
    }
    return m_renderer->writePng(engine, pngFile);
}

std::optional<std::string> writeScreenshot(Engine& engine, const std::string& assetDir, const std::string& pngFile) {
    ShotRenderer shots(assetDir);
    return shots.writePng(engine, pngFile);
}

}  // namespace engine::sdl
