#pragma once
// A headless game opened on level 1, and the gestures the level-1 tests make.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "level1/HelloWorld.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "tests/support/GameDriver.h"

namespace levelone {

using SpriteField = engine::Sprite* HelloWorld::*;

/// A game on level 1 after its slide-in, reached from the main menu through
/// the level selection at the canvas places of their buttons.
inline GameDriver openLevel1(const DriverOptions& options = {}) {
    GameDriver game(options);
    const auto* m = game.screen<MainScreen>();
    game.tap(468 * m->scaleW, 274 * m->scaleH);
    game.wait(0.5);
    const auto* l = game.screen<LevelScreen>();
    game.tap(166 * l->scaleW, 510 * l->scaleH);
    game.wait(0.5);
    return game;
}

/// The centre of a node's box in the screen's space.
inline engine::Vec2 centre(const engine::Node* node) {
    const engine::Rect b = node->getBoundingBox();
    return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
}

/// One touch phase at a point, delivered.
inline void touchAt(GameDriver& game, engine::TouchPhase phase, engine::Vec2 p) {
    game.touch(phase, p.x, p.y);
    game.frames(1);
}

/// A tap on a node's centre, then enough time for any pulse to end.
inline void tapOn(GameDriver& game, const engine::Node* node) {
    const engine::Vec2 p = centre(node);
    game.tap(p.x, p.y);
    game.wait(0.5);
}

/// A letter dot, the picture dot its line must reach, the label of its letter
/// and the dragState while its line is drawn.
struct Join {
    SpriteField start;
    SpriteField target;
    int label;
    int row;
    int dragState;
    const char* name;
};

/// Uppercase rows 1, 2, 3 reach the dots left of the top, bottom and middle
/// pictures; the lowercase ones the dots right of them.
inline constexpr std::array<Join, 6> kJoins{{
    {&HelloWorld::dotA1, &HelloWorld::dotB1, 1, 1, 13, "A1 to B1"},
    {&HelloWorld::dotA2, &HelloWorld::dotB3, 2, 2, 14, "A2 to B3"},
    {&HelloWorld::dotA3, &HelloWorld::dotB2, 3, 3, 15, "A3 to B2"},
    {&HelloWorld::dotD1, &HelloWorld::dotC1, 4, 1, 16, "D1 to C1"},
    {&HelloWorld::dotD2, &HelloWorld::dotC3, 5, 2, 17, "D2 to C3"},
    {&HelloWorld::dotD3, &HelloWorld::dotC2, 6, 3, 18, "D3 to C2"},
}};

inline constexpr std::array<SpriteField, 12> kDots{
    &HelloWorld::dotA1, &HelloWorld::dotA2, &HelloWorld::dotA3, &HelloWorld::dotB1,
    &HelloWorld::dotB2, &HelloWorld::dotB3, &HelloWorld::dotC1, &HelloWorld::dotC2,
    &HelloWorld::dotC3, &HelloWorld::dotD1, &HelloWorld::dotD2, &HelloWorld::dotD3,
};

/// Drags from a join's start dot to its target dot: down on the start, one
/// move halfway, one move onto the target's centre, up there.
inline void dragAlong(GameDriver& game, HelloWorld* h, const Join& j) {
    const engine::Vec2 from = centre(h->*j.start);
    const engine::Vec2 to = centre(h->*j.target);
    touchAt(game, engine::TouchPhase::Began, from);
    touchAt(game, engine::TouchPhase::Moved, {(from.x + to.x) / 2, (from.y + to.y) / 2});
    touchAt(game, engine::TouchPhase::Moved, to);
    touchAt(game, engine::TouchPhase::Ended, to);
}

/// The line slots that hold a drawing.
inline int drawnSlots(const HelloWorld* h) {
    int n = 0;
    for (int i = 1; i <= HelloWorld::kLineSlots; ++i) {
        n += h->lineSlot[static_cast<std::size_t>(i)]->getSegments().empty() ? 0 : 1;
    }
    return n;
}

/// Turns to `page` with the page buttons, waiting out each pulse.
inline void turnTo(GameDriver& game, int page) {
    HelloWorld* h = game.screen<HelloWorld>();
    while (h->pageIndex != page) {
        const int before = h->pageIndex;
        tapOn(game, h->pageIndex < page ? h->nextButton : h->prevButton);
        ASSERT_NE(h->pageIndex, before) << "a page button did not turn the page";
    }
}

}  // namespace levelone
