#pragma once
// Getting to a quiz level and answering its rounds, for the quiz tests.

#include <string>

#include "menus/MainScreen.h"
#include "quiz/QuizScreen.h"
#include "tests/support/GameDriver.h"

/// Opens level `level` (2..5) from the main menu and waits out its slide-in.
inline void openLevel(GameDriver& game, int level) {
    static const float places[6][2] = {{0, 0}, {166, 510}, {506, 510}, {824, 510}, {326, 170}, {706, 170}};
    auto* m = game.screen<MainScreen>();
    const float sw = m->scaleW;
    const float sh = m->scaleH;
    game.tap(468 * sw, 274 * sh);
    game.wait(0.5);
    game.tap(places[level][0] * sw, places[level][1] * sh);
    game.wait(0.5);
}

/// Taps the centre of option `slot` of the quiz in front.
inline void tapOption(GameDriver& game, int slot) {
    auto* q = game.screen<QuizScreen>();
    const engine::Vec2 at = q->optionPicture[static_cast<std::size_t>(slot)]->getPosition();
    game.tap(at.x, at.y);
}

/// A slot of a letter quiz whose letter is not the asked one, or 0 when all four show it.
inline int wrongLetterSlot(const QuizScreen& q) {
    for (int i = 1; i <= 4; ++i) {
        if (q.optionId[static_cast<std::size_t>(i)] != q.answerId) {
            return i;
        }
    }
    return 0;
}
