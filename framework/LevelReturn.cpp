/*
 * Handles a level's two corner buttons and its back key; both ways out end in a level selection
 * made by the context.
 */
#include "framework/LevelReturn.h"

#include "framework/Feedback.h"
#include "framework/SceneChange.h"
#include "framework/SceneContext.h"

void handleLevelButtons(SceneContext& context, engine::Vec2 p, engine::Sprite& menu, engine::Sprite& level,
                        MenuPulse pulse, float scaleMean) {
    if (menu.getBoundingBox().containsPoint(p)) {
        if (!level.isVisible()) {
            playSound(context, "click.mp3");
            if (pulse == MenuPulse::MenuButton) {
                menu.runAction(optionPulse(scaleMean));
            }
            level.setVisible(true);
            if (pulse == MenuPulse::LevelButton) {
                level.runAction(optionPulse(scaleMean));
            }
        } else {
            level.setVisible(false);
        }
    }
    // Visibility is read after the menu test has changed it, so a touch that has just hidden the
    // level button cannot also press it where the two overlap.
    if (level.isVisible() && level.getBoundingBox().containsPoint(p)) {
        // The lambda holds context by reference, so context must outlive it.
        changeSceneByButton(context, level, {true, "click.mp3", engine::TransitionStyle::SlideIn},
                            [&context] { return context.makeScene(Destination::LevelSelection); });
    }
}

void backToLevelSelection(SceneContext& context) {
    replaceSceneNow(context, context.makeScene(Destination::LevelSelection));
}
