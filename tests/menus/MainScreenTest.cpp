// The main menu, driven headless.

#include <gtest/gtest.h>

#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "tests/support/GameDriver.h"

namespace {

using Events = std::vector<std::string>;

TEST(MainScreenTest, LaysOutItsPicturesOnTheCanvasWithoutCoveringThePlayButton) {
    GameDriver game;
    auto* m = game.screen<MainScreen>();
    ASSERT_NE(m, nullptr);
    const engine::Rect canvas{{0, 0}, {1024, 768}};
    const struct {
        engine::Sprite* sprite;
        engine::Vec2 at;
    } items[] = {{m->titlePicture, {490, 572}}, {m->wordmark, {473, 452}}, {m->playButton, {468, 274}}};
    // The title picture, the wordmark and the play button share layer 50, above the background on
    // layer 1.
    for (const auto& i : items) {
        EXPECT_EQ(i.sprite->getPosition(), i.at) << i.sprite->getName();
        EXPECT_EQ(i.sprite->getLocalZOrder(), 50);
        const engine::Rect b = i.sprite->getBoundingBox();
        EXPECT_GT(b.size.width, 0.0f) << i.sprite->getName() << " has its picture";
        EXPECT_TRUE(canvas.containsPoint(b.origin) && canvas.containsPoint({b.getMaxX(), b.getMaxY()}))
            << i.sprite->getName() << " lies on the canvas";
    }
    // A picture over the play button would share its touch area, so both pictures are checked
    // against the button. They are not checked against each other here.
    EXPECT_FALSE(m->titlePicture->getBoundingBox().intersectsRect(m->playButton->getBoundingBox()));
    EXPECT_FALSE(m->wordmark->getBoundingBox().intersectsRect(m->playButton->getBoundingBox()));
    EXPECT_EQ(m->background->getContentSize(), (engine::Size{1024, 768}));
    EXPECT_EQ(m->background->getLocalZOrder(), 1);
    EXPECT_TRUE(game.warnings().empty());
}

TEST(MainScreenTest, SpeaksItsIntroOnceHalfASecondAfterItStarts) {
    GameDriver game;
    // Waiting well past the due time shows that the intro is scheduled once and does not repeat.
    game.wait(3.0);
    EXPECT_EQ(game.count("sound MainScreentitle.mp3"), 1);
    EXPECT_DOUBLE_EQ(game.timeOf("sound MainScreentitle.mp3"), 0.5);
}

TEST(MainScreenTest, PlayButtonStopsSoundsClicksAndBuildsTheLevelSelectionAtOnce) {
    GameDriver game;
    // The intro falls due at 0.5 s, so after one second it is already behind the mark and cannot
    // slip into the expected list.
    game.wait(1.0);
    const std::size_t mark = game.mark();
    game.tap(468, 274);
    // The order shows the nesting: the press handler stops the sounds, clicks and builds the level
    // selection, whose advert and voice-over therefore come before the menu's own log line for the
    // touch. The scene change comes last.
    EXPECT_EQ(game.events(mark),
              (Events{"stop-sounds", "sound play_btn_click.mp3", "host showInterstitial", "sound Select_a_level.mp3",
                      "log locationX:468 locationY:274", "scene LevelScreen"}));
    EXPECT_DOUBLE_EQ(game.timeOf("sound play_btn_click.mp3"), 1.0);
    EXPECT_NE(game.screen<LevelScreen>(), nullptr);
}

TEST(MainScreenTest, IntroIsLostWhenThePlayButtonComesEarlyAndPlaysWhenItComesLate) {
    // The old screen runs on through the 0.3 s slide-in, so an intro falling due
    // within it still plays; one due later dies with the screen.
    const struct {
        double tapAt;
        int intros;
    } cases[] = {{0.1, 0}, {0.15, 0}, {0.2, 1}, {0.3, 1}, {0.45, 1}};
    // The limit is the tap time plus the 0.3 s slide against the intro's 0.5 s. A tap at 0.15 ends
    // the old menu at 0.45, too early for the intro; a tap at 0.2 ends it at 0.5, just in time.
    for (const auto& c : cases) {
        GameDriver game;
        game.wait(c.tapAt);
        game.tap(468, 274);
        game.wait(2.0);
        EXPECT_EQ(game.count("sound MainScreentitle.mp3"), c.intros) << "tap at " << c.tapAt;
        // The new screen's voice-over does not depend on whether the old intro was heard.
        EXPECT_EQ(game.count("sound Select_a_level.mp3"), 1);
    }
}

TEST(MainScreenTest, ASecondTapDuringTheSlideInIsIgnored) {
    GameDriver game;
    game.wait(1.0);
    game.tap(468, 274);
    const std::size_t mark = game.mark();
    // The second tap and the back key come 0.1 s into the slide and the check 0.2 s into it, so
    // everything here happens before the 0.3 s are over.
    game.wait(0.1);
    game.tap(468, 274);
    game.back();
    game.wait(0.1);
    EXPECT_TRUE(game.events(mark).empty());
    // The name is already that of the incoming screen, although the slide is still running.
    EXPECT_EQ(game.screenName(), "LevelScreen");
}

TEST(MainScreenTest, TouchesElsewhereOnlyLogTheirRoundedPoint) {
    GameDriver game;
    game.wait(1.0);
    const std::size_t mark = game.mark();
    game.touch(engine::TouchPhase::Began, 5.4f, 700.6f);
    game.touch(engine::TouchPhase::Moved, 490, 572);  // over the title picture
    // A cancelled touch is logged in the same words as an ended one.
    game.touch(engine::TouchPhase::Cancelled, 1000.49f, 3);
    // This touch does start the hold that opens the parents' corner, but it ends at once, far
    // short of three seconds.
    game.touch(engine::TouchPhase::Began, 473, 452);  // the wordmark: nothing happens
    game.touch(engine::TouchPhase::Ended, 473, 452);
    game.frames(1);
    // Coordinates are rounded to whole numbers, so 5.4 gives 5, 700.6 gives 701 and 1000.49 gives
    // 1000. A single digit is padded to two places, hence the space before 5 and 3.
    EXPECT_EQ(game.events(mark),
              (Events{"log locationX: 5 locationY:701", "log locationX Moved:490 locationY Moved:572",
                      "log locationX END:1000 locationY END: 3", "log locationX:473 locationY:452",
                      "log locationX END:473 locationY END:452"}));
    EXPECT_EQ(game.screenName(), "MainScreen");
}

TEST(MainScreenTest, BackKeyClosesTheAppAndOtherKeysOnlyLog) {
    GameDriver game;
    game.wait(1.0);
    const std::size_t mark = game.mark();
    // Key 9 is Enter. With no Tab before it no button is focused, so it leaves just the log line.
    game.key(9);
    game.frames(1);
    EXPECT_EQ(game.events(mark), (Events{"log Quenby_back"}));
    EXPECT_FALSE(game.engine().director().hasEnded());
    game.back();
    game.frames(1);
    // The mark has not moved, so the first line still comes from key 9. The back key adds the same
    // line and then stops the sounds before the end.
    EXPECT_EQ(game.events(mark), (Events{"log Quenby_back", "log Quenby_back", "stop-sounds", "end"}));
    EXPECT_TRUE(game.engine().director().hasEnded());
}

TEST(MainScreenTest, AMissingHostMethodIsSkippedAndTheMenuWorks) {
    GameDriver game({.missingHostMethods = {"cacheInterstitial"}});
    // The missing method is noted as an event and start-up goes on to show the menu. Without a
    // mark the list begins at the start of the run.
    EXPECT_EQ(game.events(), (Events{"host cacheInterstitial missing", "scene MainScreen"}));
    EXPECT_TRUE(game.session().getPlatform().host().getCalls().empty());
    game.tap(468, 274);
    game.wait(0.5);
    EXPECT_EQ(game.screenName(), "LevelScreen");
}

TEST(MainScreenTest, EveryVisitIsANewMenuWithItsOwnHostCallAndIntro) {
    GameDriver game;
    game.wait(1.0);
    auto* first = game.screen<MainScreen>();
    game.tap(468, 274);
    game.wait(0.5);
    game.back();  // the level selection's back key: straight to a new main menu
    // One second is enough for the new menu's intro, due half a second after it starts.
    game.wait(1.0);
    EXPECT_NE(game.screen<MainScreen>(), nullptr);
    (void)first;
    // Two visits make two calls and two intros. The counts prove a second menu was built, which
    // the pointer check alone would not.
    EXPECT_EQ(game.count("host cacheInterstitial"), 2);
    EXPECT_EQ(game.count("sound MainScreentitle.mp3"), 2);
    EXPECT_EQ(game.session().getPlatform().host().getOpenClassRefs(), 0) << "every lookup's class is released";
}

}  // namespace
