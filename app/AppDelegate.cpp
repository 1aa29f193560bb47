/*
 * Brings the game from an existing engine to a running main menu, and stops and restarts its
 * frames with the app. makeContext() has to come first: it builds the context and fills its
 * navigation with a maker for each destination. The launch then takes the director from that
 * context, fits the design size to the surface, and asks the context for the main menu scene.
 * Without a context the launch fails and the life-cycle calls do nothing.
 */
#include "app/AppDelegate.h"

#include "framework/DeviceClass.h"
#include "level1/HelloWorld.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "menus/ParentsCorner.h"
#include "menus/ProgressPage.h"
#include "quiz/SecodLevel.h"
#include "quiz/TPalyerLevel.h"
#include "wordquiz/FPlayLayer.h"
#include "wordquiz/FifthPlayer.h"

namespace {

// A screen's own create(), as the navigation keeps it.
template <auto Create>
std::unique_ptr<Screen> screenOf(SceneContext& context) {
    // The create function is a template argument, so each instantiation is a plain function whose
    // address can be stored with no captured state.
    return Create(context);
}

}  // namespace

void AppDelegate::wireScreens(Navigation& navigation) {
    navigation.setScreenMaker(Destination::MainMenu, &screenOf<&MainScreen::create>);
    navigation.setScreenMaker(Destination::LevelSelection, &screenOf<&LevelScreen::create>);
    navigation.setScreenMaker(Destination::Level1, &screenOf<&HelloWorld::create>);
    navigation.setScreenMaker(Destination::Level2, &screenOf<&SecodLevel::create>);
    navigation.setScreenMaker(Destination::Level3, &screenOf<&TPalyerLevel::create>);
    navigation.setScreenMaker(Destination::Level4, &screenOf<&FPlayLayer::create>);
    navigation.setScreenMaker(Destination::Level5, &screenOf<&FifthPlayer::create>);
    navigation.setScreenMaker(Destination::ParentsCorner, &screenOf<&ParentsCorner::create>);
    navigation.setScreenMaker(Destination::ProgressPage, &screenOf<&ProgressPage::create>);
}

SceneContext& AppDelegate::makeContext(engine::Engine& engine, const Settings& settings) {
    // A second call replaces the context and destroys the earlier one, so references handed out
    // before it no longer hold.
    m_context = std::make_unique<SceneContext>(engine, settings);
    wireScreens(m_context->navigation());
    return *m_context;
}

engine::SurfaceAttributes AppDelegate::getSurfaceAttributes() {
    return {8, 8, 8, 8, 24, 8};
}

bool AppDelegate::applicationDidFinishLaunching() {
    if (!m_context) {
        return false;
    }
    engine::Director& director = m_context->director();
    // Every window-size query of the run, this one included, looks for the phone classes.
    director.setWinSizeHook(&detectDeviceClass);
    director.setDisplayStats(false);
    // The division is done in float and then widened, giving about 0.0166666675 and not the double
    // nearest to 1/60.
    director.setAnimationInterval(static_cast<double>(1.0f / 60.0f));
    // Before the design size is set this is the surface's pixel size.
    const engine::Size pixels = director.getWinSize();
    const engine::Size design = chooseDesignSize(pixels);
    director.setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ExactFit);
    std::unique_ptr<engine::Scene> menu = m_context->makeScene(Destination::MainMenu);
    // Nothing has been given to the director at this point, so a failed launch leaves it without a
    // scene from here.
    if (!menu) {
        return false;
    }
    director.runWithScene(std::move(menu));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    if (m_context) {
        m_context->director().stopAnimation();
    }
}

void AppDelegate::applicationWillEnterForeground() {
    if (m_context) {
        m_context->director().startAnimation();
    }
}
