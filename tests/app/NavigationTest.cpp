// A destination nothing is wired to: a warning naming it, and the screen stays.

#include <gtest/gtest.h>

#include <functional>

#include "app/AppDelegate.h"
#include "framework/Navigation.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "tests/support/GameDriver.h"

namespace {

// Takes one destination's screen away for the test; the whole game is wired again after.
class Unwired {
public:
    // Keeps a reference to the game's navigation, so the game must outlive this object. A null
    // maker is what leaves the destination unwired.
    Unwired(GameDriver& game, Destination to) : m_navigation(game.context().navigation()) {
        m_navigation.setScreenMaker(to, nullptr);
    }
    ~Unwired() { AppDelegate::wireScreens(m_navigation); }
    Unwired(const Unwired&) = delete;
    Unwired& operator=(const Unwired&) = delete;

private:
    Navigation& m_navigation;
};

// One way of asking for a destination: the input that asks for it, the screen it is made from and
// the full text of the warning it must give.
struct UnwiredCase {
    const char* what;
    Destination to;
    bool fromLevelSelection;  ///< else from the main menu
    std::function<void(GameDriver&)> act;
    const char* warning;
};

class UnwiredDestinationTest : public ::testing::TestWithParam<UnwiredCase> {};

TEST_P(UnwiredDestinationTest, WarnsOnceNamingItAndStaysOnTheRunningScreen) {
    const UnwiredCase& c = GetParam();
    GameDriver game;
    if (c.fromLevelSelection) {
        game.tap(468, 274);
        game.wait(0.5);
    }
    ASSERT_EQ(game.screenName(), c.fromLevelSelection ? "LevelScreen" : "MainScreen");
    engine::Node* before = game.frontScreen();
    // Warnings and events are counted from here, so whatever the launch and the way to the level
    // selection produced does not matter.
    const std::size_t warnings = game.warnings().size();
    const std::size_t mark = game.mark();
    {
        // The destination is taken away only once the starting screen is up. The inner block ends
        // before the game does, so the wiring is put back while the navigation still exists.
        const Unwired gone(game, c.to);
        c.act(game);
        // The wait stays inside the block so that a screen change that comes a little after the
        // input still finds the destination unwired.
        game.wait(0.5);
    }
    // This has to stop the test on failure, since back() on an empty list of warnings is
    // undefined.
    ASSERT_EQ(game.warnings().size(), warnings + 1) << c.what;
    EXPECT_EQ(game.warnings().back(), c.warning) << c.what;
    EXPECT_EQ(game.frontScreen(), before) << c.what;
    EXPECT_FALSE(game.engine().director().isInTransition()) << c.what;
    // A fresh copy of the same kind of screen would also be a change, and it would show here as a
    // new scene event.
    EXPECT_EQ(game.count("scene MainScreen", mark) + game.count("scene LevelScreen", mark), 0) << c.what;
}

// The taps use unscaled 1024x768 positions, so they rely on the default surface giving a scale of
// 1.
INSTANTIATE_TEST_SUITE_P(
    Destinations, UnwiredDestinationTest,
    ::testing::Values(UnwiredCase{"the play button", Destination::LevelSelection, false,
                                  [](GameDriver& g) { g.tap(468, 274); },
                                  "no screen is wired for the level selection; staying on the current one"},
                      UnwiredCase{"a level button", Destination::Level1, true, [](GameDriver& g) { g.tap(166, 510); },
                                  "no screen is wired for level 1; staying on the current one"},
                      UnwiredCase{"the back key", Destination::MainMenu, true, [](GameDriver& g) { g.back(); },
                                  "no screen is wired for the main menu; staying on the current one"}));

}  // namespace
