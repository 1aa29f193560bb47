/*
 * Maps a level number to the screen class that builds its scene; the caller owns the result. The
 * level headers are included here, so code using createLevelScene() needs none of them.
 */
#include "menus/LevelTargets.h"

#include "level1/HelloWorld.h"
#include "quiz/SecodLevel.h"
#include "quiz/TPalyerLevel.h"
#include "wordquiz/FPlayLayer.h"
#include "wordquiz/FifthPlayer.h"

std::unique_ptr<engine::Scene> createLevelScene(int level) {
    switch (level) {
        case 1:
            return HelloWorld::createScene();
        case 2:
            return SecodLevel::createScene();
        case 3:
            return TPalyerLevel::createScene();
        case 4:
            return FPlayLayer::createScene();
        case 5:
            return FifthPlayer::createScene();
        default:
            return nullptr;
    }
}
