#pragma once
// The parents' corner: the game's few settings, behind a long press.

#include <array>
#include <memory>

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "framework/Screen.h"
#include "framework/Settings.h"

/// A small settings screen reached by holding the main menu's wordmark: one
/// switch a row for sound, tap-to-join, the keyboard's focus ring and practice
/// from the record, a line saying what the game does not do, a button to the
/// progress page, and a back button to the main menu.
/// A tap on a row turns its setting over and keeps it at once.
class ParentsCorner : public Screen {
public:
    engine::Sprite* background = nullptr;
    engine::Label* titleLabel = nullptr;
    /// One plate and one label a setting, in the order of kSettingInfo.
    std::array<engine::Sprite*, kSettingInfo.size()> settingPlate{};
    std::array<engine::Label*, kSettingInfo.size()> settingLabel{};
    engine::Label* privacyLabel = nullptr;
    /// How the settings are kept, when the program has something to say (SceneContext::keepingNote).
    engine::Label* keepingLabel = nullptr;
    engine::Sprite* backButton = nullptr;
    /// The button to the progress page, and its text.
    engine::Sprite* progressButton = nullptr;
    engine::Label* progressLabel = nullptr;

    /// A screen of the run of `context`, not built yet; create() makes and builds one.
    explicit ParentsCorner(SceneContext& context) : Screen(context) {}
    /// A new parents' corner, built; none on failure.
    [[nodiscard]] static std::unique_ptr<ParentsCorner> create(SceneContext& context);

    [[nodiscard]] std::string_view getTypeName() const override { return "ParentsCorner"; }
    bool init() override;
    void describeState(std::vector<std::pair<std::string, std::string>>& fields) const override;

    void onTouchesBegan(const engine::TouchBatch& touches) override;
    void onKeyReleased(engine::KeyCode key) override;

    /// The text of a setting's row: "Sound: on".
    [[nodiscard]] std::string rowText(Setting which) const;

private:
    void showRow(std::size_t row);
    void addProgressButton();
};
