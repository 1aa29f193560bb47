#pragma once
// What every scene of the game is made with, and hands to what it makes.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/KeyCode.h"
#include "framework/Navigation.h"
#include "framework/Settings.h"
#include "record/RecordFolder.h"
#include "record/Recorder.h"

/// The run's learning record as the screens reach it.
struct RecordLink {
    record::Recorder* recorder = nullptr;  ///< where the screens report; null when nothing is recorded
    std::string folder;                    ///< where the record is read and cleared; empty: no record
    record::ItemLetters items;             ///< the letters of levels 4 and 5's items
    /// How the record is cleared where a run must do more than
    /// record::RecordFolder::clear (the browser's clears its saved copy too);
    /// unset: that clear of `folder`.
    std::function<bool(std::vector<std::string>& warnings)> clear;
};

/// Saves the picture on screen to a file; says why it could not (the run has no window).
using PictureSaver = std::function<std::optional<std::string>(const std::string& file)>;

/// The one context of a run: the engine's services a screen may use (the
/// director, input, sound, pictures and fonts, the log, host calls, the random
/// source), the run's settings, the destinations between screens, whether
/// the child plays by keyboard, the learning record the screens report to and
/// read (none unless the run keeps one), and how the picture on screen is
/// saved (only where there is a renderer).
///
/// The application makes it once, with the engine its backend made and the
/// settings read at start-up, and wires the destinations into its navigation.
/// Every screen is made with it (`X::create(context)`), keeps it, and hands it
/// to what it makes: pictures and labels take its assets, a scene change asks
/// its navigation, a rule reads its settings. So a setting read from the file
/// reaches the rule that uses it as a value passed down, and a change made in
/// the parents' corner goes through changeSetting() to every later reader and
/// to the keeper.
/// @code
/// SceneContext context(engine, kept.forRun());
/// context.setSettingKeeper([&kept](Setting s, bool on) { kept.keep(s, on); });
/// AppDelegate::wireScreens(context.navigation());
/// engine.director().runWithScene(context.makeScene(Destination::MainMenu));
/// @endcode
class SceneContext {
public:
    /// A context over `engine` with the run's `settings`, which the engine follows at once.
    SceneContext(engine::Engine& engine, const Settings& settings);
    SceneContext(const SceneContext&) = delete;
    SceneContext& operator=(const SceneContext&) = delete;

    [[nodiscard]] engine::Director& director() { return m_engine.director(); }
    [[nodiscard]] engine::EventDispatcher& events() { return m_engine.events(); }
    [[nodiscard]] engine::Audio& audio() { return m_engine.audio(); }
    [[nodiscard]] engine::Assets& assets() { return m_engine.assets(); }
    [[nodiscard]] engine::Log& log() { return m_engine.log(); }
    [[nodiscard]] engine::HostBridge& host() { return m_engine.host(); }
    [[nodiscard]] engine::Random& random() { return m_engine.random(); }

    /// Whether a setting of the run is on.
    [[nodiscard]] bool isOn(Setting which) const { return m_settings.get(which); }
    /// Sets whom a change made in the game is handed to, to keep it (null: kept for this run only).
    void setSettingKeeper(std::function<void(Setting, bool)> keeper) { m_keeper = std::move(keeper); }
    /// A change made in the game: applied at once (the engine follows it), then handed to the keeper.
    void changeSetting(Setting which, bool on);

    /// Which screen stands at each destination.
    [[nodiscard]] Navigation& navigation() { return m_navigation; }
    /// A new scene of `to`, its screen made with this context; none when it
    /// cannot be built or nothing is wired for it (a warning then says so and
    /// the caller stays where it is).
    [[nodiscard]] std::unique_ptr<engine::Scene> makeScene(Destination to);

    /// Sets the run's learning record (by default none: nothing is reported or read).
    void setRecord(RecordLink link) { m_record = std::move(link); }
    /// Where the screens report answers; null when nothing is recorded.
    [[nodiscard]] record::Recorder* recorder() const { return m_record.recorder; }
    /// The letters of levels 4 and 5's items, as the record counts them.
    [[nodiscard]] const record::ItemLetters& recordItems() const { return m_record.items; }
    /// The record's folder; empty when the run has none.
    [[nodiscard]] const std::string& recordFolder() const { return m_record.folder; }
    /// The whole record, with everything reported so far in it (empty when the run has none).
    [[nodiscard]] record::RecordRead readRecord();
    /// Clears the record (see record::RecordFolder::clear); false, with the reasons, when it could not.
    bool clearRecord(std::vector<std::string>& warnings);

    /// Sets how the picture on screen is saved (none: the run cannot save one).
    void setPictureSaver(PictureSaver saver) { m_pictureSaver = std::move(saver); }
    /// Whether the run can save the picture on screen.
    [[nodiscard]] bool canSavePicture() const { return static_cast<bool>(m_pictureSaver); }
    /// Saves the picture on screen to `file`; the reason when it could not.
    [[nodiscard]] std::optional<std::string> savePicture(const std::string& file) const;

    /// Whether the child plays by keyboard now (a navigation key came after the
    /// last real touch, on any screen of the run).
    [[nodiscard]] bool isKeyboardInUse() const { return m_keyboardInUse; }
    /// Notes that the child plays by keyboard, or by touch again.
    void setKeyboardInUse(bool inUse) { m_keyboardInUse = inUse; }
    /// The keys held down now, on any screen of the run (those the engine saw go down).
    [[nodiscard]] const std::set<engine::KeyCode>& keysDown() const { return m_keysDown; }
    void keyWentDown(engine::KeyCode key) { m_keysDown.insert(key); }
    void keyWentUp(engine::KeyCode key) { m_keysDown.erase(key); }

    /// A line about how the settings are kept, for the parents' corner (the
    /// page sets it when the browser will not promise to keep its storage);
    /// empty when there is nothing to say.
    [[nodiscard]] const std::string& keepingNote() const { return m_keepingNote; }
    void setKeepingNote(std::string note) { m_keepingNote = std::move(note); }

private:
    void applySettingsToEngine();

    engine::Engine& m_engine;
    Settings m_settings;
    std::function<void(Setting, bool)> m_keeper;
    Navigation m_navigation;
    bool m_keyboardInUse = false;
    std::set<engine::KeyCode> m_keysDown;
    std::string m_keepingNote;
    RecordLink m_record;
    PictureSaver m_pictureSaver;
};
