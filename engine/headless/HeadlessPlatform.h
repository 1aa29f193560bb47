#pragma once
// The backend of runs without a window: sizes are read from the files, sounds
// are checked and recorded instead of played, the host is a stand-in.

#include <map>
#include <string>

#include "engine/core/Platform.h"
#include "engine/core/StandInHost.h"
#include "engine/text/FontMetrics.h"

namespace engine::headless {

/// A Platform that needs no display and no audio device.
/// @code
/// engine::headless::HeadlessPlatform platform("assets");
/// engine::Engine eng(platform, 7);
/// @endcode
class HeadlessPlatform : public Platform {
public:
    /// Reads assets from `assetDir`.
    explicit HeadlessPlatform(std::string assetDir);

    [[nodiscard]] ImageResult loadImage(const std::string& file) override;
    [[nodiscard]] TextResult measureText(const std::string& font, float size, const std::string& text) override;
    std::optional<LoadError> playEffect(const std::string& file) override;
    void stopAllEffects() override {}
    [[nodiscard]] std::optional<HostMethod> findStaticMethod(std::string_view classPath, std::string_view name,
                                                             std::string_view signature) override;
    void callStaticVoidMethod(const HostMethod& method) override { activeHost().call(method); }
    void releaseClassRef(HostMethod& method) override { activeHost().release(method); }
    /// Sends host calls to `host` (which must outlive its use) instead of the
    /// stand-in; null goes back to the stand-in.
    void setHost(HostApp* host) { m_hostApp = host; }

    /// The stand-in host (tests mark methods missing here).
    [[nodiscard]] StandInHost& host() { return m_host; }
    /// The folder assets are read from.
    [[nodiscard]] const std::string& getAssetDir() const { return m_assetDir; }
    /// The full path of an asset.
    [[nodiscard]] std::string pathOf(const std::string& file) const;

private:
    std::string m_assetDir;
    std::map<std::string, ImageResult> m_images;
    std::map<std::string, std::optional<LoadError>> m_sounds;
    text::FontMetrics m_fonts;
    StandInHost m_host;
    HostApp* m_hostApp = nullptr;

    HostApp& activeHost() { return m_hostApp != nullptr ? *m_hostApp : m_host; }
};

}  // namespace engine::headless
