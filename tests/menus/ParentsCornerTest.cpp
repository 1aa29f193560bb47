// The parents' corner: its gate on the main menu and its switches.

#include <gtest/gtest.h>

#include "menus/MainScreen.h"
#include "menus/ParentsCorner.h"
#include "tests/support/GameDriver.h"

namespace {

using engine::TouchPhase;

// Takes the middle of the bounding box rather than the node's position, so the result does not
// depend on where the node is anchored. A box at (10, 20) of 100 x 40 gives (60, 40).
engine::Vec2 centreOf(const engine::Node* n) {
    const engine::Rect b = n->getBoundingBox();
    return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
}

TEST(ParentsCornerGateTest, OnlyAPressHeldThreeSecondsOnTheWordmarkOpensIt) {
    struct Case {
        const char* name;
        double firstHold;   // seconds the first press is held (then released)
        double secondHold;  // a second press after it, or 0
        bool moveOff;       // the first press slides off the wordmark at once
        bool opens;
    };
    // The last row holds for 2.0 s and then 1.5 s. That is 3.5 s in all, more than the gate asks
    // for, so it fails if a release does not reset the count.
    const Case cases[] = {
        {"held 3 s", 3.1, 0, false, true},
        {"released at 2.9 s", 2.9, 0, false, false},
        {"slid off the wordmark", 3.1, 0, true, false},
        {"two short presses add up to nothing", 2.0, 1.5, false, false},
    };
    for (const Case& c : cases) {
        GameDriver game;
        auto* m = game.screen<MainScreen>();
        const engine::Vec2 at = centreOf(m->wordmark);
        game.touch(TouchPhase::Began, at.x, at.y);
        // The finger keeps its x and drops to y 20, below the wordmark, and stays down. Leaving
        // the wordmark must end the hold even though the touch itself goes on.
        if (c.moveOff) {
            game.frames(1);
            game.touch(TouchPhase::Moved, at.x, 20);
        }
        game.wait(c.firstHold);
        // In the row that opens the corner the finger is left down: the gate opens on time alone,
        // without waiting for a release.
        if (c.firstHold < 3.0 || c.moveOff) {
            game.touch(TouchPhase::Ended, at.x, at.y);
            game.frames(1);
        }
        if (c.secondHold > 0) {
            game.touch(TouchPhase::Began, at.x, at.y);
            game.wait(c.secondHold);
            game.touch(TouchPhase::Ended, at.x, at.y);
            game.frames(1);
        }
        // Gives a hold that wrongly survived its release time to run out, and lets any screen
        // change finish, before the name is read.
        game.wait(1.5);
        EXPECT_EQ(game.screenName(), c.opens ? "ParentsCorner" : "MainScreen") << c.name;
    }
}

// A hold ends at any other touch or key: the corner must never open over the
// level selection that play leads to while the menu slides out.
TEST(ParentsCornerGateTest, AnotherTouchOrAKeyDuringTheHoldEndsIt) {
    struct Case {
        const char* name;
        double at;           // seconds into the hold
        int key;             // a key released then, or 0
        bool tapPlay;        // a second finger taps play then
        const char* screen;  // the screen 1.5 s after the hold would have opened the corner
    };
    const Case cases[] = {
        {"Tab then Enter on play near the end", 2.8, 8, false, "LevelScreen"},
        {"a second finger on play near the end", 2.8, 0, true, "LevelScreen"},
        {"a second finger on play at once", 0.1, 0, true, "LevelScreen"},
        {"a key alone ends the hold", 1.0, 13, false, "MainScreen"},
    };
    for (const Case& c : cases) {
        GameDriver game;
        auto* m = game.screen<MainScreen>();
        const engine::Vec2 at = centreOf(m->wordmark);
        const engine::Vec2 play = centreOf(m->playButton);
        game.touch(TouchPhase::Began, at.x, at.y);
        game.wait(c.at);
        // Tab moves the focus to the play button and Enter presses it. The frame between them lets
        // the first key be handled before the second arrives.
        if (c.key == 8) {
            game.key(8);
            game.frames(1);
            game.key(9);
        } else if (c.key != 0) {
            game.key(c.key);
        }
        // The first finger is still down on the wordmark, so this tap is a second touch in the
        // middle of the hold.
        if (c.tapPlay) {
            game.tap(play.x, play.y);
        }
        // Waits for what is left of the hold plus 1.5 s. For a key at 2.8 s into the 3 s hold that
        // is 0.2 + 1.5 = 1.7 s, so a hold that was not ended would show itself.
        game.wait(MainScreen::kParentsGateHold - c.at + 1.5);
        EXPECT_EQ(game.screenName(), c.screen) << c.name;
        // The screen name tells only where the game stands now. The count also catches a corner
        // that opened and was left again.
        EXPECT_EQ(game.count("scene ParentsCorner"), 0) << c.name;
    }
}

TEST(ParentsCornerGateTest, OpensExactlyAfterThreeSecondsAndTheMenuLogsAsBefore) {
    GameDriver game;
    auto* m = game.screen<MainScreen>();
    const engine::Vec2 at = centreOf(m->wordmark);
    game.touch(TouchPhase::Began, at.x, at.y);
    game.wait(3.5);
    // The press comes at time zero of a new game, so the moment the corner appears equals the
    // length of the hold.
    EXPECT_DOUBLE_EQ(game.timeOf("scene ParentsCorner"), MainScreen::kParentsGateHold);
    // The hold starts from an ordinary touch, which the menu still logs once, at the wordmark's
    // centre.
    EXPECT_EQ(game.count("log locationX:473 locationY:452"), 1);
    EXPECT_EQ(game.count("sound click.mp3"), 0) << "the gate opens quietly";
}

// Opens the corner through its real gate before each test and records what the settings pass on
// for keeping. Tests start with the corner on screen and the wordmark's press never released.
class ParentsCornerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The keeper writes into the fixture's own list instead of any lasting store, so the tests
        // can read back each change in order.
        game.context().setSettingKeeper([this](Setting which, bool on) { kept.emplace_back(which, on); });
        auto* m = game.screen<MainScreen>();
        const engine::Vec2 at = centreOf(m->wordmark);
        game.touch(TouchPhase::Began, at.x, at.y);
        game.wait(3.5);
        corner = game.screen<ParentsCorner>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use the
        // pointer without checking it.
        ASSERT_NE(corner, nullptr);
    }
    // The keeper holds a pointer to this fixture, and members are destroyed in reverse order, the
    // list before the game. Taking the keeper out first rules out a call into a list that is gone.
    void TearDown() override { game.context().setSettingKeeper(nullptr); }

    GameDriver game;
    // Belongs to the running scene, not to the fixture. After a test leaves the corner this
    // pointer is stale, and a second visit must fetch the screen anew.
    ParentsCorner* corner = nullptr;
    std::vector<std::pair<Setting, bool>> kept;
};

TEST_F(ParentsCornerTest, EachRowTurnsItsSettingOverAndKeepsIt) {
    // Row i of the corner shows entry i of kSettingInfo, so both arrays must keep the same order.
    // The first tap turns the setting away from its default and the second brings it back, leaving
    // the next row unaffected.
    for (std::size_t i = 0; i < kSettingInfo.size(); ++i) {
        const SettingInfo& info = kSettingInfo[i];
        EXPECT_EQ(corner->settingLabel[i]->getText(), std::string(info.label) + (info.byDefault ? ": on" : ": off"));
        const engine::Vec2 p = centreOf(corner->settingPlate[i]);
        game.tap(p.x, p.y);
        EXPECT_EQ(game.context().isOn(info.which), !info.byDefault) << info.name;
        EXPECT_EQ(corner->settingLabel[i]->getText(), std::string(info.label) + (info.byDefault ? ": off" : ": on"));
        // back() on an empty vector is undefined, so the test stops here if the keeper was not
        // called.
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept.back(), std::make_pair(info.which, !info.byDefault)) << "the change goes to the keeper";
        game.tap(p.x, p.y);
        EXPECT_EQ(game.context().isOn(info.which), info.byDefault) << info.name;
    }
    // Two taps a row, each handed to the keeper exactly once: a change reported twice or dropped
    // would alter the total.
    EXPECT_EQ(kept.size(), 2 * kSettingInfo.size());
}

TEST_F(ParentsCornerTest, SoundOffSilencesTheGameAtOnce) {
    // The enumerator's value serves as the row index, which holds only while Setting and the rows
    // are in the same order.
    const engine::Vec2 p = centreOf(corner->settingPlate[static_cast<std::size_t>(Setting::Sound)]);
    const std::size_t from = game.mark();
    game.tap(p.x, p.y);
    // Checked straight after the tap, before any wait, since the setting must reach the audio
    // without a change of screen.
    EXPECT_FALSE(game.engine().audio().isSoundOn());
    // Back to the menu: neither the click nor the voice-over is heard.
    const engine::Vec2 back = centreOf(corner->backButton);
    game.tap(back.x, back.y);
    game.wait(1.0);
    EXPECT_EQ(game.screenName(), "MainScreen");
    for (const std::string& e : game.events(from)) {
        // Searching from the end with limit 0 compares at the start of the string only, so npos
        // means the event does not begin with "sound ". A "stop-sounds" event is therefore
        // allowed.
        EXPECT_EQ(e.rfind("sound ", 0), std::string::npos) << e;
    }
}

TEST_F(ParentsCornerTest, TheBackButtonAndTheBackKeyLeadToTheMainMenu) {
    const engine::Vec2 back = centreOf(corner->backButton);
    game.tap(back.x, back.y);
    game.wait(0.5);
    EXPECT_EQ(game.screenName(), "MainScreen");
    // The count covers the whole run: the gate opened without a click, so this one is the back
    // button's.
    EXPECT_EQ(game.count("sound click.mp3"), 1);

    // The corner led to a newly built main menu, so the wordmark has to be found again on that
    // one.
    auto* m = game.screen<MainScreen>();
    const engine::Vec2 at = centreOf(m->wordmark);
    game.touch(TouchPhase::Began, at.x, at.y);
    game.wait(3.5);
    ASSERT_EQ(game.screenName(), "ParentsCorner");
    game.back();
    // Two frames are enough for the back key, where the button above was given half a second.
    game.frames(2);
    EXPECT_EQ(game.screenName(), "MainScreen");
}

}  // namespace

namespace {

TEST(ParentsCornerLayoutTest, FitsEverySurfaceWithNothingMissing) {
    for (const engine::Size surface :
         {engine::Size{1024, 768}, engine::Size{960, 640}, engine::Size{1136, 640}, engine::Size{480, 320}}) {
        GameDriver game({.surface = surface});
        auto* m = game.screen<MainScreen>();
        const engine::Vec2 at = centreOf(m->wordmark);
        game.touch(TouchPhase::Began, at.x, at.y);
        game.wait(3.5);
        auto* c = game.screen<ParentsCorner>();
        ASSERT_NE(c, nullptr) << surface.width;
        // Boxes are compared with the visible size the director reports, not with the surface's
        // pixels, because the two can differ.
        const engine::Rect screen{{0, 0}, game.engine().director().getVisibleSize()};
        // Only things that must keep clear of each other go in here. The texts on the plates and
        // on the progress button overlap what they lie on by design, so they are checked for
        // staying inside instead.
        std::vector<const engine::Node*> items{c->titleLabel, c->privacyLabel, c->backButton, c->progressButton};
        const engine::Rect button = c->progressButton->getBoundingBox();
        const engine::Rect text = c->progressLabel->getBoundingBox();
        EXPECT_TRUE(button.containsPoint(text.origin) && button.containsPoint({text.getMaxX(), text.getMaxY()}))
            << surface.width << ": the progress button's text stays on it";
        EXPECT_EQ(c->keepingLabel, nullptr) << "a line about keeping with nothing to say";
        for (std::size_t i = 0; i < kSettingInfo.size(); ++i) {
            items.push_back(c->settingPlate[i]);
            const engine::Rect label = c->settingLabel[i]->getBoundingBox();
            const engine::Rect plate = c->settingPlate[i]->getBoundingBox();
            EXPECT_TRUE(plate.containsPoint(label.origin) && plate.containsPoint({label.getMaxX(), label.getMaxY()}))
                << surface.width << ": row " << i << "'s text stays on its plate";
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            const engine::Rect a = items[i]->getBoundingBox();
            EXPECT_TRUE(screen.containsPoint(a.origin) && screen.containsPoint({a.getMaxX(), a.getMaxY()}))
                << surface.width << ": " << items[i]->getName() << " on the screen";
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                EXPECT_FALSE(a.intersectsRect(items[j]->getBoundingBox()))
                    << surface.width << ": " << items[i]->getName() << " and " << items[j]->getName();
            }
        }
        // Comparing with an empty list, rather than asking whether it is empty, makes a failure
        // print the warnings themselves.
        EXPECT_EQ(game.warnings(), std::vector<std::string>{}) << surface.width;
    }
}

// A program that keeps the settings and the record where they may be lost (a
// browser that will not promise its storage) says so in a line of its own.
TEST(ParentsCornerLayoutTest, ShowsTheKeepingNoteOnEverySurfaceClearOfTheRest) {
    const std::string note = "The browser may clear the settings and the record if space runs short.";
    for (const engine::Size surface : {engine::Size{1024, 768}, engine::Size{960, 640}, engine::Size{1136, 640}}) {
        GameDriver game({.surface = surface});
        // The note is set before the hold begins, so the corner finds it when it is built. Without
        // a note the label is not made at all, as the test above checks.
        game.context().setKeepingNote(note);
        const engine::Vec2 at = centreOf(game.screen<MainScreen>()->wordmark);
        game.touch(TouchPhase::Began, at.x, at.y);
        game.wait(3.5);
        auto* c = game.screen<ParentsCorner>();
        ASSERT_NE(c, nullptr) << surface.width;
        // The label is null when there is nothing to say, so this must hold before its text and
        // box are read.
        ASSERT_NE(c->keepingLabel, nullptr) << surface.width;
        EXPECT_EQ(c->keepingLabel->getText(), note);
        const engine::Rect line = c->keepingLabel->getBoundingBox();
        const engine::Rect screen{{0, 0}, game.engine().director().getVisibleSize()};
        EXPECT_TRUE(screen.containsPoint(line.origin) && screen.containsPoint({line.getMaxX(), line.getMaxY()}))
            << surface.width << ": the line is on the screen";
        std::vector<const engine::Node*> others{c->titleLabel, c->privacyLabel, c->backButton, c->progressButton};
        // The plates stand in for their rows: the rows' texts stay within them, so a line clear of
        // the plates is clear of the texts too.
        for (const engine::Sprite* plate : c->settingPlate) {
            others.push_back(plate);
        }
        for (const engine::Node* other : others) {
            EXPECT_FALSE(line.intersectsRect(other->getBoundingBox())) << surface.width << ": " << other->getName();
        }
    }
}

}  // namespace
