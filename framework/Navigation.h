#pragma once
// Moving between screens without naming them. A screen asks for a destination; which
// scene stands at each destination is told once, at launch, by the application, so
// no screen folder includes another one's headers.

#include <memory>
#include <optional>

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

/// The screens a screen can lead to.
enum class Destination { MainMenu, LevelSelection, Level1, Level2, Level3, Level4, Level5, ParentsCorner };

/// Makes a new scene of a destination, its screen built; none on failure.
using SceneMaker = std::unique_ptr<engine::Scene> (*)();

/// Sets the maker of a destination's scene; a null maker leaves it unwired.
void setSceneMaker(Destination to, SceneMaker maker);
/// A new scene of `to`; none when it cannot be built or nothing is wired
/// for it (a warning then says so and the caller stays where it is).
[[nodiscard]] std::unique_ptr<engine::Scene> makeScene(Destination to);
/// The destination of level 1..5; none for any other number.
[[nodiscard]] std::optional<Destination> levelDestination(int level);
