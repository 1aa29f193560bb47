#include "menus/LevelTargets.h"

#include "menus/PlaceholderLevel.h"

std::unique_ptr<engine::Scene> createLevelScene(int level) { return PlaceholderLevel::createScene(level); }
