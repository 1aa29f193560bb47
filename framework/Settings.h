#pragma once
// The few choices a parent can make: sound, tap-to-join, the keyboard's
// focus ring and practice that follows the learning record. A run's values are a Settings, read at start-up and handed
// to the run's SceneContext, where every screen reads them.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

/// One setting.
enum class Setting : std::size_t { Sound, TapToJoin, FocusRing, Practice };

/// A setting's name in the settings file and on the command line, its value
/// when nothing says otherwise, and what the parents' corner calls it.
struct SettingInfo {
    Setting which;
    const char* name;
    bool byDefault;
    const char* label;
};

/// Every setting, in the order the file and the parents' corner list them.
inline constexpr std::array<SettingInfo, 4> kSettingInfo{{
    {Setting::Sound, "sound", true, "Sound"},
    {Setting::TapToJoin, "tap-to-join", false, "Tap to join"},
    {Setting::FocusRing, "focus-ring", true, "Keyboard play"},
    {Setting::Practice, "practice", false, "Practice from the record"},
}};

/// The setting named `name`, if there is one.
[[nodiscard]] std::optional<Setting> findSetting(std::string_view name);
/// The description of a setting.
[[nodiscard]] const SettingInfo& infoOf(Setting which);

/// A value for every setting.
/// @code
/// Settings s;                              // all at their defaults
/// s.set(Setting::TapToJoin, true);
/// if (s.get(Setting::Sound)) { ... }
/// @endcode
class Settings {
public:
    Settings();
    /// Whether a setting is on.
    [[nodiscard]] bool get(Setting which) const { return m_on[static_cast<std::size_t>(which)]; }
    /// Turns a setting on or off.
    void set(Setting which, bool on) { m_on[static_cast<std::size_t>(which)] = on; }
    [[nodiscard]] bool operator==(const Settings& other) const = default;

private:
    std::array<bool, kSettingInfo.size()> m_on{};
};
