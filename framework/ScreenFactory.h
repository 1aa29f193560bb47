#pragma once
// The shared steps behind every screen's create(): make, build, put in a scene.

#include <memory>
#include <new>

#include "engine/core/Scene.h"
#include "framework/SceneContext.h"
#include "framework/Screen.h"

/// Makes a screen with the run's context and runs its build step; none when
/// either fails. Each screen's static create() is this, and nothing else makes
/// a screen.
/// @code
/// std::unique_ptr<Screen> MainScreen::create(SceneContext& context) { return createScreen<MainScreen>(context); }
/// @endcode
template <class T>
[[nodiscard]] std::unique_ptr<T> createScreen(SceneContext& context) {
    // The one place screens are allocated: a failed allocation is a "none", not a throw.
    std::unique_ptr<T> screen(new (std::nothrow) T(context));
    if (!screen || !screen->init()) {
        return nullptr;
    }
    return screen;
}

/// A new scene of the context's director holding `screen` as its only child;
/// none when there is no screen (a warning says so, and the caller stays where it is).
[[nodiscard]] inline std::unique_ptr<engine::Scene> sceneHolding(SceneContext& context,
                                                                 std::unique_ptr<Screen> screen) {
    if (!screen) {
        context.log().warn("a screen could not be built; staying on the current one");
        return nullptr;
    }
    auto scene = std::make_unique<engine::Scene>(context.director());
    scene->addChild(std::move(screen));
    return scene;
}
