#include "menus/LevelTargets.h"

#include "level1/HelloWorld.h"
#include "menus/PlaceholderLevel.h"
#include "quiz/SecodLevel.h"
#include "quiz/TPalyerLevel.h"

std::unique_ptr<engine::Scene> createLevelScene(int level) {
    switch (level) {
        case 1:
            return HelloWorld::createScene();
        case 2:
            return SecodLevel::createScene();
        case 3:
            return TPalyerLevel::createScene();
        default:
            return PlaceholderLevel::createScene(level);
    }
}
