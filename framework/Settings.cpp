/*
 * Finds settings by name or by value and starts a Settings at the table's defaults.
 */
#include "framework/Settings.h"

std::optional<Setting> findSetting(std::string_view name) {
    for (const SettingInfo& info : kSettingInfo) {
        if (name == info.name) {
            return info.which;
        }
    }
    return std::nullopt;
}

const SettingInfo& infoOf(Setting which) {
    // The enum value is the index, so the rows of kSettingInfo must stay in the order of Setting.
    return kSettingInfo[static_cast<std::size_t>(which)];
}

Settings::Settings() {
    for (const SettingInfo& info : kSettingInfo) {
        set(info.which, info.byDefault);
    }
}
