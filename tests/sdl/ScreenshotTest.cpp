// Frames drawn by writeScreenshot, checked pixel by pixel: scenes built by hand
// from picture fixtures, on the headless backend as in a scripted run.

#include <gtest/gtest.h>

#include <cstdlib>

#include "SdlTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/LineNode.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/Screenshot.h"

namespace {

using engine::Size;
using engine::Vec2;
using sdltest::describe;
using sdltest::isNear;
using sdltest::pixelAt;

constexpr SDL_Color kGrey{60, 60, 60, 255};
constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kGreen{0, 255, 0, 255};
constexpr SDL_Color kYellow{255, 255, 0, 255};

// The picture fixtures, written before the engine opens any of them.
struct Pictures {
    Pictures() {
        sdltest::writeSolidPng(folder.path() / "bg.png", 1024, 768, kGrey);
        sdltest::writeSolidPng(folder.path() / "red.png", 100, 100, kRed);
        sdltest::writeSolidPng(folder.path() / "blue.png", 60, 40, kBlue);
        sdltest::writeSolidPng(folder.path() / "white.png", 50, 50, kWhite);
        sdltest::writeSolidPng(folder.path() / "redfull.png", 1024, 768, kRed);
        sdltest::writeSolidPng(folder.path() / "bluefull.png", 1024, 768, kBlue);
    }
    sdltest::TempFolder folder;
};

struct Probe {
    int x;
    int y;
    SDL_Color color;
};

class ScreenshotTest : public ::testing::Test {
protected:
    ScreenshotTest() : m_platform(m_pictures.folder.str()), m_engine(m_platform, 1) {
        m_engine.log().setWarningsToStderr(false);
    }

    // Sets the surface and design sizes and starts an empty scene with the background.
    void start(Size pixels, Size design = {1024, 768}) {
        m_engine.director().setFrameSize(pixels);
        m_engine.director().setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ExactFit);
        auto scene = std::make_unique<engine::Scene>(m_engine.director());
        m_scene = scene.get();
        m_engine.director().runWithScene(std::move(scene));
        if (m_engine.director().getRunningScene() != m_scene) {
            m_engine.director().stepFrame();  // a second start replaces the first scene
        }
        add("bg.png", {design.width / 2, design.height / 2}, 1)->setScale(design.width / 1024);
    }

    engine::Sprite* add(const std::string& file, Vec2 at, int z = 50, engine::Node* parent = nullptr) {
        engine::Sprite* s =
            (parent != nullptr ? parent : m_scene)->addChild(engine::Sprite::create(m_engine.assets(), file), z);
        s->setPosition(at);
        return s;
    }

    // Writes the frame and reads it back.
    engine::sdl::SurfacePtr shot() {
        const auto file = m_pictures.folder.path() / "shot.png";
        const auto error = engine::sdl::writeScreenshot(m_engine, m_pictures.folder.str(), file.string());
        EXPECT_FALSE(error.has_value()) << *error;
        auto image = sdltest::readPng(file);
        EXPECT_NE(image, nullptr);
        return image;
    }

    void expectProbes(SDL_Surface* image, const std::vector<Probe>& probes, int tolerance = 2) {
        ASSERT_NE(image, nullptr);
        for (const Probe& p : probes) {
            const SDL_Color got = pixelAt(image, p.x, p.y);
            EXPECT_TRUE(isNear(got, p.color, tolerance))
                << "at " << p.x << "," << p.y << ": " << describe(got) << ", want " << describe(p.color);
        }
    }

    Pictures m_pictures;
    engine::headless::HeadlessPlatform m_platform;
    engine::Engine m_engine;
    engine::Scene* m_scene = nullptr;
};

TEST_F(ScreenshotTest, TheImageHasTheFrameSize) {
    const Size sizes[] = {{1024, 768}, {1136, 640}, {640, 1136}};
    for (Size s : sizes) {
        start(s);
        auto image = shot();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->w, static_cast<int>(s.width));
        EXPECT_EQ(image->h, static_cast<int>(s.height));
    }
}

TEST_F(ScreenshotTest, SpritesAppearWhereTheLayoutPutsThem) {
    start({1024, 768});
    add("red.png", {200, 600});
    add("blue.png", {800, 150});
    // y flips: layout 600 is pixel row 168, layout 150 is row 618.
    expectProbes(shot().get(), {
                                   {200, 168, kRed},
                                   {246, 168, kRed},   // inside the right edge (half width 50)
                                   {254, 168, kGrey},  // past it
                                   {200, 122, kRed},
                                   {200, 114, kGrey},  // past the top edge
                                   {800, 618, kBlue},
                                   {800, 595, kGrey},  // blue is only 40 high
                                   {512, 384, kGrey},  // outside every item
                                   {5, 5, kGrey},
                               });
}

TEST_F(ScreenshotTest, AStretchedWindowScalesWidthAndHeightApart) {
    // 1024x768 design on 1136x640 pixels: x grows by 1.109, y shrinks by 0.833.
    start({1136, 640});
    add("red.png", {200, 600});
    // The centre (200, 600) maps to pixel (221.9, 140); the 100x100 picture
    // becomes 110.9 wide and 83.3 high.
    expectProbes(shot().get(), {
                                   {221, 140, kRed},
                                   {274, 140, kRed},   // 52 to the right: inside 55.5
                                   {280, 140, kGrey},  // 58: outside
                                   {221, 178, kRed},   // 38 down: inside 41.7
                                   {221, 184, kGrey},  // 44: outside
                                   {221, 99, kRed},
                                   {221, 96, kGrey},
                                   {1130, 630, kGrey},  // the background fills the wide window
                               });
}

TEST_F(ScreenshotTest, ZOrderThenOrderOfAddingDecidesWhatIsOnTop) {
    start({1024, 768});
    add("red.png", {300, 400}, 50);
    add("blue.png", {300, 400}, 40);  // added later but lower
    add("red.png", {600, 400}, 50);
    add("blue.png", {600, 400}, 50);  // same z, added later: on top
    expectProbes(shot().get(), {{300, 368, kRed}, {600, 368, kBlue}, {600, 330, kRed}});
}

TEST_F(ScreenshotTest, ChildrenBelowZeroAreDrawnUnderTheirParent) {
    start({1024, 768});
    engine::Sprite* parent = add("red.png", {400, 400});
    add("blue.png", {50, 50}, -1, parent);  // the parent's centre, in its own space
    add("white.png", {0, 0}, 1, parent);    // its lower-left corner
    expectProbes(shot().get(), {{400, 368, kRed}, {350, 418, kWhite}});
}

TEST_F(ScreenshotTest, ScaleOpacityAndColourModulateThePicture) {
    start({1024, 768});
    add("red.png", {200, 400})->setScale(2.0f);  // 200x200
    add("red.png", {500, 400})->setScale(0.5f);  // 50x50
    engine::Sprite* green = add("white.png", {700, 400});
    green->setColor({0, 255, 0});
    engine::Sprite* faint = add("white.png", {850, 400});
    faint->setOpacity(128);
    engine::Sprite* mirrored = add("red.png", {850, 150});
    mirrored->setScaleX(-1.0f);
    engine::Sprite* hidden = add("blue.png", {200, 150});
    hidden->setVisible(false);
    const Uint8 blend = static_cast<Uint8>(60 + (255 - 60) * 128 / 255);
    expectProbes(shot().get(),
                 {
                     {200 + 95, 368, kRed},
                     {200 + 105, 368, kGrey},
                     {500 + 20, 368, kRed},
                     {500 + 30, 368, kGrey},
                     {700, 368, kGreen},
                     {850, 368, SDL_Color{blend, blend, blend, 255}},
                     {850, 618, kRed},
                     {200, 618, kGrey},
                 },
                 3);
}

TEST_F(ScreenshotTest, ThickLinesAreBandsWithRoundEnds) {
    start({1024, 768});
    auto line = std::make_unique<engine::LineNode>();
    line->drawSegment({300, 300}, {500, 300}, 4, {1, 1, 0, 1});
    line->drawSegment({700, 200}, {700, 200}, 4, {1, 1, 0, 1});  // a dot
    m_scene->addChild(std::move(line), 100);
    // Layout y 300 is pixel row 468; pixel centres sit half a pixel in.
    expectProbes(shot().get(), {
                                   {400, 467, kYellow},
                                   {400, 465, kYellow},  // 2.5 above the axis
                                   {400, 470, kYellow},  // 2.5 below
                                   {400, 462, kGrey},    // 5.5 above
                                   {400, 473, kGrey},    // 5.5 below
                                   {502, 467, kYellow},  // 2.5 past the end, inside the round end
                                   {506, 467, kGrey},
                                   {296, 467, kYellow},
                                   {293, 467, kGrey},
                                   {503, 464, kGrey},  // 3.5 past and 3.5 above: outside the round end
                                   {700, 567, kYellow},
                                   {706, 567, kGrey},
                               });
}

TEST_F(ScreenshotTest, LinesKeepTheirLayoutWidthOnALargerWindow) {
    start({2048, 1536});
    auto line = std::make_unique<engine::LineNode>();
    line->drawSegment({300, 300}, {500, 300}, 4, {1, 1, 0, 1});
    m_scene->addChild(std::move(line), 100);
    // Two pixels a unit: the band is 16 pixels high around row 936.
    expectProbes(shot().get(),
                 {{800, 936, kYellow}, {800, 929, kYellow}, {800, 942, kYellow}, {800, 926, kGrey}, {800, 946, kGrey}});
}

TEST_F(ScreenshotTest, ATransitionShowsBothScenesTheNewOneSlidingIn) {
    start({1024, 768});
    add("redfull.png", {512, 384}, 2);
    auto next = std::make_unique<engine::Scene>(m_engine.director());
    next->addChild(engine::Sprite::create(m_engine.assets(), "bluefull.png"), 1)->setPosition({512, 384});
    m_engine.director().replaceScene(std::move(next), engine::TransitionStyle::SlideIn, 0.3);
    // The transition starts in the first frame; nine more are half of its 18.
    for (int i = 0; i < 10; ++i) {
        m_engine.director().stepFrame();
    }
    expectProbes(shot().get(), {{10, 384, kRed}, {500, 384, kRed}, {524, 384, kBlue}, {1014, 384, kBlue}});
    for (int i = 0; i < 9; ++i) {
        m_engine.director().stepFrame();
    }
    expectProbes(shot().get(), {{10, 384, kBlue}, {1014, 384, kBlue}});
}

TEST_F(ScreenshotTest, APictureThatCannotBeDecodedIsLeftOut) {
    // A PNG header with no image data: neither backend takes it, and the
    // rest of the frame is drawn.
    {
        std::FILE* f = std::fopen((m_pictures.folder.path() / "broken.png").string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,  0, 0, 13, 'I', 'H', 'D',
                                        'R',  0,   0,   0,   50,   0,    0,    0,    50, 8, 6, 0,  0,   0};
        std::fwrite(header, 1, sizeof header, f);
        std::fclose(f);
    }
    start({1024, 768});
    engine::Sprite* broken = add("broken.png", {200, 400});
    EXPECT_FALSE(broken->hasTexture());
    add("red.png", {600, 400});
    expectProbes(shot().get(), {{200, 368, kGrey}, {600, 368, kRed}});
}

TEST_F(ScreenshotTest, FailuresAreReportedNotThrown) {
    const auto folder = m_pictures.folder.str();
    const auto noScene = engine::sdl::writeScreenshot(m_engine, folder, folder + "/a.png");
    ASSERT_TRUE(noScene.has_value());
    EXPECT_NE(noScene->find("no scene"), std::string::npos) << *noScene;
    start({1024, 768});
    const auto badPath = engine::sdl::writeScreenshot(m_engine, folder, folder + "/missing/dir/a.png");
    ASSERT_TRUE(badPath.has_value());
    EXPECT_NE(badPath->find("missing/dir/a.png"), std::string::npos) << *badPath;
}

// Labels need a real font: the game's own, copied into the fixture folder.
class ScreenshotTextTest : public ScreenshotTest {
protected:
    void SetUp() override {
        const char* assets = std::getenv("TB_ASSETS");
        const std::filesystem::path font = std::filesystem::path(assets != nullptr ? assets : "") / "arial.ttf";
        if (assets == nullptr || !std::filesystem::exists(font)) {
            GTEST_SKIP() << "no arial.ttf in TB_ASSETS";
        }
        std::filesystem::copy_file(font, m_pictures.folder.path() / "arial.ttf");
    }

    // Pixels of the image inside `box` (pixel space) that are neither background nor full text colour,
    // and those that are text colour.
    static std::pair<int, int> edgeAndInk(SDL_Surface* image, int x0, int y0, int x1, int y1) {
        int edge = 0;
        int ink = 0;
        for (int y = std::max(0, y0); y < std::min(image->h, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(image->w, x1); ++x) {
                const Uint8 g = pixelAt(image, x, y).g;
                if (g >= 245) {
                    ++ink;
                } else if (g > 70) {
                    ++edge;
                }
            }
        }
        return {edge, ink};
    }
};

TEST_F(ScreenshotTextTest, ALabelIsDrawnInsideItsBoxInItsColour) {
    start({1024, 768});
    engine::Label* label = m_scene->addChild(engine::Label::create(m_engine.assets(), "HIH", "arial.ttf", 60), 100);
    label->setPosition({512, 384});
    label->setColor({0, 255, 0});
    const engine::Rect box = label->getBoundingBox();
    ASSERT_GT(box.size.width, 0.0f);
    auto image = shot();
    ASSERT_NE(image, nullptr);
    const int x0 = static_cast<int>(box.getMinX());
    const int x1 = static_cast<int>(box.getMaxX());
    const int y0 = 768 - static_cast<int>(box.getMaxY());
    const int y1 = 768 - static_cast<int>(box.getMinY());
    const auto [edge, ink] = edgeAndInk(image.get(), x0, y0, x1, y1);
    EXPECT_GT(ink, 500);
    // Nothing spills out of the box.
    EXPECT_EQ(edgeAndInk(image.get(), 0, 0, 1024, y0 - 2), (std::pair{0, 0}));
    EXPECT_EQ(edgeAndInk(image.get(), 0, y1 + 2, 1024, 768), (std::pair{0, 0}));
    EXPECT_EQ(edgeAndInk(image.get(), x1 + 2, 0, 1024, 768), (std::pair{0, 0}));
    // Green, not white: the label's colour tints the text.
    int tinted = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const SDL_Color c = pixelAt(image.get(), x, y);
            if (c.g >= 245) {
                ++tinted;
                EXPECT_TRUE(c.r < 10 && c.b < 10) << "at " << x << "," << y << ": " << describe(c);
            }
        }
    }
    EXPECT_EQ(tinted, ink);
}

TEST_F(ScreenshotTextTest, ALabelOnATwiceLargerWindowIsAsSharpAsTwiceTheFontSize) {
    // The same text at 60 on a 2x window, and at 120 on a 1x window of the
    // same pixel size: a text stretched from 60 would have twice the blurred edge.
    const auto draw = [this](Size design, float fontSize) {
        start({2048, 1536}, design);
        engine::Label* label =
            m_scene->addChild(engine::Label::create(m_engine.assets(), "HIH", "arial.ttf", fontSize), 100);
        label->setPosition({design.width / 2, design.height / 2});
        return shot();
    };
    auto stretched = draw({1024, 768}, 60);
    auto native = draw({2048, 1536}, 120);
    ASSERT_NE(stretched, nullptr);
    ASSERT_NE(native, nullptr);
    const auto [edgeStretched, inkStretched] = edgeAndInk(stretched.get(), 0, 0, 2048, 1536);
    const auto [edgeNative, inkNative] = edgeAndInk(native.get(), 0, 0, 2048, 1536);
    ASSERT_GT(inkNative, 2000);
    EXPECT_LE(std::abs(inkStretched - inkNative), inkNative / 10) << inkStretched << " vs " << inkNative;
    EXPECT_LT(edgeStretched, edgeNative * 13 / 10) << edgeStretched << " vs " << edgeNative;
}

}  // namespace
