// The keyboard's focus ring on the menus: its order, its keys, when it shows.

#include <gtest/gtest.h>

#include "engine/core/KeyCode.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "tests/support/GameDriver.h"

namespace {

constexpr int kTab = static_cast<int>(engine::KeyCode::Tab);
constexpr int kEnter = static_cast<int>(engine::KeyCode::Enter);
constexpr int kLeft = static_cast<int>(engine::KeyCode::Left);
constexpr int kRight = static_cast<int>(engine::KeyCode::Right);
constexpr int kUp = static_cast<int>(engine::KeyCode::Up);
constexpr int kDown = static_cast<int>(engine::KeyCode::Down);

void press(GameDriver& game, int key) {
    game.key(key);
    game.frames(1);
}

std::string focusedName(const Screen& s) {
    const engine::Node* n = s.keyboardFocus().getFocused();
    return n == nullptr ? "(none)" : n->getName();
}

// Whether the ring node exists and is shown.
bool ringDrawn(const Screen& s) {
    for (const auto& c : s.getChildren()) {
        if (c->getName() == "focusRing") {
            return c->isVisible();
        }
    }
    return false;
}

// On the level selection, after the play button was tapped by keyboard.
GameDriver levelSelectionByKeyboard(const DriverOptions& options = {}) {
    GameDriver game(options);
    press(game, kTab);
    press(game, kEnter);
    game.wait(0.5);
    return game;
}

TEST(KeyboardFocusTest, KeysMoveTheRingInReadingOrder) {
    GameDriver game = levelSelectionByKeyboard();
    auto* l = game.screen<LevelScreen>();
    ASSERT_NE(l, nullptr) << "Enter on the play button leads to the level selection";
    // The child played by keyboard on the main menu, so the ring is there at once.
    EXPECT_EQ(focusedName(*l), "levelButton1");
    struct Step {
        int key;
        const char* focused;
    };
    // Rows from the top, left to right: levels 1 2 3, then back 4 5; up and
    // down go round to the nearest across.
    const Step steps[] = {
        {kTab, "levelButton2"},  {kTab, "levelButton3"},  {kTab, "backButton"},    {kRight, "levelButton4"},
        {kTab, "levelButton5"},  {kTab, "levelButton1"},  {kLeft, "levelButton5"}, {kUp, "levelButton3"},
        {kLeft, "levelButton2"}, {kDown, "levelButton4"}, {kDown, "levelButton1"}, {kUp, "backButton"},
    };
    for (const Step& s : steps) {
        press(game, s.key);
        EXPECT_EQ(focusedName(*l), s.focused) << "after key " << s.key;
    }
    EXPECT_TRUE(ringDrawn(*l));
}

TEST(KeyboardFocusTest, KeyboardPlayBelongsToItsOwnRun) {
    // Two runs at once: keys in the first neither show up in the second, nor
    // does starting the second forget the first's keyboard play.
    GameDriver first;
    press(first, kTab);
    GameDriver second;
    auto* m = second.screen<MainScreen>();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(ringDrawn(*m)) << "a new run starts in touch play";
    press(first, kEnter);
    first.wait(0.5);
    auto* l = first.screen<LevelScreen>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(focusedName(*l), "levelButton1") << "the first run still plays by keyboard";
    second.wait(0.5);
    EXPECT_FALSE(ringDrawn(*m));
}

TEST(KeyboardFocusTest, TheRingShowsOnlyAfterAKeyAndHidesAtTheNextTouch) {
    GameDriver game;
    auto* m = game.screen<MainScreen>();
    EXPECT_FALSE(ringDrawn(*m));
    for (const auto& c : m->getChildren()) {
        EXPECT_NE(c->getName(), "focusRing") << "touch play has no ring node at all";
    }
    // The first key only shows the ring: Enter on a hidden ring taps nothing.
    press(game, kEnter);
    EXPECT_TRUE(ringDrawn(*m));
    EXPECT_EQ(focusedName(*m), "playButton");
    game.wait(0.5);
    EXPECT_EQ(game.screenName(), "MainScreen");

    game.tap(20, 20);
    EXPECT_FALSE(ringDrawn(*m));
    EXPECT_EQ(m->keyboardFocus().getFocused(), nullptr);
    // The next key brings it back where it was.
    press(game, kTab);
    EXPECT_TRUE(ringDrawn(*m));

    // After a touch the next screen starts without the ring.
    const engine::Rect b = m->playButton->getBoundingBox();
    game.tap(b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2);
    game.wait(0.5);
    auto* l = game.screen<LevelScreen>();
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(ringDrawn(*l));
}

// The parents' corner by keyboard: Enter held on the ringed wordmark is a
// press held on it, so only a 3 s hold opens the corner.
TEST(KeyboardFocusTest, EnterHeldOnTheWordmarkOpensTheCornerAsAHeldPressDoes) {
    struct Case {
        const char* name;
        bool keyboardPlay;
        double held;  // seconds Enter is held down
        const char* screen;
    };
    const Case cases[] = {
        {"held 3 s, let go once the corner is in", true, 3.5, "ParentsCorner"},
        {"held 3 s, let go while it slides in", true, 3.2, "ParentsCorner"},
        {"let go at 2 s", true, 2.0, "MainScreen"},
        {"keyboard play off", false, 3.2, "MainScreen"},
    };
    for (const Case& c : cases) {
        Settings settings;
        settings.set(Setting::FocusRing, c.keyboardPlay);
        GameDriver game({.settings = settings});
        auto* m = game.screen<MainScreen>();
        press(game, kTab);
        if (c.keyboardPlay) {
            EXPECT_EQ(focusedName(*m), "playButton") << c.name << ": the ring starts on play";
        }
        press(game, kTab);
        if (c.keyboardPlay) {
            EXPECT_EQ(focusedName(*m), "wordmark") << c.name;
        }
        game.keyDown(kEnter);
        game.wait(c.held);
        game.key(kEnter);
        game.wait(MainScreen::kParentsGateHold + 1.0 - c.held);
        EXPECT_EQ(game.screenName(), c.screen) << c.name;
        // The release of the Enter that opened the corner is no press on the corner.
        EXPECT_TRUE(game.context().isOn(Setting::Sound)) << c.name << ": the corner's first row was switched";
    }
}

// The ring stays whole inside the window, also round things at its edge.
TEST(KeyboardFocusTest, TheRingStaysInsideTheWindowAtEverySize) {
    for (const engine::Size size : {engine::Size{1024, 768}, engine::Size{1136, 640}, engine::Size{960, 640},
                                    engine::Size{568, 320}, engine::Size{480, 320}, engine::Size{2048, 1536}}) {
        GameDriver game({.surface = size});
        auto* m = game.screen<MainScreen>();
        game.tap(468 * m->scaleW, 274 * m->scaleH);
        game.wait(0.5);
        const auto* l = game.screen<LevelScreen>();
        game.tap(166 * l->scaleW, 510 * l->scaleH);
        game.wait(0.5);
        const Screen* s = dynamic_cast<const Screen*>(game.frontScreen());
        ASSERT_NE(s, nullptr);
        const engine::Size visible = game.engine().director().getVisibleSize();
        const std::size_t things = s->keyboardFocus().reachable().size();
        ASSERT_GT(things, 0U);
        for (std::size_t i = 0; i <= things; ++i) {
            press(game, kTab);
            const engine::LineNode* ring = nullptr;
            for (const auto& c : s->getChildren()) {
                if (c->getName() == "focusRing") {
                    ring = dynamic_cast<const engine::LineNode*>(c.get());
                }
            }
            ASSERT_NE(ring, nullptr);
            for (const engine::Segment& seg : ring->getSegments()) {
                for (const engine::Vec2 end : {seg.from, seg.to}) {
                    EXPECT_GT(end.x - seg.radius, 0.0f) << size.width << "x" << size.height << " " << focusedName(*s);
                    EXPECT_GT(end.y - seg.radius, 0.0f) << size.width << "x" << size.height << " " << focusedName(*s);
                    EXPECT_LT(end.x + seg.radius, visible.width)
                        << size.width << "x" << size.height << " " << focusedName(*s);
                    EXPECT_LT(end.y + seg.radius, visible.height)
                        << size.width << "x" << size.height << " " << focusedName(*s);
                }
            }
        }
    }
}

TEST(KeyboardFocusTest, WithTheFocusRingSettingOffKeysDoWhatTheyDidBefore) {
    Settings settings;
    settings.set(Setting::FocusRing, false);
    GameDriver game({.settings = settings});
    auto* m = game.screen<MainScreen>();
    const std::size_t from = game.mark();
    for (int key : {kTab, kEnter, kEnter}) {
        press(game, key);
    }
    game.wait(0.5);
    EXPECT_EQ(game.screenName(), "MainScreen");
    EXPECT_FALSE(ringDrawn(*m));
    EXPECT_EQ(game.events(from), (std::vector<std::string>{"log Quenby_back", "log Quenby_back", "log Quenby_back",
                                                           "sound MainScreentitle.mp3"}));
}

}  // namespace
