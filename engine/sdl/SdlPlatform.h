#pragma once
// The desktop backend: pictures as textures of the window's renderer, fonts
// through SDL_ttf, effects through SDL_mixer, a stand-in host.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Platform.h"
#include "engine/core/StandInHost.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/Mixer.h"
#include "engine/sdl/TextureCache.h"

namespace engine::sdl {

/// A Platform for a window with sound. Pictures can be opened once a renderer
/// is attached; every picture, font and sound is decoded once and kept.
/// @code
/// engine::sdl::SdlPlatform platform("assets", true);
/// platform.attachRenderer(renderer);
/// engine::Engine eng(platform, 1);
/// @endcode
class SdlPlatform : public Platform {
public:
    /// Reads assets from `assetDir`; opens the audio device when `withSound`.
    SdlPlatform(std::string assetDir, bool withSound);

    /// Makes pictures textures of `renderer`, which must outlive the platform.
    void attachRenderer(SDL_Renderer* renderer);

    [[nodiscard]] ImageResult loadImage(const std::string& file) override;
    [[nodiscard]] TextResult measureText(const std::string& font, float size, const std::string& text) override;
    std::optional<LoadError> playEffect(const std::string& file) override;
    void stopAllEffects() override;
    [[nodiscard]] std::optional<HostMethod> findStaticMethod(std::string_view classPath, std::string_view name,
                                                             std::string_view signature) override;
    void callStaticVoidMethod(const HostMethod& method) override { activeHost().call(method); }
    void releaseClassRef(HostMethod& method) override { activeHost().release(method); }
    /// The missing audio device, once.
    [[nodiscard]] std::vector<std::string> takeStartWarnings() override;
    /// Sends host calls to `host` (which must outlive its use) instead of the
    /// stand-in; null goes back to the stand-in.
    void setHost(HostApp* host) { m_hostApp = host; }

    /// The decoded pictures (null until a renderer is attached).
    [[nodiscard]] TextureCache* getTextures() { return m_textures.get(); }
    /// The open fonts.
    [[nodiscard]] FontCache& getFonts() { return m_fonts; }
    /// The sound device (null when muted).
    [[nodiscard]] Mixer* getMixer() { return m_mixer.get(); }
    /// The stand-in host.
    [[nodiscard]] StandInHost& getHost() { return m_host; }

private:
    std::string m_assetDir;
    FontCache m_fonts;
    std::unique_ptr<Mixer> m_mixer;
    std::unique_ptr<TextureCache> m_textures;
    StandInHost m_host;
    HostApp* m_hostApp = nullptr;
    bool m_startWarned = false;

    HostApp& activeHost() { return m_hostApp != nullptr ? *m_hostApp : m_host; }
};

}  // namespace engine::sdl
