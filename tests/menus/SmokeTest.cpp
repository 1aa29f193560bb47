// Every screen runs for a while with nothing missing, and one
// scripted session through them ends where it should.

#include <gtest/gtest.h>

#include "tests/support/GameDriver.h"

namespace {

// Taps are written for a 1024 by 768 layout and scaled to the surface. After a level is left, the
// level selection must be back before the next one is tapped, so the rounds chain from one known
// screen.
TEST(SmokeTest, EveryScreenRunsWithoutAWarning) {
    const struct { engine::Size surface; } surfaces[] = {{{1024, 768}}, {{960, 640}}, {{1136, 640}}};
    for (const auto& s : surfaces) {
        GameDriver game({.surface = s.surface});
        // The 960 by 640 surface is laid out as 480 by 320, so the first tap lands at about x 219,
        // y 114 instead of 468, 274.
        const float sw = s.surface.width == 960 ? 480.0f / 1024 : s.surface.width == 1136 ? 1136.0f / 1024 : 1.0f;
        const float sh = s.surface.width == 960 ? 320.0f / 768 : s.surface.width == 1136 ? 640.0f / 768 : 1.0f;
        game.wait(2.0);
        game.tap(468 * sw, 274 * sh);
        game.wait(2.0);
        const float levels[][2] = {{166, 510}, {506, 510}, {824, 510}, {326, 170}, {706, 170}};
        for (const auto& at : levels) {
            game.tap(at[0] * sw, at[1] * sh);
            game.wait(2.0);
            // A tap that missed its level shows up here, before back() would leave the level
            // selection itself.
            EXPECT_NE(game.screenName(), "LevelScreen");
            EXPECT_NE(game.screenName(), "MainScreen");
            game.back();
            game.wait(2.0);
            EXPECT_EQ(game.screenName(), "LevelScreen");
        }
        game.back();
        game.wait(2.0);
        EXPECT_EQ(game.screenName(), "MainScreen");
        game.back();
        game.frames(1);
        EXPECT_TRUE(game.engine().director().hasEnded());
        EXPECT_EQ(game.warnings(), std::vector<std::string>{}) << s.surface.width;
        EXPECT_EQ(game.session().getPlatform().host().getCalls().size(), 8u)
            << "two main menus and six level selections";
    }
}

}  // namespace
