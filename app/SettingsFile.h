#pragma once
// The settings file: one small text file in the user's config folder, read
// leniently and written atomically.

#include <optional>
#include <string>

#include "framework/Settings.h"

/// What reading the settings file gave.
struct SettingsRead {
    Settings values;                     ///< the file's values, defaults for what it does not say
    std::optional<std::string> warning;  ///< one line saying what was wrong, if anything was
};

/// The settings file's path: `$XDG_CONFIG_HOME/tindlebrook/settings.ini`, or
/// `$HOME/.config/tindlebrook/settings.ini` when XDG_CONFIG_HOME is unset,
/// empty or relative; empty when neither gives an absolute folder.
[[nodiscard]] std::string settingsFilePath(const char* xdgConfigHome, const char* home);

/// Reads the file at `path`. A missing or empty file gives the defaults
/// quietly; lines that cannot be understood are skipped, their settings keep
/// the defaults, and the warning names the first of them.
[[nodiscard]] SettingsRead readSettingsFile(const std::string& path);

/// Writes every setting to `path` through a temporary file in the same folder
/// that is then renamed over it, making the folders as needed; the old file
/// stays whole if anything fails. Says what went wrong on failure.
[[nodiscard]] std::optional<std::string> writeSettingsFile(const std::string& path, const Settings& settings);

/// The file's text for a set of values.
[[nodiscard]] std::string settingsFileText(const Settings& settings);
