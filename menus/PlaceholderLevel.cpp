/*
 * Shows a notice with a level's number and leads back to the level selection. createScene() sets
 * the number before it calls init(), which formats the notice from it, and then hands the finished
 * screen to a new scene.
 */
#include "menus/PlaceholderLevel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/SceneChange.h"
#include "menus/LevelScreen.h"

std::unique_ptr<engine::Scene> PlaceholderLevel::createScene(int levelNumber) {
    auto screen = std::make_unique<PlaceholderLevel>();
    screen->level = levelNumber;
    if (!screen->init()) {
        // The caller must expect null; the unfinished screen is destroyed with its unique_ptr.
        return nullptr;
    }
    auto scene = std::make_unique<engine::Scene>();
    scene->addChild(std::move(screen));
    return scene;
}

bool PlaceholderLevel::init() {
    if (!Screen::init()) {
        return false;
    }
    computeScaleFactors();
    background = addBackground("LevelScreen_bg_ipad.png", "background");
    auto label = engine::Label::create(engine::formatString("Level %d is on its way", level), "arial.ttf", 40);
    label->setName("notice");
    label->setColor({0, 0, 0});
    label->setPosition(canvas(512, 420));
    notice = addChild(std::move(label), 100);
    backButton = addPicture("btn_bck.png", "backButton", canvas(100, 100), 50, scaleMean);
    registerTouchListener();
    registerKeyListener();
    return true;
}

void PlaceholderLevel::describeState(std::vector<std::pair<std::string, std::string>>& fields) const {
    Screen::describeState(fields);
    addField(fields, "level", level);
}

void PlaceholderLevel::onTouchesBegan(const engine::TouchBatch& touches) {
    if (backButton->getBoundingBox().containsPoint(touchPoint(touches))) {
        // The function itself is passed, so the level selection is not built at this point but
        // when the callback is run.
        changeSceneByButton(*backButton, {true, "click.mp3", engine::TransitionStyle::SlideBack},
                            &LevelScreen::createScene);
    }
}

void PlaceholderLevel::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) {
        // Here the level selection is built at once, before the replacement is asked for.
        replaceSceneNow(LevelScreen::createScene());
    }
}
