/*
 * Builds the level selection from one table of buttons and turns touches into scene changes.
 * init() creates a sprite per row and stores it in the member the row names; onTouchesBegan()
 * walks the same rows, so a row's position decides both its hit priority and its destination. The
 * back key reaches the main menu without going through the table.
 */
#include "menus/LevelScreen.h"

#include <array>

#include "framework/DeviceClass.h"
#include "framework/Feedback.h"
#include "framework/HostCalls.h"
#include "framework/Navigation.h"
#include "framework/SceneChange.h"
#include "framework/SceneContext.h"
#include "framework/ScreenFactory.h"

namespace {

struct ButtonRow {
    // Pointer to the member that init() fills and the touch handler reads back.
    engine::Sprite* LevelScreen::*field;
    const char* name;
    const char* picture;
    float x;
    float y;
};

// In creation order, which is also the order of the hit tests.
constexpr std::array<ButtonRow, 6> kButtons{{
    {&LevelScreen::levelButton1, "levelButton1", "lvl_1.png", 166, 510},
    {&LevelScreen::levelButton2, "levelButton2", "lvl_2.png", 506, 510},
    {&LevelScreen::levelButton3, "levelButton3", "lvl_3.png", 824, 510},
    {&LevelScreen::levelButton4, "levelButton4", "lvl_4.png", 326, 170},
    {&LevelScreen::levelButton5, "levelButton5", "lvl_5.png", 706, 170},
    {&LevelScreen::backButton, "backButton", "btn_bck.png", 100, 100},
}};

}  // namespace

std::unique_ptr<LevelScreen> LevelScreen::create(SceneContext& context) {
    return createScreen<LevelScreen>(context);
}

bool LevelScreen::init() {
    if (!Screen::init()) {
        return false;
    }
    registerKeyListener();
    callHostMethod(context(), "showInterstitial");
    context().audio().playEffect("Select_a_level.mp3");
    computeScaleFactors();
    background = addBackground("LevelScreen_bg_ipad.png", "background");
    // On the phone classes the buttons keep a fixed, larger share of the screen.
    if (isPhoneClass()) {
        scaleMean = 0.9f;
    }
    for (const ButtonRow& b : kButtons) {
        this->*b.field = addPicture(b.picture, b.name, canvas(b.x, b.y), kItemLayer, scaleMean);
        // Passes the address of the member, not the sprite pointer held in it.
        addFocusable(&(this->*b.field));
    }
    registerTouchListener();
    return true;
}

void LevelScreen::onTouchesBegan(const engine::TouchBatch& touches) {
    const engine::Vec2 p = touchPoint(touches);
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        engine::Sprite* button = this->*kButtons[i].field;
        if (!button->getBoundingBox().containsPoint(p)) {
            continue;
        }
        // The back button must stay the last row, and the level rows must stay in level order:
        // index 0 opens level 1, index 4 opens level 5.
        const bool back = i == kButtons.size() - 1;
        const Destination to = back ? Destination::MainMenu : *levelDestination(static_cast<int>(i) + 1);
        changeSceneByButton(
            context(), *button,
            {false, "click.mp3", back ? engine::TransitionStyle::SlideBack : engine::TransitionStyle::SlideIn},
            [this, to] { return context().makeScene(to); });
        // At most one button reacts to a touch; where two overlap, the earlier row wins.
        break;
    }
    logTouchPoint(context(), kTouchBeganLine, p);
}

void LevelScreen::onTouchesEnded(const engine::TouchBatch& touches) {
    logTouchPoint(context(), kTouchEndedLine, touchPoint(touches));
}

void LevelScreen::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) {
        return;
    }
    context().log().debug("%s", kBackKeyLine);
    replaceSceneNow(context(), context().makeScene(Destination::MainMenu));
}
