/*
 * Lets effects through only while sound is on, telling the observer before the platform, so an
 * effect that fails to play is still traced.
 */
#include "engine/core/Audio.h"

#include "engine/core/Assets.h"
#include "engine/core/Observer.h"
#include "engine/core/Platform.h"

namespace engine {

void Audio::playEffect(const std::string& file) {
    if (!m_soundOn) {
        return;
    }
    if (m_observer != nullptr) {
        m_observer->onSoundPlayed(file);
    }
    if (auto error = m_platform.playEffect(file)) {
        m_assets.reportSoundFailure(file, error->reason);
    }
}

void Audio::stopAllEffects() {
    if (!m_soundOn) {
        return;
    }
    if (m_observer != nullptr) {
        m_observer->onSoundsStopped();
    }
    m_platform.stopAllEffects();
}

void Audio::setSoundOn(bool on) {
    // Has to come before the flag changes, because stopAllEffects returns early once m_soundOn is
    // false.
    if (m_soundOn && !on) {
        stopAllEffects();
    }
    m_soundOn = on;
}

}  // namespace engine
