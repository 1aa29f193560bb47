// The level selection, driven headless.

#include <gtest/gtest.h>

#include "engine/core/Transition.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "tests/support/GameDriver.h"

namespace {

using Events = std::vector<std::string>;

// A game on the level selection, after its slide-in.
GameDriver onLevelScreen(const DriverOptions& options = {}) {
    GameDriver game(options);
    auto* m = game.screen<MainScreen>();
    // The point is the play button's centre on the 1024 x 768 canvas, multiplied by the menu's own
    // scales, so the same tap hits the button on whatever surface the options ask for.
    game.tap(468 * m->scaleW, 274 * m->scaleH);
    // Half a second outlasts the 0.3 s slide-in, during which taps and the back key are ignored.
    game.wait(0.5);
    return game;
}

// The order is relied on: indexes 0 to 4 are the level buttons and 5 is the back button, as the
// case table of the transition test numbers them. The pointers belong to the screen, so they must
// not be used once it has gone.
std::vector<engine::Sprite*> buttons(LevelScreen* l) {
    return {l->levelButton1, l->levelButton2, l->levelButton3, l->levelButton4, l->levelButton5, l->backButton};
}

TEST(LevelScreenTest, ButtonsLieOnTheCanvasAndNoTwoOverlap) {
    GameDriver game = onLevelScreen();
    auto* l = game.screen<LevelScreen>();
    ASSERT_NE(l, nullptr);
    const engine::Rect canvas{{0, 0}, {1024, 768}};
    const auto all = buttons(l);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const engine::Rect b = all[i]->getBoundingBox();
        EXPECT_GT(b.size.width, 0.0f) << all[i]->getName();
        // Two opposite corners are enough for an upright rectangle: if both lie on the canvas, so
        // does everything between them.
        EXPECT_TRUE(canvas.containsPoint(b.origin) && canvas.containsPoint({b.getMaxX(), b.getMaxY()}))
            << all[i]->getName();
        // Starting at i + 1 compares each pair once and no button with itself, so six buttons give
        // 15 pairs.
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            EXPECT_FALSE(b.intersectsRect(all[j]->getBoundingBox()))
                << all[i]->getName() << " and " << all[j]->getName();
        }
    }
    EXPECT_EQ(l->background->getContentSize(), (engine::Size{1024, 768}));
    EXPECT_TRUE(game.warnings().empty());
}

TEST(LevelScreenTest, EachButtonLeadsToItsScreenThroughItsTransition) {
    const struct {
        int button;
        const char* screen;
        float enteringFrom;  // sign of the incoming scene's x as the transition starts
    } cases[] = {{0, "HelloWorld", 1}, {1, "SecodLevel", 1},  {2, "TPalyerLevel", 1},
                 {3, "FPlayLayer", 1}, {4, "FifthPlayer", 1}, {5, "MainScreen", -1}};
    // A press leaves the level selection, so each case needs a game of its own.
    for (const auto& c : cases) {
        GameDriver game = onLevelScreen();
        auto* l = game.screen<LevelScreen>();
        engine::Sprite* b = buttons(l)[static_cast<std::size_t>(c.button)];
        const engine::Vec2 at = b->getPosition();
        const std::size_t mark = game.mark();
        // Only the start of a touch is sent. The buttons act on that alone, without waiting for
        // the finger to lift.
        game.touch(engine::TouchPhase::Began, at.x, at.y);
        game.frames(1);
        const Events ev = game.events(mark);
        // Stops the test here if the press did nothing, because front() and back() on an empty
        // vector are undefined.
        ASSERT_GE(ev.size(), 2u);
        EXPECT_EQ(ev.front(), "sound click.mp3") << "no sound is stopped first";
        EXPECT_EQ(ev.back(), std::string("scene ") + c.screen);
        // The back button goes its own way to the main menu: the line that the back key logs must
        // not appear.
        EXPECT_EQ(game.count("log Quenby_back", mark), 0);
        EXPECT_EQ(b->getNumberOfRunningActions(), 1u) << "the press pulse runs";
        // One frame after the press the running scene is still the transition that wraps both
        // screens, so the cast succeeds only while the slide is under way.
        auto* t = dynamic_cast<engine::TransitionScene*>(game.engine().director().getRunningScene());
        ASSERT_NE(t, nullptr);
        // At the start the incoming scene stands one full canvas width aside: x is 1024 for the
        // levels, which enter from the right, and -1024 for the main menu, which enters from the
        // left.
        EXPECT_EQ(t->getIncoming()->getPosition().x, c.enteringFrom * 1024.0f);
        game.wait(0.3);
        EXPECT_EQ(game.screenName(), c.screen);
    }
}

TEST(LevelScreenTest, EveryArrivalShowsTheAdvertAndSpeaksOnce) {
    GameDriver game = onLevelScreen();
    // Counting without a mark covers the whole run, so the later 2 means one more advert and one
    // more voice-over for the second arrival.
    EXPECT_EQ(game.count("host showInterstitial"), 1);
    EXPECT_EQ(game.count("sound Select_a_level.mp3"), 1);
    game.tap(506, 510);  // level 2, then its back key returns here
    game.wait(0.5);
    game.back();
    game.wait(0.5);
    EXPECT_EQ(game.screenName(), "LevelScreen");
    EXPECT_EQ(game.count("host showInterstitial"), 2);
    EXPECT_EQ(game.count("sound Select_a_level.mp3"), 2);
}

TEST(LevelScreenTest, BackKeyIsIgnoredDuringTheSlideInAndLeavesAtOnceAfterIt) {
    GameDriver game;
    game.tap(468, 274);
    game.frames(10);
    const std::size_t during = game.mark();
    game.back();
    game.frames(1);
    // Not even the key's log line appears, so the key is dropped during the slide rather than kept
    // for later.
    EXPECT_TRUE(game.events(during).empty());
    game.wait(0.3);
    const std::size_t after = game.mark();
    game.back();
    game.frames(1);
    // The new main menu is built before it becomes the running scene, which is why its host call
    // comes ahead of the scene line.
    EXPECT_EQ(game.events(after), (Events{"log Quenby_back", "host cacheInterstitial", "scene MainScreen"}));
    EXPECT_FALSE(game.engine().director().isInTransition()) << "no transition on the back key";
}

TEST(LevelScreenTest, OnlyTheBackKeyDoesAnythingAndTouchesLogBeganAndEnded) {
    GameDriver game = onLevelScreen();
    const std::size_t mark = game.mark();
    game.key(40);
    game.touch(engine::TouchPhase::Began, 512, 700);
    game.touch(engine::TouchPhase::Moved, 166, 510);
    game.touch(engine::TouchPhase::Ended, 166, 510);
    game.frames(1);
    // Four inputs leave two lines: the other key and the move log nothing, and lifting the finger
    // does not press anything.
    EXPECT_EQ(game.events(mark),
              (Events{"log locationX:512 locationY:700", "log locationX END:166 locationY END:510"}));
    EXPECT_EQ(game.screenName(), "LevelScreen");
}

TEST(LevelScreenTest, PhoneClassesScaleTheButtonsByNineTenths) {
    const struct {
        engine::Size surface;
        float scaleMean;
    } cases[] = {{{960, 640}, 0.9f}, {{568, 320}, 0.9f}, {{1136, 640}, 0.9f}, {{1024, 768}, 1.0f}, {{1280, 720}, 1.0f}};
    for (const auto& c : cases) {
        GameDriver game = onLevelScreen({.surface = c.surface});
        auto* l = game.screen<LevelScreen>();
        ASSERT_NE(l, nullptr) << c.surface.width;
        EXPECT_EQ(l->scaleMean, c.scaleMean) << c.surface.width;
        for (engine::Sprite* b : buttons(l)) {
            // Button size follows scaleMean while positions follow scaleW and scaleH. The two
            // differ on phones, which is how buttons can come to overlap there.
            EXPECT_EQ(b->getScaleX(), c.scaleMean) << b->getName();
        }
        EXPECT_EQ(l->background->getScaleX(), l->scaleW);
        // A tap at a button's canvas place still hits it.
        game.tap(706 * l->scaleW, 170 * l->scaleH);
        game.wait(0.5);
        EXPECT_EQ(game.screenName(), "FifthPlayer") << c.surface.width;
    }
}

TEST(LevelScreenTest, WhereButtonsOverlapTheEarlierInTheTestOrderWins) {
    // On the small-phone design (480 x 320) the buttons keep 0.9 of their size,
    // so level 4 covers the back button's centre and is tested first.
    GameDriver game = onLevelScreen({.surface = {960, 640}});
    auto* l = game.screen<LevelScreen>();
    ASSERT_NE(l, nullptr);
    const engine::Vec2 back = l->backButton->getPosition();
    // Makes sure the point really lies in both boxes. Otherwise the tap would say nothing about
    // which button is tested first.
    ASSERT_TRUE(l->levelButton4->getBoundingBox().containsPoint(back));
    game.tap(back.x, back.y);
    game.wait(0.5);
    EXPECT_EQ(game.screenName(), "FPlayLayer");
}

}  // namespace
