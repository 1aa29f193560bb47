#pragma once
// A stand-in for a level screen that is not built yet.

#include <memory>

#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "framework/Screen.h"

/// Says which level will open here and leads back to the level selection
/// through its back button or the back key. Each level replaces it in turn.
class PlaceholderLevel : public Screen {
public:
    engine::Sprite* background = nullptr;
    engine::Label* notice = nullptr;
    engine::Sprite* backButton = nullptr;
    int level = 0;

    /// A new scene holding the stand-in for `levelNumber`.
    [[nodiscard]] static std::unique_ptr<engine::Scene> createScene(int levelNumber);

    [[nodiscard]] std::string_view getTypeName() const override { return "PlaceholderLevel"; }
    bool init() override;
    void describeState(std::vector<std::pair<std::string, std::string>>& fields) const override;

    void onTouchesBegan(const engine::TouchBatch& touches) override;
    void onKeyReleased(engine::KeyCode key) override;
};
