// Level 1 driven headless: drawing lines from the letters to their pictures,
// turning pages, the top-bar buttons and the back key.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Transition.h"
#include "tests/level1/LevelOneGame.h"

namespace {

using namespace levelone;
using engine::TouchPhase;
using Events = std::vector<std::string>;

// Plays Level 1 through touches, keys and waiting time, and checks the result in two places: the
// fields of the HelloWorld screen and the game's event log, read from a mark taken just before an
// action. A line begins on a letter dot, follows the moves and is finished by the move that
// reaches its target, not by lifting the finger. Opacity 255 means a free dot and 254 a used one;
// lineIndex is the slot the next line is drawn in. Page turns free the dots and erase the lines
// but leave lineIndex alone, so the order of steps within a test matters.
std::string letterSound(int k) {
    return "sound level1_" + std::to_string(k) + ".mp3";
}

// How many letter sounds (not the click, not the voice-over) were played from `from` on.
int letterSounds(const GameDriver& game, std::size_t from) {
    // Adding up all 26 sounds lets a caller catch a wrong letter as well as a repeated one. The
    // title's file has a word in place of the number, so it is not counted.
    int n = 0;
    for (int k = 1; k <= 26; ++k) {
        n += game.count(letterSound(k), from);
    }
    return n;
}

// Fixes the starting state that the other tests build on: no drag, slot 1 next, and no way back
// from the first page.
TEST(HelloWorldTest, OpensOnPageAbcAndSpeaksItsTitleHalfASecondAfterItStarts) {
    GameDriver game = openLevel1();
    auto* h = game.screen<HelloWorld>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->pageIndex, 0);
    EXPECT_EQ(h->dragState, 0);
    EXPECT_EQ(h->lineIndex, 1);
    EXPECT_FALSE(h->prevButton->isVisible());
    EXPECT_FALSE(h->levelButton->isVisible());
    EXPECT_TRUE(h->nextButton->isVisible());
    EXPECT_EQ(drawnSlots(h), 0);
    // Used dots differ by a single step of opacity, which the eye cannot tell, so the value serves
    // as a mark.
    for (SpriteField f : kDots) {
        EXPECT_EQ((h->*f)->getOpacity(), 255) << (h->*f)->getName();
    }
    EXPECT_EQ(game.count("sound level1_title.mp3"), 1);
    // The delay is taken between two log entries; the tolerance covers floating-point rounding
    // alone.
    EXPECT_NEAR(game.timeOf("sound level1_title.mp3") - game.timeOf("scene HelloWorld"), 0.5, 1e-9);
    EXPECT_EQ(game.warnings(), Events{});
}

// Every page, every one of its six lines, with the sound of the right letter.
TEST(HelloWorldTest, AFullPassJoinsEveryLetterOfEveryPage) {
    GameDriver game = openLevel1();
    auto* h = game.screen<HelloWorld>();
    ASSERT_NE(h, nullptr);
    int completed = 0;
    for (int page = 0; page < 9; ++page) {
        turnTo(game, page);
        ASSERT_EQ(h->pageIndex, page);
        EXPECT_EQ(drawnSlots(h), 0) << "a page turn erases every line";
        for (const Join& j : kJoins) {
            SCOPED_TRACE(std::string("page ") + std::to_string(page) + ", " + j.name);
            // The number of the letter in the alphabet: page 3, row 2 gives 11, which is K. Page
            // 8, row 3 gives 27, past Z, and takes the silent branch below.
            const int k = 3 * page + j.row;
            // Read before the drag, because finishing the line moves lineIndex on.
            const int slot = h->lineIndex;
            const engine::Vec2 from = centre(h->*j.start);
            const engine::Vec2 to = centre(h->*j.target);
            const std::size_t mark = game.mark();

            touchAt(game, TouchPhase::Began, from);
            // The press must log the click and nothing else; the letter's own sound waits until
            // the line is finished.
            EXPECT_EQ(game.events(mark), Events{"sound click.mp3"});
            EXPECT_EQ(h->dragState, j.dragState);
            touchAt(game, TouchPhase::Moved, {(from.x + to.x) / 2, (from.y + to.y) / 2});
            EXPECT_EQ(h->dragState, j.dragState) << "halfway is not yet there";
            EXPECT_EQ(h->lineIndex, slot);
            // The line is finished here, while the finger is still down: the checks that follow
            // run before Ended is sent.
            touchAt(game, TouchPhase::Moved, to);
            ++completed;
            EXPECT_EQ(h->dragState, 0);
            // Plain counting is enough in this test, since its 54 lines stay short of the wrap
            // after slot 100.
            EXPECT_EQ(h->lineIndex, slot + 1);
            EXPECT_EQ((h->*j.start)->getOpacity(), 254);
            EXPECT_EQ((h->*j.target)->getOpacity(), 254);
            const auto& segments = h->lineSlot[static_cast<std::size_t>(slot)]->getSegments();
            // Two moves were sent, so a line that was added to would have two segments. The check
            // must stop the test, because segments[0] is read next.
            ASSERT_EQ(segments.size(), 1u) << "the line is redrawn, not added to";
            // The line starts at the dot's own position, wherever the finger pressed it, and ends
            // at the finger.
            EXPECT_EQ(segments[0].from, (h->*j.start)->getPosition());
            EXPECT_EQ(segments[0].to, to);
            EXPECT_EQ(segments[0].radius, 4.0f);
            EXPECT_EQ(segments[0].color, (engine::Color4F{1, 1, 1, 1}));
            touchAt(game, TouchPhase::Ended, to);
            if (k <= 26) {
                // Labels 1 to 3 count from 'A' and 4 to 6 from 'a'. With k = 11, label 5 must read
                // 'a' + 10, which is "k".
                EXPECT_EQ(h->letterLabel[static_cast<std::size_t>(j.label)]->getText(),
                          std::string(1, static_cast<char>((j.label <= 3 ? 'A' : 'a') + k - 1)));
                EXPECT_EQ(game.count(letterSound(k), mark), 1);
                // Together with the count above, this shows that the right letter sounded once and
                // no other letter sounded.
                EXPECT_EQ(letterSounds(game, mark), 1);
            } else {
                // Page YZ's row-3 dots still join the X picture's dots, silently.
                EXPECT_FALSE(h->letterLabel[static_cast<std::size_t>(j.label)]->isVisible());
                EXPECT_EQ(letterSounds(game, mark), 0);
            }
        }
        EXPECT_EQ(drawnSlots(h), 6) << "every completed line of the page stays drawn";
        for (SpriteField f : kDots) {
            EXPECT_EQ((h->*f)->getOpacity(), 254) << (h->*f)->getName() << " on page " << page;
        }
    }
    // Nine pages of six lines. lineIndex began at 1, so it ends at 55.
    EXPECT_EQ(completed, 54);
    EXPECT_EQ(h->lineIndex, 55) << "page turns never lower lineIndex";
    EXPECT_EQ(game.warnings(), Events{});
}

// Each case gets a new game, draws from a letter dot to a dot that is not its target, and then
// follows the stray line through the next drag and a page turn.
TEST(HelloWorldTest, ALineThatMissesItsTargetStaysUntilTheNextMoveOrPageTurn) {
    const struct {
        SpriteField start;
        SpriteField wrong;
        const char* name;
    } cases[] = {
        {&HelloWorld::dotA1, &HelloWorld::dotB3, "A1 to another row's picture dot"},
        {&HelloWorld::dotA2, &HelloWorld::dotB2, "A2 to the dot beside its own row's picture"},
        {&HelloWorld::dotA3, &HelloWorld::dotC2, "A3 to the right-hand dot of its target picture"},
        {&HelloWorld::dotD3, &HelloWorld::dotC3, "D3 to C3"},
        {&HelloWorld::dotD1, &HelloWorld::dotA1, "D1 to another letter dot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameDriver game = openLevel1();
        auto* h = game.screen<HelloWorld>();
        const engine::Vec2 to = centre(h->*c.wrong);
        const std::size_t mark = game.mark();
        touchAt(game, TouchPhase::Began, centre(h->*c.start));
        touchAt(game, TouchPhase::Moved, to);
        touchAt(game, TouchPhase::Ended, to);
        EXPECT_EQ(h->dragState, 0);
        // The slot is not used up by a miss, which is why the next drag draws over the stray line.
        EXPECT_EQ(h->lineIndex, 1);
        EXPECT_EQ((h->*c.start)->getOpacity(), 255);
        EXPECT_EQ((h->*c.wrong)->getOpacity(), 255);
        EXPECT_EQ(letterSounds(game, mark), 0);
        ASSERT_EQ(h->lineSlot[1]->getSegments().size(), 1u) << "the missed line stays drawn";
        EXPECT_EQ(h->lineSlot[1]->getSegments()[0].to, to);

        // The next drag's first move replaces it, in the same slot.
        const Join& right = kJoins[0];
        touchAt(game, TouchPhase::Began, centre(h->*right.start));
        touchAt(game, TouchPhase::Moved, {300, 400});
        ASSERT_EQ(h->lineSlot[1]->getSegments().size(), 1u);
        // The old line was a single segment too, so in the cases that began at another dot it is
        // the start point that shows the line was replaced.
        EXPECT_EQ(h->lineSlot[1]->getSegments()[0].from, (h->*right.start)->getPosition());
        touchAt(game, TouchPhase::Ended, {300, 400});

        // A page turn erases it at once.
        tapOn(game, h->nextButton);
        EXPECT_EQ(drawnSlots(h), 0);
    }
}

TEST(HelloWorldTest, OnlyAFreeLetterDotOutsideEveryPlateAndPictureStartsALine) {
    GameDriver game = openLevel1();
    auto* h = game.screen<HelloWorld>();
    // Uses up dotA1 and dotB1 and fills slot 1, so a line wrongly started below would appear in
    // slot 2.
    dragAlong(game, h, kJoins[0]);
    ASSERT_EQ(h->lineIndex, 2);

    const struct {
        engine::Vec2 at;
        const char* name;
    } cases[] = {
        {centre(h->dotA1), "a used letter dot"},
        {centre(h->dotB1), "a used picture dot"},
        {centre(h->dotB2), "a free picture dot"},
        {centre(h->dotC3), "another free picture dot"},
        {centre(h->plateL2), "a plate"},
        {centre(h->picture3), "a picture"},
        {{340, 400}, "empty board"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t mark = game.mark();
        touchAt(game, TouchPhase::Began, c.at);
        EXPECT_EQ(h->dragState, 0);
        // A press that had started a drag would draw on this move, so an empty slot 2 shows that
        // the press was refused.
        touchAt(game, TouchPhase::Moved, centre(h->dotB1));
        EXPECT_TRUE(h->lineSlot[2]->getSegments().empty()) << "nothing is drawn";
        touchAt(game, TouchPhase::Ended, centre(h->dotB1));
        EXPECT_EQ(game.count("sound click.mp3", mark), 0);
        EXPECT_EQ(h->lineIndex, 2);
    }

    // Turning away and back frees every dot and erases every line.
    tapOn(game, h->nextButton);
    tapOn(game, h->prevButton);
    EXPECT_EQ(drawnSlots(h), 0);
    EXPECT_EQ(h->dotA1->getOpacity(), 255);
    // A new mark, so that the click and the sound of the first join are not counted again.
    const std::size_t mark = game.mark();
    dragAlong(game, h, kJoins[0]);
    EXPECT_EQ(game.count("sound click.mp3", mark), 1);
    EXPECT_EQ(game.count(letterSound(1), mark), 1);
    // dotA1 can be used again after the page turns, but lineIndex was still 2: the repeated line
    // fills slot 2 and moves the index to 3.
    EXPECT_EQ(h->lineIndex, 3) << "the next line goes to slot lineIndex, not slot 1";
    EXPECT_EQ(h->lineSlot[2]->getSegments().size(), 1u);
}

TEST(HelloWorldTest, ADotCoveredByAPlateOrAPictureNeverStartsALine) {
    // The test lays a plate or a picture over dotA1. The dot itself stays free and in place, so
    // the refusal can come only from the cover.
    const struct {
        SpriteField cover;
        const char* name;
    } cases[] = {{&HelloWorld::plateL1, "plate"}, {&HelloWorld::picture1, "picture"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameDriver game = openLevel1();
        auto* h = game.screen<HelloWorld>();
        (h->*c.cover)->setPosition(h->dotA1->getPosition());
        const std::size_t mark = game.mark();
        touchAt(game, TouchPhase::Began, centre(h->dotA1));
        EXPECT_EQ(h->dragState, 0);
        EXPECT_EQ(game.count("sound click.mp3", mark), 0);
    }
}

// The target counts as reached when the 10 x 10 square whose lower-left
// corner is the touch point shares a point with the target dot's box.
TEST(HelloWorldTest, TheTargetIsReachedByTheSquareToTheUpperRightOfTheFinger) {
    // The edges count as touching. From the lower left, -10 puts the square's far corner exactly
    // on the box's corner, which is enough, while -10.5 leaves a gap of 0.5. From the upper right
    // the square begins at the finger, so 0 still touches and 0.5 does not.
    const struct {
        float dx;  // from the box's left edge (negative) or right edge (positive)
        float dy;  // likewise from its bottom or top edge
        bool fromMin;
        bool reached;
    } cases[] = {
        {-10.0f, -10.0f, true, true}, {-10.5f, -10.0f, true, false}, {-10.0f, -10.5f, true, false},
        {-10.0f, 0.0f, true, true},   {-4.0f, -4.0f, true, true},    {0.0f, 0.0f, false, true},
        {0.5f, 0.0f, false, false},   {0.0f, 0.5f, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy
                                        << (c.fromMin ? " from the lower left" : " from the upper right"));
        GameDriver game = openLevel1();
        auto* h = game.screen<HelloWorld>();
        // The edges are read from the live dot, so the offsets hold whatever its size and scale.
        const engine::Rect box = h->dotB1->getBoundingBox();
        const engine::Vec2 at = c.fromMin ? engine::Vec2{box.getMinX() + c.dx, box.getMinY() + c.dy}
                                          : engine::Vec2{box.getMaxX() + c.dx, box.getMaxY() + c.dy};
        const std::size_t mark = game.mark();
        touchAt(game, TouchPhase::Began, centre(h->dotA1));
        // A single jump to the point under test; moves in between could reach the target earlier
        // and hide a miss.
        touchAt(game, TouchPhase::Moved, at);
        // 13 is the state of a drag from dotA1, so a miss leaves the drag running.
        EXPECT_EQ(h->dragState, c.reached ? 0 : 13);
        EXPECT_EQ(h->lineIndex, c.reached ? 2 : 1);
        EXPECT_EQ(game.count(letterSound(1), mark), c.reached ? 1 : 0);
        EXPECT_EQ(h->dotB1->getOpacity(), c.reached ? 254 : 255);
    }
}

// Both phases must behave alike, down to the log line that says END.
TEST(HelloWorldTest, ATouchEndOrCancelMidDragStopsTheDrawingButKeepsTheLine) {
    for (const TouchPhase end : {TouchPhase::Ended, TouchPhase::Cancelled}) {
        GameDriver game = openLevel1();
        auto* h = game.screen<HelloWorld>();
        touchAt(game, TouchPhase::Began, centre(h->dotD2));
        touchAt(game, TouchPhase::Moved, {700, 250});
        // Taken after the press and the move, so the list below holds only what the end of the
        // touch logs.
        const std::size_t mark = game.mark();
        touchAt(game, end, {700, 250});
        EXPECT_EQ(game.events(mark), Events{"log locationX END:700 locationY END:250"});
        EXPECT_EQ(h->dragState, 0);
        EXPECT_EQ(h->lineSlot[1]->getSegments().size(), 1u);
        // dotC3 is the target of dotD2, so this move would finish the line if the drag were still
        // alive.
        touchAt(game, TouchPhase::Moved, centre(h->dotC3));
        EXPECT_EQ(h->lineIndex, 1) << "a move after the end does not finish the line";
        EXPECT_EQ(h->dotC3->getOpacity(), 255);
    }
}

TEST(HelloWorldTest, EveryTouchEndWritesItsLogLine) {
    GameDriver game = openLevel1();
    auto* h = game.screen<HelloWorld>();
    // Coordinates are written as whole numbers at least two characters wide: 5.4 becomes " 5" and
    // 3.6 becomes " 4", while longer numbers are not padded.
    const struct {
        engine::Vec2 at;
        const char* line;
    } cases[] = {
        {h->dotA1->getPosition(), "log locationX END:277 locationY END:499"},
        {{5.4f, 3.6f}, "log locationX END: 5 locationY END: 4"},
        {h->plateM2->getPosition(), "log locationX END:547 locationY END:304"},
        {{1023.5f, 767.5f}, "log locationX END:1024 locationY END:768"},
    };
    for (const auto& c : cases) {
        game.touch(TouchPhase::Began, c.at.x, c.at.y);
        // The frame runs before the mark, so that what the press logs, such as the click of dotA1,
        // does not get into the compared list.
        game.frames(1);
        const std::size_t mark = game.mark();
        game.touch(TouchPhase::Ended, c.at.x, c.at.y);
        game.frames(1);
        EXPECT_EQ(game.events(mark), Events{c.line});
    }
}

TEST(HelloWorldTest, PageButtonsTurnOncePerPulseAndHideAtTheEnds) {
    GameDriver game = openLevel1();
    auto* h = game.screen<HelloWorld>();
    // Both places are kept from the start, because the test also taps where a button is hidden.
    const engine::Vec2 prevAt = centre(h->prevButton);
    const engine::Vec2 nextAt = centre(h->nextButton);

    // The hidden previous button does nothing.
    std::size_t mark = game.mark();
    game.tap(prevAt.x, prevAt.y);
    EXPECT_EQ(h->pageIndex, 0);
    EXPECT_EQ(game.count("sound click.mp3", mark), 0);

    // A second tap within the 0.4 s pulse is ignored.
    mark = game.mark();
    touchAt(game, TouchPhase::Began, nextAt);
    // The page turns on the press, before the finger is lifted.
    EXPECT_EQ(h->pageIndex, 1);
    EXPECT_EQ(h->dragState, 1);
    EXPECT_TRUE(h->prevButton->isVisible());
    EXPECT_EQ(h->nextButton->getNumberOfRunningActions(), 1u);
    touchAt(game, TouchPhase::Ended, nextAt);
    // The second tap comes 0.2 s into the pulse and is ignored. The further 0.3 s takes the time
    // past 0.4 s, so the third tap turns to page 2: three taps, two clicks.
    game.wait(0.2);
    game.tap(nextAt.x, nextAt.y);
    EXPECT_EQ(h->pageIndex, 1);
    game.wait(0.3);
    // If the pulse ended at another scale, repeated taps would make the button drift in size.
    EXPECT_EQ(h->nextButton->getScaleX(), h->scaleMean) << "the pulse ends at the button's own scale";
    game.tap(nextAt.x, nextAt.y);
    EXPECT_EQ(h->pageIndex, 2);
    EXPECT_EQ(game.count("sound click.mp3", mark), 2);
    game.wait(0.5);

    // Likewise for the previous button.
    mark = game.mark();
    // Page 2 is showing here, so two quick taps that both counted would end on page 0.
    game.tap(prevAt.x, prevAt.y);
    game.wait(0.2);
    game.tap(prevAt.x, prevAt.y);
    EXPECT_EQ(h->pageIndex, 1);
    EXPECT_EQ(game.count("sound click.mp3", mark), 1);
    game.wait(0.5);

    // At page YZ the next button is gone; going back shows it and the row-3 letters again.
    turnTo(game, 8);
    EXPECT_FALSE(h->nextButton->isVisible());
    EXPECT_FALSE(h->letterLabel[3]->isVisible());
    EXPECT_FALSE(h->letterLabel[6]->isVisible());
    mark = game.mark();
    // The place of the hidden button is tapped to show that no page follows YZ.
    game.tap(nextAt.x, nextAt.y);
    game.wait(0.5);
    EXPECT_EQ(h->pageIndex, 8);
    EXPECT_EQ(game.count("sound click.mp3", mark), 0);
    tapOn(game, h->prevButton);
    EXPECT_EQ(h->pageIndex, 7);
    EXPECT_TRUE(h->nextButton->isVisible());
    EXPECT_TRUE(h->letterLabel[3]->isVisible());
    EXPECT_TRUE(h->letterLabel[6]->isVisible());
    // Page 7, row 3 is letter 3 * 7 + 3 = 24, so the label that was hidden must come back with the
    // right text.
    EXPECT_EQ(h->letterLabel[3]->getText(), "X");
    turnTo(game, 0);
    EXPECT_FALSE(h->prevButton->isVisible());
    EXPECT_EQ(game.warnings(), Events{});
}

// The first finger stays down throughout; no Ended is sent for it before the second finger presses
// the button.
TEST(HelloWorldTest, APageTurnByASecondFingerStopsTheLineBeingDrawn) {
    GameDriver game = openLevel1();
    auto* h = game.screen<HelloWorld>();
    touchAt(game, TouchPhase::Began, centre(h->dotA1));
    touchAt(game, TouchPhase::Moved, {340, 480});
    ASSERT_EQ(h->lineSlot[1]->getSegments().size(), 1u);
    touchAt(game, TouchPhase::Began, centre(h->nextButton));
    EXPECT_EQ(h->pageIndex, 1);
    // The button's state replaces that of the drag, which is what makes later moves of the first
    // finger count for nothing.
    EXPECT_EQ(h->dragState, 1);
    EXPECT_EQ(drawnSlots(h), 0);
    // dotB1 is the target of dotA1, so a drag that had survived would finish its line here.
    touchAt(game, TouchPhase::Moved, centre(h->dotB1));
    EXPECT_EQ(drawnSlots(h), 0) << "the first finger draws no more";
    EXPECT_EQ(h->dotB1->getOpacity(), 255);
}

TEST(HelloWorldTest, MoreThanAHundredLinesWrapFromSlotHundredToSlotOne) {
    GameDriver game = openLevel1();
    auto* h = game.screen<HelloWorld>();
    // Forward through all pages, back to page ABC, forward again: 54 + 48 + 12 lines.
    const std::vector<int> route = {0, 1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2};
    // Counts lines apart from lineIndex, so that the expected slot does not come from the value
    // under test.
    int completed = 0;
    for (int page : route) {
        turnTo(game, page);
        for (const Join& j : kJoins) {
            const int slot = h->lineIndex;
            dragAlong(game, h, j);
            ++completed;
            ASSERT_EQ(h->lineIndex, completed % 100 + 1) << "after line " << completed;
            ASSERT_EQ(h->lineSlot[static_cast<std::size_t>(slot)]->getSegments().size(), 1u)
                << "line " << completed << " is drawn in slot " << slot;
        }
        EXPECT_EQ(drawnSlots(h), 6);
    }
    EXPECT_EQ(completed, 114);
    EXPECT_EQ(h->lineIndex, 15);
    EXPECT_EQ(game.warnings(), Events{});
}

TEST(HelloWorldTest, MenuButtonShowsAndHidesTheLevelButtonWhichLeavesWithSoundsStopped) {
    GameDriver game = openLevel1();
    auto* h = game.screen<HelloWorld>();
    const engine::Vec2 levelAt = centre(h->levelButton);

    // The hidden level button does nothing.
    std::size_t mark = game.mark();
    game.tap(levelAt.x, levelAt.y);
    game.wait(0.5);
    EXPECT_EQ(game.screenName(), "HelloWorld");
    EXPECT_EQ(game.count("sound click.mp3", mark), 0);

    mark = game.mark();
    // Showing the level button brings a click and a pulse on the menu button; the pulse is checked
    // before the wait below lets it end.
    game.tap(h->menuButton->getPosition().x, h->menuButton->getPosition().y);
    EXPECT_TRUE(h->levelButton->isVisible());
    EXPECT_EQ(game.count("sound click.mp3", mark), 1);
    EXPECT_EQ(h->menuButton->getNumberOfRunningActions(), 1u);
    game.wait(0.5);
    mark = game.mark();
    tapOn(game, h->menuButton);
    EXPECT_FALSE(h->levelButton->isVisible());
    EXPECT_EQ(game.count("sound click.mp3", mark), 0) << "hiding is silent";
    EXPECT_EQ(h->menuButton->getNumberOfRunningActions(), 0u);
    // A third tap shows the level button again, which the rest of the test needs.
    tapOn(game, h->menuButton);
    ASSERT_TRUE(h->levelButton->isVisible());

    // A letter sound is playing when the level button is tapped.
    dragAlong(game, h, kJoins[1]);
    mark = game.mark();
    // Only the press is sent and one frame run, so leaving must begin before the finger is lifted.
    game.touch(TouchPhase::Began, levelAt.x, levelAt.y);
    game.frames(1);
    const Events ev = game.events(mark);
    // The first two entries are read by index, so the list must be long enough first.
    ASSERT_GE(ev.size(), 2u);
    // Stopping has to come before the click, or it would cut the click off too.
    EXPECT_EQ(ev[0], "stop-sounds");
    EXPECT_EQ(ev[1], "sound click.mp3");
    // Other entries may stand between the click and the change of scene, so only the last one is
    // compared.
    EXPECT_EQ(ev.back(), "scene LevelScreen");
    EXPECT_TRUE(game.engine().director().isInTransition());
    EXPECT_EQ(h->levelButton->getNumberOfRunningActions(), 1u) << "the press pulse runs";
    game.wait(0.3);
    EXPECT_EQ(game.screenName(), "LevelScreen");
}

TEST(HelloWorldTest, BackKeyLeavesAtOnceWithoutStoppingSoundsAndOtherKeysDoNothing) {
    GameDriver game = openLevel1();
    auto* h = game.screen<HelloWorld>();
    // Plays a letter sound first, so that leaving has a sound it might have stopped.
    dragAlong(game, h, kJoins[0]);
    std::size_t mark = game.mark();
    game.key(40);
    game.key(9);
    game.frames(2);
    EXPECT_EQ(game.events(mark), Events{});
    EXPECT_EQ(game.screenName(), "HelloWorld");

    mark = game.mark();
    game.back();
    game.frames(1);
    // The whole list is compared, so a "stop-sounds" entry or a click would fail here. That, and
    // the missing transition below, set the back key apart from the level button.
    EXPECT_EQ(game.events(mark), (Events{"host showInterstitial", "sound Select_a_level.mp3", "scene LevelScreen"}));
    EXPECT_FALSE(game.engine().director().isInTransition());
    EXPECT_EQ(game.screenName(), "LevelScreen");
}

TEST(HelloWorldTest, ANewVisitStartsAfresh) {
    GameDriver game = openLevel1();
    auto* h = game.screen<HelloWorld>();
    dragAlong(game, h, kJoins[0]);
    // Leaves a changed page and a changed lineIndex behind, so a value carried over into the next
    // visit would show.
    turnTo(game, 3);
    game.back();
    game.wait(0.5);
    auto* l = game.screen<LevelScreen>();
    ASSERT_NE(l, nullptr);
    game.tap(166, 510);
    game.wait(0.5);
    // The pointer is fetched again because the old one belongs to the visit that has ended.
    h = game.screen<HelloWorld>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->pageIndex, 0);
    EXPECT_EQ(h->lineIndex, 1);
    EXPECT_EQ(h->letterLabel[1]->getText(), "A");
    EXPECT_FALSE(h->prevButton->isVisible());
}

TEST(HelloWorldTest, StateShowsThePageTheDragTheSlotAndEveryDot) {
    GameDriver game = openLevel1();
    auto* h = game.screen<HelloWorld>();
    // This join uses dotD2 and dotC3 and moves lineIndex to 2. The press on dotA1 then leaves a
    // drag open, so the dump shows 13 while dotA1, not yet joined, is still at 255.
    dragAlong(game, h, kJoins[4]);
    touchAt(game, TouchPhase::Began, centre(h->dotA1));
    std::ostringstream out;
    game.session().runner().state(out);
    const std::string s = out.str();
    // The line break at the end of each text keeps "lineIndex=2" from matching a longer number
    // such as 20. Where a line stands in the dump is not checked.
    for (const char* line : {"screen=HelloWorld\n", "pageIndex=0\n", "dragState=13\n", "lineIndex=2\n",
                             "deviceOffsetY=0\n", "dotA1.opacity=255\n", "dotD2.opacity=254\n", "dotC3.opacity=254\n",
                             "dotB3.opacity=255\n", "dotD3.opacity=255\n"}) {
        EXPECT_NE(s.find(line), std::string::npos) << line << " missing from\n" << s;
    }
}

}  // namespace
