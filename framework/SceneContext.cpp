/*
 * Carries setting changes to the engine and the keeper, builds scenes through the wired makers,
 * and reads or clears the learning record. The record calls share one RecordLink, whose empty
 * folder means there is no record to touch.
 */
#include "framework/SceneContext.h"

#include "framework/ScreenFactory.h"

SceneContext::SceneContext(engine::Engine& engine, const Settings& settings) : m_engine(engine), m_settings(settings) {
    applySettingsToEngine();
}

void SceneContext::changeSetting(Setting which, bool on) {
    m_settings.set(which, on);
    applySettingsToEngine();
    // The constructor does not come through here, so start-up values are applied without being
    // handed to the keeper.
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
    // A maker that fails returns null, which sceneHolding() turns into a warning and a null scene.
    return sceneHolding(*this, maker(*this));
}

record::RecordRead SceneContext::readRecord() {
    if (m_record.folder.empty()) {
        return {};
    }
    if (m_record.recorder != nullptr) {
        m_record.recorder->flush();
    }
    return record::RecordFolder::read(m_record.folder, m_record.items);
}

bool SceneContext::clearRecord(std::vector<std::string>& warnings) {
    if (m_record.folder.empty()) {
        warnings.emplace_back("this run keeps no learning record");
        return false;
    }
    // Flushed before the clear, so answers reported earlier are not written into the emptied
    // record afterwards.
    if (m_record.recorder != nullptr) {
        m_record.recorder->flush();
    }
    if (m_record.clear) {
        return m_record.clear(warnings);
    }
    return record::RecordFolder::clear(m_record.folder, warnings);
}

std::optional<std::string> SceneContext::savePicture(const std::string& file) const {
    if (!m_pictureSaver) {
        return std::string("there is no window to take the picture from");
    }
    return m_pictureSaver(file);
}
