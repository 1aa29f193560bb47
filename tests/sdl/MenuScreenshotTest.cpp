// The real menus drawn by the screenshot renderer: each picture shows where the
// layout puts it, on the plain design size and on a stretched one.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/sdl/Screenshot.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "tests/sdl/SdlTestSupport.h"
#include "tests/support/GameDriver.h"

namespace {

using sdltest::pixelAt;

struct Shot {
    engine::sdl::SurfacePtr image;
    engine::sdl::SurfacePtr background;  // the background picture itself
    float sx;                            // image pixels per layout unit
    float sy;
    float designH;
};

Shot take(GameDriver& game, const std::string& backgroundFile, const sdltest::TempFolder& dir) {
    const std::string file = dir.str() + "/shot.png";
    auto error = engine::sdl::writeScreenshot(game.engine(), TB_ASSETS_DIR, file);
    EXPECT_FALSE(error) << *error;
    engine::Director& d = game.engine().director();
    Shot s{sdltest::readPng(file),
           engine::sdl::SurfacePtr(IMG_Load((std::string(TB_ASSETS_DIR) + "/" + backgroundFile).c_str())),
           d.getFrameSize().width / d.getVisibleSize().width, d.getFrameSize().height / d.getVisibleSize().height,
           d.getVisibleSize().height};
    return s;
}

// The shot's pixel at a layout point, and the background picture's pixel there.
std::pair<SDL_Color, SDL_Color> at(const Shot& s, engine::Vec2 p, float scaleW, float scaleH) {
    const int x = static_cast<int>(p.x * s.sx);
    const int y = static_cast<int>((s.designH - p.y) * s.sy);
    // The background is the 1024 x 768 picture stretched by scaleW and scaleH.
    const int bx = static_cast<int>(p.x / scaleW);
    const int by = static_cast<int>((s.designH - p.y) / scaleH);
    return {pixelAt(s.image.get(), x, y), pixelAt(s.background.get(), bx, by)};
}

class MenuShotTest : public ::testing::TestWithParam<engine::Size> {};

TEST_P(MenuShotTest, MainMenuShowsThePlayButtonWhereTheLayoutPutsIt) {
    sdltest::TempFolder dir;
    GameDriver game({.surface = GetParam()});
    game.wait(0.6);
    auto* m = game.screen<MainScreen>();
    const Shot s = take(game, "main_bg_ipad.png", dir);
    ASSERT_TRUE(s.image && s.background);
    EXPECT_EQ(s.image->w, static_cast<int>(GetParam().width));
    EXPECT_EQ(s.image->h, static_cast<int>(GetParam().height));
    for (engine::Sprite* item : {m->playButton, m->wordmark, m->titlePicture}) {
        const auto [shown, behind] = at(s, item->getPosition(), m->scaleW, m->scaleH);
        EXPECT_FALSE(sdltest::isNear(shown, behind, 8))
            << item->getName() << " centre shows the background: " << sdltest::describe(shown);
    }
    // Left of everything, halfway up: only the background.
    const auto [shown, behind] = at(s, {40 * m->scaleW, 300 * m->scaleH}, m->scaleW, m->scaleH);
    EXPECT_TRUE(sdltest::isNear(shown, behind, 8)) << sdltest::describe(shown) << " vs " << sdltest::describe(behind);
}

TEST_P(MenuShotTest, LevelSelectionShowsEveryButtonWhereTheLayoutPutsIt) {
    sdltest::TempFolder dir;
    GameDriver game({.surface = GetParam()});
    auto* m = game.screen<MainScreen>();
    game.tap(468 * m->scaleW, 274 * m->scaleH);
    game.wait(0.5);
    auto* l = game.screen<LevelScreen>();
    ASSERT_NE(l, nullptr);
    const Shot s = take(game, "LevelScreen_bg_ipad.png", dir);
    ASSERT_TRUE(s.image && s.background);
    for (engine::Sprite* b :
         {l->levelButton1, l->levelButton2, l->levelButton3, l->levelButton4, l->levelButton5, l->backButton}) {
        const auto [shown, behind] = at(s, b->getPosition(), l->scaleW, l->scaleH);
        EXPECT_FALSE(sdltest::isNear(shown, behind, 8)) << b->getName() << ": " << sdltest::describe(shown);
    }
    // Between the two rows, right of centre: only the background.
    const auto [shown, behind] = at(s, {1000 * l->scaleW, 340 * l->scaleH}, l->scaleW, l->scaleH);
    EXPECT_TRUE(sdltest::isNear(shown, behind, 8)) << sdltest::describe(shown) << " vs " << sdltest::describe(behind);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuShotTest, ::testing::Values(engine::Size{1024, 768}, engine::Size{1136, 640}),
                         [](const auto& p) {
                             return std::to_string(static_cast<int>(p.param.width)) + "x" +
                                    std::to_string(static_cast<int>(p.param.height));
                         });

}  // namespace
