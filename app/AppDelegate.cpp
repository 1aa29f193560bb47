#include "app/AppDelegate.h"

#include "app/DeviceClass.h"
#include "engine/core/Engine.h"
#include "menus/MainScreen.h"

engine::SurfaceAttributes AppDelegate::getSurfaceAttributes() {
    return {8, 8, 8, 8, 24, 8};
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Engine::current().director();
    // Every window-size query of the run, this one included, looks for the phone classes.
    director.setWinSizeHook(&app::detectDeviceClass);
    director.setDisplayStats(false);
    director.setAnimationInterval(static_cast<double>(1.0f / 60.0f));
    // Before the design size is set this is the surface's pixel size.
    const engine::Size pixels = director.getWinSize();
    const engine::Size design = app::chooseDesignSize(pixels);
    director.setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ExactFit);
    director.runWithScene(MainScreen::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Engine::current().director().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Engine::current().director().startAnimation();
}
