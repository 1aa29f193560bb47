#pragma once
// The level selection.

#include <memory>

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "framework/Screen.h"

/// Five level buttons and a back button; it asks the host to show the advert
/// and says "Select a level" as soon as it is built.
class LevelScreen : public Screen {
public:
    engine::Sprite* levelButton1 = nullptr;
    engine::Sprite* levelButton2 = nullptr;
    engine::Sprite* levelButton3 = nullptr;
    engine::Sprite* levelButton4 = nullptr;
    engine::Sprite* levelButton5 = nullptr;
    engine::Sprite* backButton = nullptr;
    engine::Sprite* background = nullptr;

    /// A screen of the run of `context`, not built yet; create() makes and builds one.
    explicit LevelScreen(SceneContext& context) : Screen(context) {}
    /// A new level selection, built; none on failure.
    [[nodiscard]] static std::unique_ptr<LevelScreen> create(SceneContext& context);

    [[nodiscard]] std::string_view getTypeName() const override { return "LevelScreen"; }
    bool init() override;

    void onTouchesBegan(const engine::TouchBatch& touches) override;
    void onTouchesEnded(const engine::TouchBatch& touches) override;
    void onKeyReleased(engine::KeyCode key) override;
};
