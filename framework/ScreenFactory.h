#pragma once
// How every screen and its scene are made.

#include <memory>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

/// Makes a screen and runs its build step; none when either fails.
template <class T>
[[nodiscard]] std::unique_ptr<T> createScreen() {
    // The one place screens are allocated: a failed allocation is a "none", not a throw.
    std::unique_ptr<T> screen(new (std::nothrow) T());
    if (!screen || !screen->init()) {
        return nullptr;
    }
    return screen;
}

/// An empty scene holding a new screen as its only child; none when the screen
/// cannot be made (the caller then stays where it is).
template <class T>
[[nodiscard]] std::unique_ptr<engine::Scene> createSceneWith() {
    auto scene = std::make_unique<engine::Scene>(engine::Engine::current().director());
    auto screen = createScreen<T>();
    if (!screen) {
        engine::Engine::current().log().warn("a screen could not be built; staying on the current one");
        return nullptr;
    }
    scene->addChild(std::move(screen));
    return scene;
}
