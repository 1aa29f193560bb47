#pragma once
// Leaving a screen through one of its buttons.

#include <functional>
#include <memory>

#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"

class SceneContext;

/// What a button does to lead to another screen, in one touch: optionally stop
/// every sound, play the button's sound, build the target scene (its build
/// step runs now), replace the running scene by it through the transition,
/// and run the press pulse on the button.
struct ButtonSceneChange {
    bool stopSounds = false;
    const char* sound = "click.mp3";
    engine::TransitionStyle style = engine::TransitionStyle::SlideIn;
};

/// Runs a button scene change on `button` towards the scene `makeScene` builds.
void changeSceneByButton(SceneContext& context, engine::Node& button, const ButtonSceneChange& how,
                         const std::function<std::unique_ptr<engine::Scene>()>& makeScene);

/// Replaces the running scene by a new one at once, without a transition.
void replaceSceneNow(SceneContext& context, std::unique_ptr<engine::Scene> scene);
