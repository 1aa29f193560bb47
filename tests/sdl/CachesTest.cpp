// Pictures, fonts and texts decoded once and kept.

#include <gtest/gtest.h>

#include <cstdlib>

#include "SdlTestSupport.h"
#include "engine/sdl/ExactFit.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/PictureUpload.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TextureCache.h"
#include "engine/text/FontMetrics.h"

namespace {

using engine::sdl::FontCache;
using engine::sdl::TextureCache;

// With TB_ASSETS unset the path is empty, and file names added to it are looked up from the
// working directory. The font tests skip themselves when arial.ttf is not found that way.
std::filesystem::path gameAssets() {
    const char* dir = std::getenv("TB_ASSETS");
    return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::path();
}

// A software renderer drawing into memory.
struct SoftwareTarget {
    SoftwareTarget()
        : image(SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(image.get())) {}
    // The order of these two members matters: the renderer draws into the image's pixels, so the
    // image must be made first and, as members are destroyed in reverse, freed last.
    engine::sdl::SurfacePtr image;
    engine::sdl::RendererPtr renderer;
};

TEST(TextureCache, DecodesEachPictureOnceAndRemembersFailures) {
    sdltest::TempFolder folder;
    sdltest::writeSolidPng(folder.path() / "a.png", 30, 20, {1, 2, 3, 255});
    std::FILE* junk = std::fopen((folder.path() / "junk.png").string().c_str(), "wb");
    ASSERT_NE(junk, nullptr);
    std::fputs("not a picture", junk);
    std::fclose(junk);

    SoftwareTarget target;
    TextureCache cache(target.renderer.get(), folder.str());
    const engine::sdl::Picture* first = cache.find("a.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 30);
    EXPECT_EQ(first->height, 20);
    // The same pointer, not just an equal picture: the second call hands out the kept entry.
    EXPECT_EQ(cache.find("a.png"), first);

    struct Bad {
        const char* file;
        const char* reason;
    };
    for (const Bad& bad : {Bad{"missing.png", "file not found"}, Bad{"junk.png", "not a PNG file"}}) {
        // The second attempt must give the same reason as the first, so the cache has to keep the
        // error text along with the failure.
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::string error;
            EXPECT_EQ(cache.find(bad.file, &error), nullptr);
            EXPECT_NE(error.find(bad.reason), std::string::npos) << bad.file << ": " << error;
        }
    }
    // The missing file was not looked for again, the junk not decoded again.
    EXPECT_EQ(cache.getDecodeCount(), 3u);
    // A file that appears later stays missing for the run: each name is tried once.
    sdltest::writeSolidPng(folder.path() / "missing.png", 5, 5, {1, 2, 3, 255});
    EXPECT_EQ(cache.find("missing.png"), nullptr);
}

TEST(TextureCache, PicturesLetGoAreDecodedAgainAndLookTheSame) {
    sdltest::TempFolder folder;
    sdltest::writeSolidPng(folder.path() / "a.png", 30, 20, {200, 10, 10, 255});
    sdltest::writeSolidPng(folder.path() / "b.png", 12, 8, {10, 200, 10, 100});
    SoftwareTarget target;
    TextureCache cache(target.renderer.get(), folder.str());
    const engine::sdl::Picture* a = cache.find("a.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(cache.find("b.png"), nullptr);
    EXPECT_EQ(cache.find("gone.png"), nullptr);
    // Two pictures and one failure, each tried once.
    EXPECT_EQ(cache.getDecodeCount(), 3u);

    // Lets b.png go. The failure of gone.png is remembered apart from the kept pictures: it is not
    // in the kept count, yet it survives this call.
    cache.keepOnly({"a.png"});
    EXPECT_EQ(cache.getKeptCount(), 1u);
    EXPECT_EQ(cache.find("a.png"), a) << "a picture still shown is kept";
    EXPECT_EQ(cache.find("gone.png"), nullptr);
    EXPECT_EQ(cache.getDecodeCount(), 3u) << "nor is a failure tried again";

    // Asked for anew, since b.png was let go above; this is the fourth decode.
    const engine::sdl::Picture* b = cache.find("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(cache.getDecodeCount(), 4u);
    EXPECT_EQ(b->width, 12);
    EXPECT_EQ(b->height, 8);
    EXPECT_FALSE(b->opaque);
    // An empty list lets every picture go, so `a` and `b` must not be used after this.
    cache.keepOnly({});
    EXPECT_EQ(cache.getKeptCount(), 0u);
}

TEST(TextureCache, OpaquePicturesSkipBlendingButStillFade) {
    sdltest::TempFolder folder;
    sdltest::writeSolidPng(folder.path() / "solid.png", 16, 16, {255, 255, 255, 255});
    sdltest::writeSolidPng(folder.path() / "half.png", 16, 16, {255, 255, 255, 128});
    SoftwareTarget target;
    TextureCache pictures(target.renderer.get(), folder.str());
    FontCache fonts(folder.str());
    engine::sdl::SceneRenderer drawer(target.renderer.get(), pictures, fonts);
    ASSERT_NE(pictures.find("solid.png"), nullptr);
    ASSERT_NE(pictures.find("half.png"), nullptr);
    EXPECT_TRUE(pictures.find("solid.png")->opaque);
    EXPECT_FALSE(pictures.find("half.png")->opaque);

    const struct {
        const char* file;
        std::uint8_t opacity;
        // The drawn picture is white, so over black the grey equals the effective alpha: opacity
        // 128 gives 128, and so does the file's own alpha of 128 at full opacity. The solid
        // picture comes last once more to show that the faded draw left no blending or opacity
        // behind on its texture.
        Uint8 grey;  // over the black ground
    } cases[] = {{"solid.png", 255, 255}, {"solid.png", 128, 128}, {"half.png", 255, 128}, {"solid.png", 255, 255}};
    // Window and design size are equal, so one unit is one pixel.
    const engine::sdl::ExactFit fit({1024, 768}, {1024, 768});
    for (const auto& c : cases) {
        engine::DrawItem item;
        item.file = c.file;
        item.opacity = c.opacity;
        item.rect = {{0, 0}, {1024, 768}};
        drawer.drawFrame({item}, fit);
        const SDL_Color got = sdltest::pixelAt(target.image.get(), 512, 384);
        EXPECT_TRUE(sdltest::isNear(got, {c.grey, c.grey, c.grey, 255}))
            << c.file << " at " << int{c.opacity} << ": " << sdltest::describe(got);
    }
    // A frame whose first picture leaves some of the surface uncovered starts from black.
    engine::DrawItem corner;
    corner.file = "solid.png";
    corner.rect = {{0, 0}, {16, 16}};
    // The frame before filled the whole surface with white, so a missing clear would show at the
    // centre.
    drawer.drawFrame({corner}, fit);
    EXPECT_TRUE(sdltest::isNear(sdltest::pixelAt(target.image.get(), 512, 384), {0, 0, 0, 255}));
    // Rectangles count from the bottom left, so the 16 by 16 corner covers the surface's rows 752
    // to 767, and row 760 lies inside it.
    EXPECT_TRUE(sdltest::isNear(sdltest::pixelAt(target.image.get(), 8, 760), {255, 255, 255, 255}));
}

// A picture whose every pixel differs from its neighbours, so a row or band
// put in the wrong place shows.
engine::sdl::SurfacePtr patterned(Uint32 format, int width, int height) {
    // RGBA32 means the byte order red, green, blue, alpha in memory on any machine, which is what
    // the byte indexes below rely on.
    engine::sdl::SurfacePtr rgba(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by the pitch, which may be larger than width * 4.
        auto* row = static_cast<Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < width; ++x) {
            // The casts let values wrap at 256. Pixel 10,20 gets red 90, green 60, blue 30 and
            // alpha 94; alpha stays within 64 to 255, so no pixel is fully transparent.
            row[x * 4 + 0] = static_cast<Uint8>(x * 7 + y);
            row[x * 4 + 1] = static_cast<Uint8>(y * 3);
            row[x * 4 + 2] = static_cast<Uint8>(x ^ y);
            row[x * 4 + 3] = static_cast<Uint8>(64 + (x + y) % 192);
        }
    }
    return engine::sdl::SurfacePtr(SDL_ConvertSurfaceFormat(rgba.get(), format, 0));
}

TEST(PictureUpload, TexturesHoldTheDecodedPixelsInEveryFormat) {
    SoftwareTarget target;
    const struct {
        Uint32 format;
        int width;
        int height;
    } cases[] = {
        {SDL_PIXELFORMAT_RGB24, 1024, 768},  // a background: converted in bands
        {SDL_PIXELFORMAT_RGB24, 700, 301},   // the last band is short
        {SDL_PIXELFORMAT_BGR24, 5, 3},
        {SDL_PIXELFORMAT_RGBA32, 333, 257},  // the renderer's own format: no conversion
        {SDL_PIXELFORMAT_ARGB8888, 64, 64},
        {SDL_PIXELFORMAT_RGB565, 1, 700},  // one pixel wide, many bands
        {SDL_PIXELFORMAT_INDEX8, 40, 30},  // a palette: the general conversion
    };
    for (const auto& c : cases) {
        engine::sdl::SurfacePtr picture;
        // An indexed picture needs a palette of its own, so it is filled by hand and not converted
        // from the pattern.
        if (c.format == SDL_PIXELFORMAT_INDEX8) {
            picture.reset(SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 8, c.format));
            SDL_Palette* palette = picture->format->palette;
            for (int i = 0; i < palette->ncolors; ++i) {
                palette->colors[i] = {static_cast<Uint8>(i), static_cast<Uint8>(255 - i), static_cast<Uint8>(i * 5),
                                      255};
            }
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.width; ++x) {
                    // The index wraps too: the last pixel, 39,29, gives 263, which is stored as 7.
                    static_cast<Uint8*>(picture->pixels)[y * picture->pitch + x] = static_cast<Uint8>(x * 6 + y);
                }
            }
        } else {
            picture = patterned(c.format, c.width, c.height);
        }
        ASSERT_TRUE(picture) << SDL_GetPixelFormatName(c.format);
        const engine::sdl::TexturePtr texture = engine::sdl::uploadPicture(target.renderer.get(), picture.get());
        ASSERT_TRUE(texture) << SDL_GetPixelFormatName(c.format) << ": " << SDL_GetError();
        int w = 0;
        int h = 0;
        ASSERT_EQ(SDL_QueryTexture(texture.get(), nullptr, nullptr, &w, &h), 0);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);

        // Copied as it is onto the surface, alpha included, then compared pixel for pixel.
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
        // The surface is shared by all cases, so it is cleared first; otherwise pixels of an
        // earlier case could be taken for this one's.
        SDL_SetRenderDrawColor(target.renderer.get(), 0, 0, 0, 0);
        SDL_RenderClear(target.renderer.get());
        const SDL_Rect to{0, 0, c.width, c.height};
        ASSERT_EQ(SDL_RenderCopy(target.renderer.get(), texture.get(), nullptr, &to), 0);
        // SDL may queue draw calls, and presenting carries them out. The surface's pixels must not
        // be read before this.
        SDL_RenderPresent(target.renderer.get());
        // The expected pixels come from SDL's own conversion to the surface's format, so whole
        // 32-bit values can be compared, alpha included.
        const engine::sdl::SurfacePtr want(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        ASSERT_TRUE(want);
        int wrong = 0;
        // Stops at the first wrong pixel, so a misplaced band gives one message and not thousands.
        for (int y = 0; y < c.height && wrong == 0; ++y) {
            const auto* got = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target.image->pixels) +
                                                              static_cast<std::ptrdiff_t>(y) * target.image->pitch);
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(want->pixels) +
                                                              static_cast<std::ptrdiff_t>(y) * want->pitch);
            for (int x = 0; x < c.width; ++x) {
                if (got[x] != row[x]) {
                    ADD_FAILURE() << SDL_GetPixelFormatName(c.format) << " " << c.width << "x" << c.height << ": pixel "
                                  << x << "," << y << " is " << std::hex << got[x] << ", not " << row[x];
                    ++wrong;
                    break;
                }
            }
        }
    }
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp() also keeps the test's body from running, so the tests below may count
        // on arial.ttf being there.
        if (!std::filesystem::exists(gameAssets() / "arial.ttf")) {
            GTEST_SKIP() << "no arial.ttf in TB_ASSETS";
        }
    }
};

TEST_F(FontTest, TextSizesAreTheHeadlessBackendsSizes) {
    // Layouts must not shift between a window and a scripted run.
    FontCache fonts(gameAssets().string());
    engine::text::FontMetrics metrics;
    struct Case {
        const char* font;
        float size;
        const char* text;
    };
    // These include a fractional size and an empty text, which must measure without an error in
    // both.
    const Case cases[] = {
        {"arial.ttf", 40, "Q1"}, {"arial.ttf", 40.4f, "Q25"},   {"arial.ttf", 12, "Wrong: 3"},
        {"arial.ttf", 72, ""},   {"Marker Felt.ttf", 50, "Aa"},
    };
    for (const Case& c : cases) {
        const std::string path = (gameAssets() / c.font).string();
        // A font that is not among the assets is passed over without failing; arial.ttf is known
        // to be there from SetUp().
        if (!std::filesystem::exists(path)) {
            continue;
        }
        // The cache takes a name inside its folder, the metrics a whole path. The sizes are then
        // compared exactly, with no tolerance.
        const engine::TextResult ours = fonts.measure(c.font, c.size, c.text);
        const engine::TextResult theirs = metrics.measure(path, c.size, c.text);
        ASSERT_TRUE(ours.ok()) << c.font << ": " << ours.error.reason;
        ASSERT_TRUE(theirs.ok());
        EXPECT_EQ(*ours.size, *theirs.size) << c.font << " " << c.size << " '" << c.text << "'";
    }
}

TEST_F(FontTest, AFontThatCannotBeOpenedSaysWhy) {
    FontCache fonts(gameAssets().string());
    const engine::TextResult missing = fonts.measure("nope.ttf", 20, "x");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error.reason, "file not found");
    const engine::TextResult notAFont = fonts.measure("click.mp3", 20, "x");
    // Without the sound file the reason would be that it was not found, so the check makes sense
    // only where the file exists.
    if (std::filesystem::exists(gameAssets() / "click.mp3")) {
        ASSERT_FALSE(notAFont.ok());
        EXPECT_NE(notAFont.error.reason.find("not a font file"), std::string::npos) << notAFont.error.reason;
    }
    // The file is there, so it is the size of 0 that is refused.
    EXPECT_EQ(fonts.find("arial.ttf", 0), nullptr);
}

TEST_F(FontTest, LabelsAreRenderedOnlyWhenTheirTextChanges) {
    SoftwareTarget target;
    TextureCache pictures(target.renderer.get(), gameAssets().string());
    FontCache fonts(gameAssets().string());
    engine::sdl::SceneRenderer drawer(target.renderer.get(), pictures, fonts);
    engine::DrawItem label;
    label.kind = engine::DrawItem::Kind::Text;
    label.file = "arial.ttf";
    label.fontSize = 40;
    label.rect = {{100, 100}, {60, 45}};
    const engine::sdl::ExactFit fit({1024, 768}, {1024, 768});
    // A window twice the design size in both directions, so the label's 40 units need glyphs of 80
    // pixels.
    const engine::sdl::ExactFit doubled({2048, 1536}, {1024, 768});

    struct Frame {
        const char* text;
        const engine::sdl::ExactFit* fit;
        // Counted from the start of the test, not for each frame, so an unchanged number means
        // that the text came from the cache.
        std::size_t renders;  // after the frame
    };
    const Frame frames[] = {
        {"Q1", &fit, 1},     {"Q1", &fit, 1}, {"Q1", &fit, 1}, {"Q2", &fit, 2},  // new text
        {"Q1", &fit, 2},                                                         // the old text is still kept
        {"Q1", &doubled, 3},  // a larger window: rendered at twice the size
    };
    for (const Frame& f : frames) {
        label.text = f.text;
        drawer.drawFrame({label}, *f.fit);
        EXPECT_EQ(drawer.getTexts().getRenderCount(), f.renders) << f.text;
    }
}

TEST_F(FontTest, TextsNotDrawnAreLetGoOnlyWhenManyAreKept) {
    SoftwareTarget target;
    FontCache fonts(gameAssets().string());
    // The cache is used here without a SceneRenderer, so the test itself decides which texts a
    // frame draws and when that frame ends.
    engine::sdl::TextCache texts(target.renderer.get(), fonts);
    for (const char* t : {"a", "b", "c"}) {
        ASSERT_NE(texts.find("arial.ttf", 20, t), nullptr);
    }
    // The argument is a limit on how many texts may be kept before unused ones are let go. Three
    // is above the limit of 2, yet a text used since the last endFrame() stays.
    texts.endFrame(2);
    EXPECT_EQ(texts.getKeptCount(), 3u);  // all three were drawn in that frame
    ASSERT_NE(texts.find("arial.ttf", 20, "b"), nullptr);
    texts.endFrame(5);
    EXPECT_EQ(texts.getKeptCount(), 3u);  // below the limit: nothing goes
    ASSERT_NE(texts.find("arial.ttf", 20, "b"), nullptr);
    texts.endFrame(2);
    // Now three are kept against a limit of 2 and only "b" was used in the frame. Both others go,
    // so the count falls to 1 and not merely to the limit.
    EXPECT_EQ(texts.getKeptCount(), 1u);
    // Still the three renders from the start: the later calls for "b" were served from the cache.
    EXPECT_EQ(texts.getRenderCount(), 3u);
    // An empty text has no picture to hand out, although measuring one succeeds.
    EXPECT_EQ(texts.find("arial.ttf", 20, ""), nullptr);
}

}  // namespace
