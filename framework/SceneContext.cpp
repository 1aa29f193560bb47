#include "framework/SceneContext.h"

#include "framework/ScreenFactory.h"

SceneContext::SceneContext(engine::Engine& engine, const Settings& settings) : m_engine(engine), m_settings(settings) {
    applySettingsToEngine();
}

void SceneContext::changeSetting(Setting which, bool on) {
    m_settings.set(which, on);
    applySettingsToEngine();
    if (m_keeper) {
        m_keeper(which, on);
    }
}

void SceneContext::applySettingsToEngine() {
    m_engine.audio().setSoundOn(m_settings.get(Setting::Sound));
}

std::unique_ptr<engine::Scene> SceneContext::makeScene(Destination to) {
    const ScreenMaker maker = m_navigation.getScreenMaker(to);
    if (maker == nullptr) {
        log().warn("no screen is wired for %s; staying on the current one", Navigation::describe(to));
        return nullptr;
    }
    return sceneHolding(*this, maker(*this));
}
