// Level 1 without dragging: by keyboard (Enter on the two dots of a line) and
// with tap-to-join (a tap on each dot).

#include <gtest/gtest.h>

#include "engine/core/KeyCode.h"
#include "tests/level1/LevelOneGame.h"

namespace {

using engine::TouchPhase;
using levelone::centre;
using levelone::kJoins;
using levelone::SpriteField;
using levelone::touchAt;

constexpr int kTab = static_cast<int>(engine::KeyCode::Tab);
constexpr int kEnter = static_cast<int>(engine::KeyCode::Enter);
constexpr int kSpace = static_cast<int>(engine::KeyCode::Space);

// Presses Tab, a frame each, until the ring is on `node`; the presses made.
int focusOn(GameDriver& game, const engine::Node* node) {
    auto* h = game.screen<HelloWorld>();
    int presses = 0;
    while (h->keyboardFocus().getFocused() != node && presses < 60) {
        game.key(kTab);
        game.frames(1);
        ++presses;
    }
    EXPECT_EQ(h->keyboardFocus().getFocused(), node) << "Tab never reached " << node->getName();
    return presses;
}

// One line or button press of the page, done once by keyboard and then the
// same way by touch, with the same frames in between.
struct Step {
    SpriteField first;
    SpriteField second;  // null: a tap on `first`
};

struct Plan {
    int toFirst = 0;
    int toSecond = 0;
};

std::vector<Plan> playByKeyboard(GameDriver& game, const std::vector<Step>& steps, int key) {
    std::vector<Plan> plans;
    for (const Step& s : steps) {
        auto* h = game.screen<HelloWorld>();
        Plan p;
        p.toFirst = focusOn(game, h->*s.first);
        game.key(key);
        game.frames(1);
        if (s.second != nullptr) {
            p.toSecond = focusOn(game, h->*s.second);
            game.key(key);
            game.frames(1);
        }
        game.frames(1);
        game.wait(0.5);
        plans.push_back(p);
    }
    return plans;
}

void playByTouch(GameDriver& game, const std::vector<Step>& steps, const std::vector<Plan>& plans) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        auto* h = game.screen<HelloWorld>();
        const Step& s = steps[i];
        game.frames(plans[i].toFirst);
        const engine::Vec2 a = centre(h->*s.first);
        touchAt(game, TouchPhase::Began, a);
        if (s.second == nullptr) {
            touchAt(game, TouchPhase::Ended, a);
        } else {
            game.frames(plans[i].toSecond);
            const engine::Vec2 b = centre(h->*s.second);
            touchAt(game, TouchPhase::Moved, b);
            touchAt(game, TouchPhase::Ended, b);
        }
        game.wait(0.5);
    }
}

TEST(LevelOneKeyboardTest, APageByKeyboardGivesTheTraceOfTheSamePageByTouch) {
    // The six lines of page ABC, a wrong line, the page turn, and one line on page DEF.
    std::vector<Step> steps;
    steps.reserve(kJoins.size() + 3);
    for (const auto& j : kJoins) {
        steps.push_back({j.start, j.target});
    }
    steps.push_back({&HelloWorld::dotA1, &HelloWorld::dotC2});
    steps.push_back({&HelloWorld::nextButton, nullptr});
    steps.push_back({&HelloWorld::dotD2, &HelloWorld::dotC3});

    for (int key : {kEnter, kSpace}) {
        std::vector<std::string> keyLines;
        std::vector<Plan> plans;
        {
            GameDriver byKey = levelone::openLevel1();
            const std::size_t from = byKey.mark();
            plans = playByKeyboard(byKey, steps, key);
            keyLines.assign(byKey.lines().begin() + static_cast<std::ptrdiff_t>(from), byKey.lines().end());
            auto* h = byKey.screen<HelloWorld>();
            EXPECT_EQ(h->pageIndex, 1);
            EXPECT_EQ(h->dotD2->getOpacity(), 254);
            EXPECT_EQ(h->dotC3->getOpacity(), 254);
            EXPECT_EQ(h->lineIndex, 8);
        }
        GameDriver byTouch = levelone::openLevel1();
        const std::size_t from = byTouch.mark();
        playByTouch(byTouch, steps, plans);
        const std::vector<std::string> touchLines(byTouch.lines().begin() + static_cast<std::ptrdiff_t>(from),
                                                  byTouch.lines().end());
        EXPECT_EQ(keyLines, touchLines) << "key " << key;
        // Not two idle runs: every line was made and its sound played.
        EXPECT_EQ(byTouch.count("sound level1_1.mp3", from), 2);
        EXPECT_EQ(byTouch.count("sound level1_2.mp3", from), 2);
        EXPECT_EQ(byTouch.count("sound level1_3.mp3", from), 2);
        EXPECT_EQ(byTouch.count("sound level1_5.mp3", from), 1);
    }
}

TEST(LevelOneKeyboardTest, TheDotsAreVisitedInReadingOrder) {
    GameDriver game = levelone::openLevel1();
    auto* h = game.screen<HelloWorld>();
    std::vector<std::string> names;
    for (const engine::Node* n : h->keyboardFocus().reachable()) {
        names.push_back(n->getName());
    }
    // The level and previous buttons are hidden on page ABC.
    const std::vector<std::string> want{"menuButton", "nextButton", "dotA1", "dotB1", "dotC1", "dotD1", "dotA2",
                                        "dotB2",      "dotC2",      "dotD2", "dotA3", "dotB3", "dotC3", "dotD3"};
    EXPECT_EQ(names, want);
}

TEST(LevelOneKeyboardTest, TheRingLeavesAButtonThatHides) {
    GameDriver game = levelone::openLevel1();
    auto* h = game.screen<HelloWorld>();
    focusOn(game, h->nextButton);
    for (int page = 1; page <= 8; ++page) {
        game.key(kEnter);
        game.frames(2);
        game.wait(0.5);
        ASSERT_EQ(h->pageIndex, page);
    }
    EXPECT_FALSE(h->nextButton->isVisible());
    const engine::Node* focused = h->keyboardFocus().getFocused();
    ASSERT_NE(focused, nullptr);
    EXPECT_NE(focused, h->nextButton);
    const auto reachable = h->keyboardFocus().reachable();
    EXPECT_NE(std::find(reachable.begin(), reachable.end(), focused), reachable.end());
    // Enter now taps what the ring is on, not the hidden button.
    game.key(kEnter);
    game.frames(2);
    EXPECT_EQ(h->pageIndex, 8);
}

// The halo on the dot a tap-to-join line waits on: the board's child of that
// name, or null while there is none.
const engine::Node* tapMarkOf(const HelloWorld* h) {
    for (const auto& child : h->getChildren()) {
        if (child->getName() == "tapMark") {
            return child.get();
        }
    }
    return nullptr;
}

bool shows(const engine::Node* n) {
    return n != nullptr && n->isVisible();
}

TEST(LevelOneTapJoinTest, TapsJoinDotsOnlyWithTheOptionOn) {
    struct Case {
        const char* name;
        bool tapToJoin;
        SpriteField second;    // the dot of the second tap, or null for empty board
        int dragAfterFirst;    // dragState after the first tap
        bool completes;        // the line is made and its sound plays
        int drawnAfterSecond;  // line slots holding a drawing at the end
    };
    const Case cases[] = {
        {"off: a tap starts nothing that lasts", false, &HelloWorld::dotB1, 0, false, 0},
        {"on: tap on the letter dot, tap on its picture dot", true, &HelloWorld::dotB1, 13, true, 1},
        {"on: a second tap on a wrong dot is judged as a drag ending there", true, &HelloWorld::dotB2, 13, false, 1},
        {"on: a tap elsewhere drops the line", true, nullptr, 13, false, 0},
    };
    for (const Case& c : cases) {
        Settings settings;
        settings.set(Setting::TapToJoin, c.tapToJoin);
        GameDriver game = levelone::openLevel1({.settings = settings});
        auto* h = game.screen<HelloWorld>();
        const std::size_t from = game.mark();
        levelone::tapOn(game, h->dotA1);
        EXPECT_EQ(h->dragState, c.dragAfterFirst) << c.name;
        EXPECT_EQ(levelone::drawnSlots(h), 0) << c.name << ": the waiting line follows nothing";
        // The dot that was taken is marked while its line waits, and only then.
        const engine::Node* mark = tapMarkOf(h);
        EXPECT_EQ(shows(mark), c.tapToJoin) << c.name;
        if (c.tapToJoin && mark != nullptr) {
            EXPECT_EQ(centre(mark), centre(h->dotA1)) << c.name;
            EXPECT_GT(mark->getBoundingBox().size.width, h->dotA1->getBoundingBox().size.width) << c.name;
        } else {
            EXPECT_EQ(mark, nullptr) << c.name << ": the board has no extra node without tap-to-join";
        }
        if (c.second != nullptr) {
            levelone::tapOn(game, h->*c.second);
        } else {
            game.tap(20, 20);
            game.wait(0.5);
        }
        EXPECT_EQ(h->dragState, 0) << c.name;
        EXPECT_FALSE(shows(tapMarkOf(h))) << c.name << ": the mark goes with the line";
        EXPECT_EQ(game.count("sound level1_1.mp3", from), c.completes ? 1 : 0) << c.name;
        EXPECT_EQ(h->dotA1->getOpacity(), c.completes ? 254 : 255) << c.name;
        EXPECT_EQ(levelone::drawnSlots(h), c.drawnAfterSecond) << c.name;
        if (c.second == nullptr) {
            // Dropped: the picture dot's tap alone makes nothing.
            levelone::tapOn(game, h->dotB1);
            EXPECT_EQ(game.count("sound level1_1.mp3", from), 0) << c.name;
        }
    }
}

TEST(LevelOneTapJoinTest, DragsWorkAsBeforeWithTheOptionOn) {
    Settings settings;
    settings.set(Setting::TapToJoin, true);
    for (bool on : {false, true}) {
        settings.set(Setting::TapToJoin, on);
        GameDriver game = levelone::openLevel1({.settings = settings});
        auto* h = game.screen<HelloWorld>();
        const std::size_t from = game.mark();
        for (const auto& j : kJoins) {
            levelone::dragAlong(game, h, j);
        }
        // A drag that stops short ends its line, with the option on as off.
        touchAt(game, TouchPhase::Began, centre(h->dotA1));
        touchAt(game, TouchPhase::Moved, {600, 700});
        touchAt(game, TouchPhase::Ended, {600, 700});
        EXPECT_EQ(h->dragState, 0) << on;
        EXPECT_EQ(game.count("sound level1_2.mp3", from), 2) << on;
        EXPECT_EQ(h->lineIndex, 7) << on;
    }
}

}  // namespace
