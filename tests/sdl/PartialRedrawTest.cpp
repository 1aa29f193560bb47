// Frames drawn only where they changed look exactly like frames drawn whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/sdl/ExactFit.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/TextureCache.h"
#include "engine/sdl/WindowLoop.h"
#include "tests/sdl/SdlTestSupport.h"
#include "tests/support/GameDriver.h"

namespace {

// A software renderer on a surface of its own, with its own caches.
struct Painter {
    explicit Painter(engine::Size size)
        : image(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.width), static_cast<int>(size.height), 32,
                                               SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(image.get())),
          pictures(renderer.get(), TB_ASSETS_DIR),
          fonts(TB_ASSETS_DIR),
          scene(renderer.get(), pictures, fonts) {}
    engine::sdl::SurfacePtr image;
    engine::sdl::RendererPtr renderer;
    engine::sdl::TextureCache pictures;
    engine::sdl::FontCache fonts;
    engine::sdl::SceneRenderer scene;
};

// The first row and column where two surfaces of one size differ, or none.
std::optional<std::pair<int, int>> firstDifference(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const Uint8*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch;
        const auto* rb = static_cast<const Uint8*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch;
        if (std::memcmp(ra, rb, static_cast<std::size_t>(a->w) * 4) != 0) {
            int x = 0;
            while (std::memcmp(ra + x * 4, rb + x * 4, 4) == 0) {
                ++x;
            }
            return std::pair{x, y};
        }
    }
    return std::nullopt;
}

class PartialRedrawTest : public ::testing::TestWithParam<engine::Size> {
protected:
    PartialRedrawTest() : game({.surface = GetParam()}), whole(GetParam()), partial(GetParam()) {
        partial.scene.setPartialRedraw(true);
        partial.scene.setStretchedCopies(true);
    }

    // Runs `n` frames, drawing each one both ways and comparing every pixel.
    void frames(int n) {
        for (int i = 0; i < n && !HasFailure(); ++i) {
            game.frames(1);
            const engine::Director& d = game.engine().director();
            const auto items = engine::collectDrawItems(*d.getRunningScene());
            const engine::sdl::ExactFit fit(d.getFrameSize(), d.getVisibleSize());
            whole.scene.drawFrame(items, fit);
            // As the window draws: a slide's leaving screen without copies.
            partial.scene.drawFrame(items, fit, engine::sdl::countLeavingItems(d, items));
            const auto at = firstDifference(whole.image.get(), partial.image.get());
            if (at) {
                ADD_FAILURE() << "at " << game.now() << " s on " << game.screenName() << ": pixel " << at->first << ","
                              << at->second << " differs";
            }
        }
    }

    // A point of the 1024 x 768 design, on this surface's layout.
    [[nodiscard]] engine::Vec2 design(float x, float y) {
        const engine::Size v = game.engine().director().getVisibleSize();
        return {x * v.width / 1024.0f, y * v.height / 768.0f};
    }

    void tap(float x, float y) {
        const engine::Vec2 p = design(x, y);
        game.touch(engine::TouchPhase::Began, p.x, p.y);
        frames(1);
        game.touch(engine::TouchPhase::Ended, p.x, p.y);
        frames(1);
    }

    void drag(engine::Vec2 from, engine::Vec2 to, int steps) {
        game.touch(engine::TouchPhase::Began, design(from.x, from.y).x, design(from.x, from.y).y);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const engine::Vec2 p = design(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            game.touch(engine::TouchPhase::Moved, p.x, p.y);
            frames(1);
        }
        const engine::Vec2 end = design(to.x, to.y);
        game.touch(engine::TouchPhase::Ended, end.x, end.y);
        frames(1);
    }

    GameDriver game;
    Painter whole;
    Painter partial;
};

TEST_P(PartialRedrawTest, EveryFrameOfAPlayLooksAsIfDrawnWhole) {
    frames(40);
    tap(468, 274);  // play: the button's press, then the slide
    frames(60);
    ASSERT_EQ(game.screenName(), "LevelScreen");
    tap(166, 510);  // level 1
    frames(60);
    drag({277, 499}, {408, 498}, 12);  // a right line
    frames(20);
    drag({277, 306}, {640, 600}, 16);  // a line let go in the open
    frames(30);
    game.back();
    frames(60);
    tap(506, 510);  // level 2
    frames(70);
    for (const engine::Vec2 option : {engine::Vec2{833, 440}, engine::Vec2{535, 432}, engine::Vec2{517, 201}}) {
        tap(option.x, option.y);  // the option pulses, the marks and the next round follow
        frames(100);
    }
    // Most frames draw only a part: pictures land pixel for pixel, either as
    // they are or as copies stretched once.
    const auto& counts = partial.scene.getCounts();
    EXPECT_GT(counts.partial, counts.whole) << counts.whole << " whole, " << counts.unchanged << " unchanged";
    EXPECT_GT(counts.partial + counts.whole + counts.unchanged, 500u);
}

// A long line dragged round a circle from a dot in the corner, as a child
// draws one across the page: every frame looks as if drawn whole, and it is
// drawn again along the line where it was and where it is, in a small share
// of the box round both.
TEST_P(PartialRedrawTest, ALineDraggedRoundACircleIsDrawnAgainAlongItsBandOnly) {
    frames(40);
    tap(468, 274);
    frames(60);
    tap(166, 510);
    frames(60);
    ASSERT_EQ(game.screenName(), "HelloWorld");
    const engine::Vec2 dot = design(277, 107);
    game.touch(engine::TouchPhase::Began, dot.x, dot.y);
    frames(1);
    double drawn = 0.0;
    double boxes = 0.0;
    for (int i = 0; i < 90 && !HasFailure(); ++i) {
        const float a = static_cast<float>(i) / 15.0f;
        const engine::Vec2 p = design(500.0f + 300.0f * std::cos(a), 380.0f + 250.0f * std::sin(a));
        game.touch(engine::TouchPhase::Moved, p.x, p.y);
        frames(1);
        const SDL_Rect box = partial.scene.getLastRedrawn();
        boxes += static_cast<double>(box.w) * box.h;
        for (const SDL_Rect& part : partial.scene.getLastRedrawnParts()) {
            drawn += static_cast<double>(part.w) * part.h;
        }
    }
    game.touch(engine::TouchPhase::Ended, dot.x, dot.y);
    frames(5);
    EXPECT_GT(boxes, 0.0);
    EXPECT_LT(drawn, boxes / 3.0) << "drawn " << drawn << " of " << boxes << " pixels in the boxes";
}

// A pulse in steps smaller than a pixel: a frame whose pictures fill the same
// whole pixels as the last one is not drawn, and the surface still shows
// exactly what drawing it would show.
TEST(UnchangedFrameTest, AFrameFillingTheSamePixelsIsNotDrawnAndLooksTheSame) {
    const engine::Size size{1024, 768};
    Painter window(size);
    window.scene.setPartialRedraw(true);
    window.scene.setStretchedCopies(true);
    window.scene.setSkipUnchanged(true);
    Painter reference(size);
    const engine::sdl::Picture* button = window.pictures.find("btn_play.png");
    ASSERT_NE(button, nullptr);
    const auto w = static_cast<float>(button->width);
    const auto h = static_cast<float>(button->height);
    const engine::sdl::ExactFit fit(size, size);
    int skipped = 0;
    int drawn = 0;
    for (int i = 0; i <= 40; ++i) {
        // Grows by a tenth of a pixel a frame about its centre, then holds.
        const float grow = 0.1f * static_cast<float>(std::min(i, 30));
        engine::DrawItem item;
        item.file = "btn_play.png";
        item.rect = {{300.0f - grow / 2.0f, 200.0f - grow / 2.0f}, {w + grow, h + grow}};
        item.scaleX = item.rect.size.width / w;
        item.scaleY = item.rect.size.height / h;
        const bool wasDrawn = window.scene.drawFrame({item}, fit);
        (wasDrawn ? drawn : skipped) += 1;
        reference.scene.drawFrame({item}, fit);
        const auto at = firstDifference(window.image.get(), reference.image.get());
        EXPECT_FALSE(at) << "frame " << i << " (" << (wasDrawn ? "drawn" : "not drawn") << "): pixel " << at->first
                         << "," << at->second << " differs";
    }
    EXPECT_GE(skipped, 10 + 20) << "the ten frames held and most tenth-pixel steps";
    EXPECT_GE(drawn, 3) << "the first frame and the whole-pixel steps";
}

// A slide shows two screens, but a frame holds the stretched copies of one:
// the leaving screen's are let go before the incoming screen's are made.
TEST(SlideCopiesTest, AFrameOfASlideHoldsTheCopiesOfOneScreen) {
    const engine::Size size{2048, 1536};  // the design area stretched twice
    GameDriver game({.surface = size});
    Painter window(size);
    window.scene.setPartialRedraw(true);
    window.scene.setStretchedCopies(true);
    window.scene.setSkipUnchanged(true);
    const auto surfacePixels = static_cast<std::size_t>(size.width * size.height);
    std::size_t most = 0;
    std::size_t slideFrames = 0;
    std::size_t leavingSeen = 0;
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            game.frames(1);
            const engine::Director& d = game.engine().director();
            const auto items = engine::collectDrawItems(*d.getRunningScene());
            const std::size_t leaving = engine::sdl::countLeavingItems(d, items);
            window.scene.drawFrame(items, engine::sdl::ExactFit(d.getFrameSize(), d.getVisibleSize()), leaving);
            const std::size_t pixels = window.scene.getCopies()->getCopyPixels();
            most = std::max(most, pixels);
            if (d.isInTransition()) {
                ++slideFrames;
                leavingSeen = std::max(leavingSeen, leaving);
                // Two screens' backgrounds alone would be twice the surface.
                EXPECT_LT(pixels, 2 * surfacePixels) << "at " << game.now() << " s: " << leaving << " leaving items";
            }
        }
    };
    const auto tap = [&](float x, float y) {
        const engine::Size v = game.engine().director().getVisibleSize();
        x = x * v.width / 1024.0f;
        y = y * v.height / 768.0f;
        game.touch(engine::TouchPhase::Began, x, y);
        frames(1);
        game.touch(engine::TouchPhase::Ended, x, y);
        frames(1);
    };
    frames(40);
    tap(468, 274);  // play: the slide to the level selection
    frames(60);
    ASSERT_EQ(game.screenName(), "LevelScreen");
    tap(166, 510);  // level 1
    frames(60);
    EXPECT_GT(slideFrames, 10u);
    EXPECT_GT(leavingSeen, 0u) << "the leaving screen's items are found";
    EXPECT_GE(most, surfacePixels) << "a screen's stretched background is copied";
}

INSTANTIATE_TEST_SUITE_P(Surfaces, PartialRedrawTest,
                         ::testing::Values(engine::Size{1024, 768}, engine::Size{1136, 640}, engine::Size{800, 600}));

}  // namespace
