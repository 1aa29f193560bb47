/*
 * Replaces the running scene, either with a button's sound, transition and pulse or at once; a
 * null scene leaves the running one in place.
 */
#include "framework/SceneChange.h"

#include "framework/Feedback.h"
#include "framework/SceneContext.h"
#include "framework/Screen.h"

void changeSceneByButton(SceneContext& context, engine::Node& button, const ButtonSceneChange& how,
                         const std::function<std::unique_ptr<engine::Scene>()>& makeScene) {
    // Stopping comes first, or it would cut off the button's own sound as well.
    if (how.stopSounds) {
        context.audio().stopAllEffects();
    }
    context.audio().playEffect(how.sound);
    if (auto scene = makeScene()) {
        context.director().replaceScene(std::move(scene), how.style, kTransitionTime);
    }
    button.runAction(pressPulse());
}

void replaceSceneNow(SceneContext& context, std::unique_ptr<engine::Scene> scene) {
    if (scene) {
        context.director().replaceScene(std::move(scene));
    }
}
