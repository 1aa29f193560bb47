#include "framework/LevelReturn.h"

#include "framework/Feedback.h"
#include "framework/Navigation.h"
#include "framework/SceneChange.h"

void handleLevelButtons(engine::Vec2 p, engine::Sprite& menu, engine::Sprite& level, MenuPulse pulse, float scaleMean) {
    if (menu.getBoundingBox().containsPoint(p)) {
        if (!level.isVisible()) {
            playSound("click.mp3");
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
    if (level.isVisible() && level.getBoundingBox().containsPoint(p)) {
        changeSceneByButton(level, {true, "click.mp3", engine::TransitionStyle::SlideIn},
                            [] { return makeScene(Destination::LevelSelection); });
    }
}

void backToLevelSelection() {
    replaceSceneNow(makeScene(Destination::LevelSelection));
}
