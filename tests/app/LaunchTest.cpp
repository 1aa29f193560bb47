// Launch: the surface, the design size, the phone classes and the life cycle.

#include <gtest/gtest.h>

#include "framework/DeviceClass.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "tests/support/GameDriver.h"

namespace {

// One surface and what the game must make of it: the design size it lays out in and the values of
// the two global phone flags.
struct SurfaceCase {
    engine::Size surface;
    engine::Size design;
    int iphone4;
    int iphone5;
};

class SurfaceTest : public ::testing::TestWithParam<SurfaceCase> {};

// Checks the main menu first, then taps through to the level selection, because the two screens
// work out scaleMean differently.
TEST_P(SurfaceTest, DesignSizeFlagsAndScaleFactors) {
    const SurfaceCase& c = GetParam();
    GameDriver game({.surface = c.surface});
    engine::Director& d = game.engine().director();
    EXPECT_EQ(d.getVisibleSize(), c.design);
    // The flags are already set while the first screen is built.
    EXPECT_EQ(Iphone4_Check, c.iphone4);
    EXPECT_EQ(Iphone5_Check, c.iphone5);
    EXPECT_EQ(iphone_Y, 0) << "only the quiz screens set the offset";

    auto* main = game.screen<MainScreen>();
    ASSERT_NE(main, nullptr);
    // Layouts are drawn for 1024x768 and scaled from there. A 480x320 design gives scaleW 0.46875,
    // scaleH about 0.4167 and a mean of about 0.4427.
    EXPECT_EQ(main->scaleW, c.design.width / 1024.0f);
    EXPECT_EQ(main->scaleH, c.design.height / 768.0f);
    EXPECT_EQ(main->scaleMean, (main->scaleW + main->scaleH) / 2.0f);
    EXPECT_EQ(main->background->getBoundingBox(), (engine::Rect{{0, 0}, c.design}))
        << "the background fills the design area";

    // The play button's place is given in 1024x768 units, so the tap must be scaled too: on a
    // 480x320 design it lands near (219.4, 114.2).
    game.tap(468 * main->scaleW, 274 * main->scaleH);
    game.wait(0.5);
    auto* levels = game.screen<LevelScreen>();
    ASSERT_NE(levels, nullptr);
    const bool phone = c.iphone4 == 1 || c.iphone5 == 1;
    // The level selection takes a fixed 0.9 on phones where the main menu keeps the mean. The
    // flags decide this, not the design size: a 568x320 surface has scaleW 1 and still gets 0.9.
    EXPECT_EQ(levels->scaleMean, phone ? 0.9f : (levels->scaleW + levels->scaleH) / 2.0f);
    EXPECT_EQ(levels->levelButton1->getScaleX(), levels->scaleMean);
    EXPECT_EQ(levels->levelButton1->getPosition(), (engine::Vec2{166 * levels->scaleW, 510 * levels->scaleH}));
}

// Flags and design size do not go hand in hand: 568x320 raises the second flag but keeps the
// 1024x768 design. Turning the surface upright matters too: 640x1136 counts as a phone, 640x960
// does not. Rows wanting 0 come after rows wanting 1, so each game must start with its flags
// clear.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, SurfaceTest,
    ::testing::Values(SurfaceCase{{1024, 768}, {1024, 768}, 0, 0}, SurfaceCase{{960, 640}, {480, 320}, 1, 0},
                      SurfaceCase{{480, 320}, {480, 320}, 1, 0}, SurfaceCase{{1136, 640}, {1136, 640}, 0, 1},
                      SurfaceCase{{640, 1136}, {1136, 640}, 0, 1}, SurfaceCase{{1136, 768}, {1136, 640}, 0, 1},
                      SurfaceCase{{568, 320}, {1024, 768}, 0, 1}, SurfaceCase{{640, 960}, {1024, 768}, 0, 0},
                      SurfaceCase{{1280, 720}, {1024, 768}, 0, 0}, SurfaceCase{{800, 480}, {1024, 768}, 0, 0},
                      SurfaceCase{{1024, 600}, {1024, 768}, 0, 0}));

TEST(LaunchTest, AsksForItsSurfaceAndSetsTheLoopUp) {
    GameDriver game;
    const engine::SurfaceAttributes a = game.session().getApp().getSurfaceAttributes();
    EXPECT_EQ((std::vector<int>{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));
    engine::Director& d = game.engine().director();
    EXPECT_FALSE(d.isDisplayStats());
    // The interval is a float widened to double, which is not the same number as 1.0 / 60 in
    // double. The cast makes the exact comparison hold.
    EXPECT_EQ(d.getAnimationInterval(), static_cast<double>(0.016666668f));
    EXPECT_EQ(d.getFrameTicks(), 1000);
    // Comparing the whole list pins the order and also that nothing else happened during the
    // launch.
    EXPECT_EQ(game.events(), (std::vector<std::string>{"host cacheInterstitial", "scene MainScreen"}));
}

TEST(LaunchTest, FlagsStayRaisedAndAreNeverLowered) {
    GameDriver game({.surface = {960, 640}});
    game.wait(0.1);
    EXPECT_EQ(Iphone4_Check, 1);
    // A query of another size never lowers a flag.
    detectDeviceClass({1024, 768});
    EXPECT_EQ(Iphone4_Check, 1);
    EXPECT_EQ(Iphone5_Check, 0);
}

TEST(LaunchTest, BackgroundAndForegroundChangeNothingButTime) {
    GameDriver game;
    game.wait(0.2);
    auto* before = game.screen<MainScreen>();
    const std::size_t mark = game.mark();
    game.session().getApp().applicationDidEnterBackground();
    // Were these five seconds counted, the clock would read 5.2 and the intro sound checked below
    // would already have played.
    game.wait(5.0);
    EXPECT_DOUBLE_EQ(game.now(), 0.2) << "no frame runs in the background";
    game.session().getApp().applicationWillEnterForeground();
    // A second trip to the background follows at once, with no frame in between, and must leave no
    // trace either.
    game.session().getApp().applicationDidEnterBackground();
    game.session().getApp().applicationWillEnterForeground();
    // The same pointer means the same screen object, not a new main menu built on return.
    EXPECT_EQ(game.screen<MainScreen>(), before);
    EXPECT_TRUE(game.events(mark).empty());
    // 0.2 s before the background and 0.3 s after it make the 0.5 s at which the intro is due.
    game.wait(0.3);
    EXPECT_EQ(game.count("sound MainScreentitle.mp3"), 1) << "the intro comes 0.5 s of running time after the start";
    EXPECT_DOUBLE_EQ(game.timeOf("sound MainScreentitle.mp3"), 0.5);
}

}  // namespace
