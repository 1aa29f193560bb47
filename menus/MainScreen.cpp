#include "menus/MainScreen.h"

#include "framework/Feedback.h"
#include "framework/HostCalls.h"
#include "framework/Navigation.h"
#include "framework/SceneChange.h"
#include "framework/SceneContext.h"
#include "framework/ScreenFactory.h"

namespace {

// Every place of the main menu on the reference canvas.
struct MenuPlaces {
    engine::Vec2 title;
    engine::Vec2 wordmark;
    engine::Vec2 playButton;
};
constexpr MenuPlaces kPlaces{.title = {490, 572}, .wordmark = {473, 452}, .playButton = {468, 274}};

}  // namespace

std::unique_ptr<MainScreen> MainScreen::create(SceneContext& context) {
    return createScreen<MainScreen>(context);
}

bool MainScreen::init() {
    if (!Screen::init()) {
        return false;
    }
    scheduleStep(&MainScreen::new_viewTri4_4, kIntroDelay);
    registerKeyListener();
    callHostMethod(context(), "cacheInterstitial");
    // The main menu does not look at the phone classes.
    computeScaleFactors();
    background = addBackground("main_bg_ipad.png", "background");
    titlePicture = addPicture("Main_title_pic.png", "titlePicture", canvas(kPlaces.title.x, kPlaces.title.y),
                              kItemLayer, scaleMean);
    wordmark = addPicture("Main_Wordmoss.png", "wordmark", canvas(kPlaces.wordmark.x, kPlaces.wordmark.y), kItemLayer,
                          scaleMean);
    playButton = addPicture("btn_play.png", "playButton", canvas(kPlaces.playButton.x, kPlaces.playButton.y),
                            kItemLayer, scaleMean);
    addFocusable(&playButton);
    // The gate by keyboard: Enter or Space held on the ringed wordmark, as a press held there.
    addFocusable(&wordmark, FocusAction::Hold);
    focusFirst(&playButton);
    registerTouchListener();
    return true;
}

void MainScreen::new_viewTri4_4() {
    context().audio().playEffect("MainScreentitle.mp3");
}

void MainScreen::onTouchesBegan(const engine::TouchBatch& touches) {
    const engine::Vec2 p = touchPoint(touches);
    // Any new touch ends a hold on the wordmark; one that begins there starts a new hold.
    m_gateHeld = false;
    // The wordmark and the title are tested first, so where they cover the play
    // button a touch does nothing.
    if (wordmark->getBoundingBox().containsPoint(p)) {
        m_gateHeld = true;
        const unsigned press = ++m_gatePress;
        scheduleOnce([this, press] { openParentsCorner(press); }, kParentsGateHold);
    } else if (titlePicture->getBoundingBox().containsPoint(p)) {
    } else if (playButton->getBoundingBox().containsPoint(p)) {
        changeSceneByButton(context(), *playButton, {true, "play_btn_click.mp3", engine::TransitionStyle::SlideIn},
                            [this] { return context().makeScene(Destination::LevelSelection); });
    }
    logTouchPoint(context(), kTouchBeganLine, p);
}

void MainScreen::onTouchesMoved(const engine::TouchBatch& touches) {
    const engine::Vec2 p = touchPoint(touches);
    if (!wordmark->getBoundingBox().containsPoint(p)) {
        m_gateHeld = false;
    }
    logTouchPoint(context(), kTouchMovedLine, p);
}

void MainScreen::onTouchesEnded(const engine::TouchBatch& touches) {
    m_gateHeld = false;
    logTouchPoint(context(), kTouchEndedLine, touchPoint(touches));
}

void MainScreen::onExit() {
    m_gateHeld = false;
    Screen::onExit();
}

void MainScreen::openParentsCorner(unsigned press) {
    engine::Director& director = context().director();
    // A menu that is sliding out (or already left) opens nothing over the screen that replaces it.
    if (!m_gateHeld || press != m_gatePress || director.getFrontScene() != getParent()) {
        return;
    }
    m_gateHeld = false;
    if (auto scene = context().makeScene(Destination::ParentsCorner)) {
        director.replaceScene(std::move(scene), engine::TransitionStyle::SlideIn, kTransitionTime);
    }
}

void MainScreen::onKeyReleased(engine::KeyCode key) {
    // A key ends a hold on the wordmark, as another touch does.
    m_gateHeld = false;
    SceneContext& c = context();
    c.log().debug("%s", kBackKeyLine);
    if (key == engine::KeyCode::Back) {
        c.director().end();
        c.audio().stopAllEffects();
    }
}
