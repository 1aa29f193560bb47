#pragma once
// Sound effects as the game sees them.

#include <string>

namespace engine {

class EngineObserver;
class Platform;
class Assets;

/// Plays one-shot effects by file name (no loop, pitch 1, pan 0, gain 1).
/// @code
/// engine.audio().playEffect("click.mp3");
/// @endcode
class Audio {
public:
    Audio(Platform& platform, Assets& assets) : m_platform(platform), m_assets(assets) {}
    /// Sets who is told of every effect (may be null).
    void setObserver(EngineObserver* observer) { m_observer = observer; }
    /// Plays an effect once.
    void playEffect(const std::string& file);
    /// Stops every playing effect.
    void stopAllEffects();
    /// Turns sound on or off; while off, effects are neither played nor traced,
    /// and turning it off silences what plays.
    void setSoundOn(bool on);
    /// Whether sound is on (it is by default).
    [[nodiscard]] bool isSoundOn() const { return m_soundOn; }

private:
    Platform& m_platform;
    Assets& m_assets;
    EngineObserver* m_observer = nullptr;
    bool m_soundOn = true;
};

}  // namespace engine
