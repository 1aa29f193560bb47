// What level 1 tells the learning record: each line judged at a dot, and the
// page the practice setting opens on.

#include <gtest/gtest.h>

#include "app/LearningRecord.h"
#include "tests/level1/LevelOneGame.h"
#include "tests/support/FakeRecorder.h"
#include "tests/support/TempDir.h"

namespace {

using levelone::centre;
using levelone::SpriteField;
using levelone::touchAt;

// Drags from a dot to a point: down on the dot, a move halfway, a move to the point, up there.
void dragTo(GameDriver& game, HelloWorld* h, SpriteField from, engine::Vec2 to) {
    const engine::Vec2 start = centre(h->*from);
    touchAt(game, engine::TouchPhase::Began, start);
    touchAt(game, engine::TouchPhase::Moved, {(start.x + to.x) / 2, (start.y + to.y) / 2});
    touchAt(game, engine::TouchPhase::Moved, to);
    touchAt(game, engine::TouchPhase::Ended, to);
}

// An answer as a line: asked, given, right, first try.
std::string lineOf(const record::Answer& a) {
    return std::string(1, static_cast<char>('a' + a.asked - 1)) + ">" +
           std::string(1, static_cast<char>('a' + a.given - 1)) + (a.right ? " right" : " wrong") +
           (a.firstTry ? " first" : " again");
}

std::vector<std::string> linesOf(const FakeRecorder& rec) {
    std::vector<std::string> lines;
    for (const record::Answer& a : rec.answers) {
        EXPECT_EQ(a.level, 1);
        lines.push_back(lineOf(a));
    }
    return lines;
}

// Page ABC shows a, b, c in rows 1 to 3; their pictures stand in rows 1, 3, 2,
// so dots B1/C1 are beside a's picture, B3/C3 beside b's and B2/C2 beside c's.
TEST(Level1RecordTest, EachLineEndingOnADotIsAnAnswerForItsLetter) {
    FakeRecorder rec;
    GameDriver game = levelone::openLevel1({.record = {.recorder = &rec}});
    HelloWorld* h = game.screen<HelloWorld>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(rec.calls, std::vector<std::string>{"started 1"});

    dragTo(game, h, &HelloWorld::dotA1, centre(h->dotB1));  // A to a's picture
    dragTo(game, h, &HelloWorld::dotA2, centre(h->dotB1));  // B to a's picture, already joined
    dragTo(game, h, &HelloWorld::dotA2, centre(h->dotB3));  // B again, to its own picture
    dragTo(game, h, &HelloWorld::dotA3, centre(h->dotA1));  // C to the letter dot of A
    dragTo(game, h, &HelloWorld::dotD3, {512, 20});         // c to no dot: not judged
    dragTo(game, h, &HelloWorld::dotD3, centre(h->dotD3));  // c back onto its own dot: not judged
    dragTo(game, h, &HelloWorld::dotD3, centre(h->dotC2));  // c to its picture
    EXPECT_EQ(linesOf(rec), (std::vector<std::string>{"a>a right first", "b>a wrong first", "b>b right again",
                                                      "c>a wrong first", "c>c right first"}));

    // A page turn shows new questions: first tries again, timed from the page.
    levelone::turnTo(game, 1);
    const double shown = game.now();
    game.wait(2.0);
    const double drawnAt = game.now();
    dragTo(game, h, &HelloWorld::dotA1, centre(h->dotB1));
    ASSERT_EQ(rec.answers.size(), 6u);
    EXPECT_EQ(lineOf(rec.answers.back()), "d>d right first");
    // The page was shown at its button's tap; the line reached its target two frames into the drag.
    EXPECT_GT(rec.answers.back().seconds, drawnAt - shown);
    EXPECT_LT(rec.answers.back().seconds, drawnAt - shown + 1.0);
}

TEST(Level1RecordTest, TapToJoinJudgesTheSecondTapsDot) {
    FakeRecorder rec;
    Settings settings;
    settings.set(Setting::TapToJoin, true);
    GameDriver game = levelone::openLevel1({.settings = settings, .record = {.recorder = &rec}});
    HelloWorld* h = game.screen<HelloWorld>();
    const auto tapDot = [&](const engine::Sprite* dot) {
        const engine::Vec2 p = centre(dot);
        game.tap(p.x, p.y);
    };
    tapDot(h->dotA3);
    tapDot(h->dotC1);  // C to a's picture
    tapDot(h->dotA3);
    tapDot(h->dotA3);  // the same dot again: not judged
    tapDot(h->dotA3);
    game.tap(512, 20);  // off every dot: the line is dropped, not judged
    tapDot(h->dotA3);
    tapDot(h->dotB2);  // C to its picture
    EXPECT_EQ(linesOf(rec), (std::vector<std::string>{"c>a wrong first", "c>c right again"}));
}

TEST(Level1RecordTest, PracticeOpensOnTheFirstPageWithALetterNotKnown) {
    testsupport::TempDir dir;
    const record::ItemLetters items = gameItemLetters();
    {
        record::FolderRecorder writer({.folder = dir.path(), .items = items, .clock = testsupport::fixedClock()});
        // a to f known in level 1; g only met once.
        for (int letter = 1; letter <= 7; ++letter) {
            for (int i = 0; i < (letter <= 6 ? 3 : 1); ++i) {
                writer.answer({.level = 1, .asked = letter, .given = letter, .right = true});
            }
        }
    }
    const struct {
        const char* name;
        bool practice;
        int page;
    } cases[] = {{"practice on", true, 2}, {"practice off", false, 0}};
    for (const auto& c : cases) {
        Settings settings;
        settings.set(Setting::Practice, c.practice);
        GameDriver game =
            levelone::openLevel1({.settings = settings, .record = {.folder = dir.path(), .items = items}});
        HelloWorld* h = game.screen<HelloWorld>();
        ASSERT_NE(h, nullptr) << c.name;
        EXPECT_EQ(h->pageIndex, c.page) << c.name;
        EXPECT_EQ(h->letterLabel[1]->getText(), c.practice ? "G" : "A") << c.name;
        EXPECT_EQ(h->prevButton->isVisible(), c.practice) << c.name;
        EXPECT_TRUE(h->nextButton->isVisible()) << c.name;
        // The board works from there: a line on the page shown is judged for its letter.
        const engine::Vec2 to = centre(h->dotB1);
        const engine::Vec2 from = centre(h->dotA1);
        touchAt(game, engine::TouchPhase::Began, from);
        touchAt(game, engine::TouchPhase::Moved, to);
        touchAt(game, engine::TouchPhase::Ended, to);
        EXPECT_EQ(h->dotB1->getOpacity(), 254) << c.name << ": the line was completed";
    }
}

}  // namespace
