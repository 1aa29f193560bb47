// Stretched copies: made once a size holds still, let go when not drawn.

#include <gtest/gtest.h>

#include <array>

#include "engine/sdl/ScaledCopies.h"
#include "tests/sdl/SdlTestSupport.h"

namespace {

using engine::sdl::ScaledCopies;

struct Target {
    Target()
        : image(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(image.get())) {}
    // A white 8 x 8 texture, tinted red and half faded as a draw would leave it.
    engine::sdl::TexturePtr white() {
        engine::sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        engine::sdl::TexturePtr t(SDL_CreateTextureFromSurface(renderer.get(), s.get()));
        SDL_SetTextureColorMod(t.get(), 255, 0, 0);
        SDL_SetTextureAlphaMod(t.get(), 128);
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        return t;
    }
    engine::sdl::SurfacePtr image;
    engine::sdl::RendererPtr renderer;
};

TEST(ScaledCopiesTest, ACopyIsMadeTheSecondFrameInARowAndGoesWhenNotDrawn) {
    Target target;
    const engine::sdl::TexturePtr source = target.white();
    ScaledCopies copies(target.renderer.get());
    EXPECT_EQ(copies.find("a", source.get(), 20, 12), nullptr) << "a size seen once may be a pulse";
    copies.endFrame();
    SDL_Texture* copy = copies.find("a", source.get(), 20, 12);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copies.find("a", source.get(), 20, 12), copy);
    int w = 0;
    int h = 0;
    SDL_QueryTexture(copy, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 12);

    // The copy holds the picture's own pixels: the tint and fade of its last
    // draw are not baked in, and the source keeps them.
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(target.renderer.get(), copy, nullptr, nullptr);
    SDL_RenderPresent(target.renderer.get());
    EXPECT_TRUE(sdltest::isNear(sdltest::pixelAt(target.image.get(), 30, 30), {255, 255, 255, 255}))
        << sdltest::describe(sdltest::pixelAt(target.image.get(), 30, 30));
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    SDL_GetTextureColorMod(source.get(), &r, &g, &b);
    SDL_GetTextureAlphaMod(source.get(), &a);
    EXPECT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{255, 0, 0, 128}));

    copies.endFrame();
    EXPECT_EQ(copies.getCopyCount(), 1u);
    copies.endFrame();  // a frame that did not draw it
    EXPECT_EQ(copies.getCopyCount(), 0u);
    EXPECT_EQ(copies.find("a", source.get(), 20, 12), nullptr) << "gone, and a size seen once again";
}

TEST(ScaledCopiesTest, ASizeThatChangesEveryFrameIsNeverCopied) {
    Target target;
    const engine::sdl::TexturePtr source = target.white();
    ScaledCopies copies(target.renderer.get());
    for (int size = 10; size < 40; ++size) {
        EXPECT_EQ(copies.find("pulse", source.get(), size, size), nullptr);
        copies.endFrame();
    }
    EXPECT_EQ(copies.getMadeCount(), 0u);
    EXPECT_EQ(copies.find("none", nullptr, 10, 10), nullptr);
    EXPECT_EQ(copies.find("flat", source.get(), 0, 10), nullptr);
    copies.endFrame();
    EXPECT_EQ(copies.find("flat", source.get(), 0, 10), nullptr);
}

// A frame can ask for a copy without drawing it, and let go of what it has
// not asked for before it makes new copies.
TEST(ScaledCopiesTest, KeepHoldsACopyAndLetGoUnaskedFreesItBeforeTheFrameEnds) {
    Target target;
    const engine::sdl::TexturePtr source = target.white();
    ScaledCopies copies(target.renderer.get());
    EXPECT_FALSE(copies.has("a", 20, 12));
    copies.keep("a", 20, 12);
    EXPECT_FALSE(copies.has("a", 20, 12)) << "first asked for in this frame";
    copies.endFrame();
    EXPECT_TRUE(copies.has("a", 20, 12)) << "asked for in the frame before: due now";
    EXPECT_EQ(copies.getCopyCount(), 0u) << "kept, not made";
    ASSERT_NE(copies.find("a", source.get(), 20, 12), nullptr);
    EXPECT_EQ(copies.getCopyPixels(), 20u * 12u);
    copies.endFrame();

    // A frame that only keeps the copy holds it; one that does not ask lets it
    // go at letGoUnasked(), in the middle of the frame.
    copies.keep("a", 20, 12);
    copies.endFrame();
    EXPECT_TRUE(copies.has("a", 20, 12));
    EXPECT_EQ(copies.getCopyCount(), 1u);
    copies.keep("b", 30, 30);
    copies.letGoUnasked();
    EXPECT_EQ(copies.getCopyCount(), 0u);
    EXPECT_EQ(copies.getCopyPixels(), 0u);
    EXPECT_FALSE(copies.has("a", 20, 12));
    EXPECT_EQ(copies.find("b", source.get(), 30, 30), nullptr) << "b was first asked for in this frame";
    copies.endFrame();
    EXPECT_TRUE(copies.has("b", 30, 30));
    EXPECT_FALSE(copies.has("b", 30, 31)) << "another size";
}

}  // namespace
