#pragma once
// The main menu.

#include <memory>

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "framework/Screen.h"

/// The first screen: background, title picture, wordmark and play button; it
/// asks the host to prepare an advert, speaks its intro 0.5 s after it starts,
/// leads to the level selection and closes the app on the back key. A press
/// held on the wordmark for 3 s, a gate few children pass, opens the parents' corner;
/// another touch or a key during the hold, or leaving the menu, ends the hold.
class MainScreen : public Screen {
public:
    engine::Sprite* wordmark = nullptr;
    engine::Sprite* titlePicture = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* playButton = nullptr;

    /// A screen of the run of `context`, not built yet; create() makes and builds one.
    explicit MainScreen(SceneContext& context) : Screen(context) {}
    /// A new main menu, built; none on failure.
    [[nodiscard]] static std::unique_ptr<MainScreen> create(SceneContext& context);

    [[nodiscard]] std::string_view getTypeName() const override { return "MainScreen"; }
    bool init() override;
    /// The intro step: plays the voice-over.
    void new_viewTri4_4();

    void onTouchesBegan(const engine::TouchBatch& touches) override;
    void onTouchesMoved(const engine::TouchBatch& touches) override;
    void onTouchesEnded(const engine::TouchBatch& touches) override;
    void onKeyReleased(engine::KeyCode key) override;
    void onExit() override;

    /// How long a press on the wordmark must be held to open the parents' corner.
    static constexpr double kParentsGateHold = 3.0;

private:
    void openParentsCorner(unsigned press);

    /// Counts the presses that began on the wordmark; the one still held opens the corner.
    unsigned m_gatePress = 0;
    bool m_gateHeld = false;
};
