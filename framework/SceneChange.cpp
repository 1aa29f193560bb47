#include "framework/SceneChange.h"

#include "engine/core/Engine.h"
#include "framework/Feedback.h"
#include "framework/Screen.h"

void changeSceneByButton(engine::Node& button, const ButtonSceneChange& how,
                         const std::function<std::unique_ptr<engine::Scene>()>& makeScene) {
    engine::Engine& e = engine::Engine::current();
    if (how.stopSounds) {
        e.audio().stopAllEffects();
    }
    e.audio().playEffect(how.sound);
    if (auto scene = makeScene()) {
        e.director().replaceScene(std::move(scene), how.style, kTransitionTime);
    }
    button.runAction(pressPulse());
}

void replaceSceneNow(std::unique_ptr<engine::Scene> scene) {
    if (scene) {
        engine::Engine::current().director().replaceScene(std::move(scene));
    }
}
