/*
 * Passes the engine's requests on to the caches, the mixer and the active host. Pictures need
 * attachRenderer() first and fail with a message until then. Without a mixer, effects are skipped
 * and report no error.
 */
#include "engine/sdl/SdlPlatform.h"

namespace engine::sdl {

// m_fonts reads the member, not the moved-from parameter, so m_assetDir must stay declared before
// it.
SdlPlatform::SdlPlatform(std::string assetDir, bool withSound) : m_assetDir(std::move(assetDir)), m_fonts(m_assetDir) {
    if (withSound) {
        m_mixer = std::make_unique<Mixer>(m_assetDir);
    }
}

std::vector<std::string> SdlPlatform::takeStartWarnings() {
    if (m_startWarned || !m_mixer || m_mixer->isOpen()) {
        return {};
    }
    // Set only when a warning is given, so later calls return nothing.
    m_startWarned = true;
    return {"no audio device (" + m_mixer->getSilentReason() + "); playing without sound"};
}

void SdlPlatform::attachRenderer(SDL_Renderer* renderer) {
    // A second call destroys the old cache, and with it every Picture it handed out.
    m_textures = std::make_unique<TextureCache>(renderer, m_assetDir);
}

ImageResult SdlPlatform::loadImage(const std::string& file) {
    if (!m_textures) {
        return {std::nullopt, {"no renderer to draw pictures with"}};
    }
    std::string error;
    const Picture* picture = m_textures->find(file, &error);
    if (picture == nullptr) {
        return {std::nullopt, {error}};
    }
    return {Size{static_cast<float>(picture->width), static_cast<float>(picture->height)}, {}};
}

TextResult SdlPlatform::measureText(const std::string& font, float size, const std::string& text) {
    return m_fonts.measure(font, size, text);
}

std::optional<LoadError> SdlPlatform::playEffect(const std::string& file) {
    if (!m_mixer) {
        return std::nullopt;
    }
    return m_mixer->play(file);
}

void SdlPlatform::stopAllEffects() {
    if (m_mixer) {
        m_mixer->haltAll();
    }
}

std::optional<HostMethod> SdlPlatform::findStaticMethod(std::string_view classPath, std::string_view name,
                                                        std::string_view signature) {
    return activeHost().find(classPath, name, signature);
}

}  // namespace engine::sdl
