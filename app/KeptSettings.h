#pragma once
// The settings of a windowed run: the user's file with the flags over it.

#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "framework/Settings.h"

namespace engine {
class Log;
}

/// Reads the settings file once and keeps each change made in the game in it.
/// The flags count for the run only: a change rewrites only its own line of
/// the file as the file is at that moment, so a flag never ends up in the
/// file and no other setting is lost, not even one another game has just
/// changed. The run goes on with its own values; another game's changes count
/// from its next start.
/// @code
/// KeptSettings kept(settingsFilePath(getenv("XDG_CONFIG_HOME"), getenv("HOME")), cl);
/// SceneContext& context = app.makeContext(engine, kept.forRun());
/// kept.setLog(&engine.log());
/// context.setSettingKeeper([&kept](Setting s, bool on) { kept.keep(s, on); });
/// @endcode
class KeptSettings {
public:
    /// Reads `path` (empty: there is no config folder) and puts the flags of `cl` over it.
    KeptSettings(std::string path, const CommandLine& cl);

    /// The settings to run with.
    [[nodiscard]] const Settings& forRun() const { return m_run; }
    /// What was wrong with the file, if anything.
    [[nodiscard]] const std::optional<std::string>& readWarning() const { return m_readWarning; }
    /// Writes the file with one setting changed; a failure is warned of once a
    /// run, and the change still holds until the game closes.
    void keep(Setting which, bool on);
    /// Sets the run's log, where a failure to keep is warned of (null: standard error).
    void setLog(engine::Log* log) { m_log = log; }

private:
    std::string m_path;
    Settings m_run;
    std::optional<std::string> m_readWarning;
    engine::Log* m_log = nullptr;
    bool m_warned = false;
};
