#pragma once
// The settings file: one small text file in the user's config folder, read
// leniently and written atomically, one change at a time.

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

/// The settings file's path on Windows: `%APPDATA%\Tindlebrook\settings.ini`,
/// from the folder APPDATA names (UTF-8); empty when that is unset or not an
/// absolute folder (a drive's `C:\...` or a share's `\\server\...`).
[[nodiscard]] std::string windowsSettingsFilePath(const char* appData);

/// Reads the file at `path`. A missing or empty file gives the defaults
/// quietly; lines that cannot be understood are skipped, their settings keep
/// the defaults, and the warning names the first of them (quoted, cut short,
/// unprintable bytes as \xNN). What is not a regular file (a folder, a pipe,
/// a device, also through a link) is never read, nor is a file too large to
/// be a settings file: they give the defaults and a warning.
[[nodiscard]] SettingsRead readSettingsFile(const std::string& path);

/// Writes every setting to `path` through a temporary file in the same folder
/// that is then renamed over it, making the folders as needed; the old file
/// stays whole if anything fails. Says what went wrong on failure.
[[nodiscard]] std::optional<std::string> writeSettingsFile(const std::string& path, const Settings& settings);

/// Changes the one setting in the file at `path` and keeps every other line's
/// value as the file has it now, so that a change made by another game since
/// this one started is not undone. Two games doing this at once take turns
/// (see engine::updateFile). A link at `path` stays and its file is written;
/// what is not a regular file is left as it is. Says what went wrong on failure.
[[nodiscard]] std::optional<std::string> keepSetting(const std::string& path, Setting which, bool on);

/// The file's text for a set of values.
[[nodiscard]] std::string settingsFileText(const Settings& settings);
