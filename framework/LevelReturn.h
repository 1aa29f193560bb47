#pragma once
// The way back from a level to the level selection, the same in every level:
// the menu button that shows the level button, the level button, the back key.

#include "engine/core/Geometry.h"
#include "engine/core/Sprite.h"

class SceneContext;

/// Which button pulses when the menu button shows the level button.
enum class MenuPulse { None, MenuButton, LevelButton };

/// Both top-left buttons, tested in one touch at `p`, in this order: a touch
/// on `menu` shows the hidden `level` button (with a click and the chosen
/// pulse) or hides the shown one (silently); then a touch on the shown `level`
/// button stops every sound, clicks, slides in a new level selection and runs
/// the press pulse on it. So a tap that shows the level button where it lies
/// also presses it.
void handleLevelButtons(SceneContext& context, engine::Vec2 p, engine::Sprite& menu, engine::Sprite& level,
                        MenuPulse pulse, float scaleMean);
/// The back key in a level: a new level selection at once, without a transition.
void backToLevelSelection(SceneContext& context);
