#include "framework/Settings.h"

#include <utility>

#include "engine/core/Engine.h"
#include "framework/KeyboardFocus.h"

namespace {

struct RunSettings {
    Settings values;
    std::function<void(Setting, bool)> keeper;
};

RunSettings& run() {
    static RunSettings settings;
    return settings;
}

}  // namespace

std::optional<Setting> findSetting(std::string_view name) {
    for (const SettingInfo& info : kSettingInfo) {
        if (name == info.name) {
            return info.which;
        }
    }
    return std::nullopt;
}

const SettingInfo& infoOf(Setting which) {
    return kSettingInfo[static_cast<std::size_t>(which)];
}

Settings::Settings() {
    for (const SettingInfo& info : kSettingInfo) {
        set(info.which, info.byDefault);
    }
}

Settings& gameSettings() {
    return run().values;
}

void useSettings(const Settings& settings) {
    run().values = settings;
    applySettingsToEngine();
}

void setSettingKeeper(std::function<void(Setting, bool)> keeper) {
    run().keeper = std::move(keeper);
}

void changeSetting(Setting which, bool on) {
    run().values.set(which, on);
    applySettingsToEngine();
    if (run().keeper) {
        run().keeper(which, on);
    }
}

void applySettingsToEngine() {
    if (engine::Engine* e = engine::Engine::currentOrNull()) {
        e->audio().setSoundOn(run().values.get(Setting::Sound));
    }
}

void resetSettingsForNewRun() {
    run() = RunSettings{};
    KeyboardFocus::resetForNewRun();
}
