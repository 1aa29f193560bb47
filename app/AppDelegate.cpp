#include "app/AppDelegate.h"

#include "engine/core/Engine.h"
#include "framework/DeviceClass.h"
#include "framework/Navigation.h"
#include "level1/HelloWorld.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "menus/ParentsCorner.h"
#include "quiz/SecodLevel.h"
#include "quiz/TPalyerLevel.h"
#include "wordquiz/FPlayLayer.h"
#include "wordquiz/FifthPlayer.h"

void AppDelegate::wireScreens() {
    setSceneMaker(Destination::MainMenu, &MainScreen::createScene);
    setSceneMaker(Destination::LevelSelection, &LevelScreen::createScene);
    setSceneMaker(Destination::Level1, &HelloWorld::createScene);
    setSceneMaker(Destination::Level2, &SecodLevel::createScene);
    setSceneMaker(Destination::Level3, &TPalyerLevel::createScene);
    setSceneMaker(Destination::Level4, &FPlayLayer::createScene);
    setSceneMaker(Destination::Level5, &FifthPlayer::createScene);
    setSceneMaker(Destination::ParentsCorner, &ParentsCorner::createScene);
}

engine::SurfaceAttributes AppDelegate::getSurfaceAttributes() {
    return {8, 8, 8, 8, 24, 8};
}

bool AppDelegate::applicationDidFinishLaunching() {
    wireScreens();
    engine::Director& director = engine::Engine::current().director();
    // Every window-size query of the run, this one included, looks for the phone classes.
    director.setWinSizeHook(&detectDeviceClass);
    director.setDisplayStats(false);
    director.setAnimationInterval(static_cast<double>(1.0f / 60.0f));
    // Before the design size is set this is the surface's pixel size.
    const engine::Size pixels = director.getWinSize();
    const engine::Size design = chooseDesignSize(pixels);
    director.setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ExactFit);
    std::unique_ptr<engine::Scene> menu = makeScene(Destination::MainMenu);
    if (!menu) {
        return false;
    }
    director.runWithScene(std::move(menu));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Engine::current().director().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Engine::current().director().startAnimation();
}
