#pragma once
// Which screen each level button of the level selection opens.

#include <memory>

#include "engine/core/Layer.h"

/// A new scene of level 1..5; none for any other number.
[[nodiscard]] std::unique_ptr<engine::Scene> createLevelScene(int level);
