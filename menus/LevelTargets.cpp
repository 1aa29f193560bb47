#include "menus/LevelTargets.h"

#include "menus/PlaceholderLevel.h"

std::unique_ptr<engine::Scene> createLevelScene(int level) {
    switch (level) {
        default:
            return PlaceholderLevel::createScene(level);
    }
}
