// What only level 2 has: the speaker icons, and its summary shrinking items.

#include <gtest/gtest.h>

#include "framework/DeviceClass.h"
#include "quiz/SecodLevel.h"
#include "quiz/TPalyerLevel.h"
#include "tests/quiz/QuizDriving.h"

namespace {

using Events = std::vector<std::string>;

// The text lives in one static string, so the returned pointer holds only until the next call;
// copy or compare it before asking for another letter. Letters count from 1: 3 gives 'a' + 3 - 1 =
// 'c', so "sound c_1.mp3".
const char* letterSound(int letter) {
    static std::string s;
    s = std::string("sound ") + static_cast<char>('a' + letter - 1) + "_1.mp3";
    return s.c_str();
}

// The level is opened before the driver is returned, so a test must take its screen pointer from
// the driver it receives.
GameDriver levelTwo(const DriverOptions& options = {}) {
    GameDriver game(options);
    openLevel(game, 2);
    return game;
}

TEST(SecodLevelTest, ASpeakerSaysItsSlotsWordOnReleaseAndOncePerSecond) {
    GameDriver game = levelTwo();
    auto* l = game.screen<SecodLevel>();
    ASSERT_NE(l, nullptr);
    game.wait(1.0);
    for (std::size_t slot = 1; slot <= 4; ++slot) {
        const engine::Vec2 at = l->speakerIcon[slot]->getPosition();
        std::size_t mark = game.mark();
        game.touch(engine::TouchPhase::Began, at.x, at.y);
        game.frames(1);
        // The whole trace is compared here, not just its sounds, so a touch down may leave no line
        // of any kind.
        EXPECT_EQ(game.events(mark), Events{}) << "nothing on touch down";
        game.touch(engine::TouchPhase::Ended, at.x, at.y);
        game.frames(1);
        const Events ev = game.events(mark);
        ASSERT_EQ(ev.size(), 2u);
        EXPECT_EQ(ev[0], letterSound(l->optionId[slot]));
        EXPECT_EQ(l->soundLetter, l->optionId[slot]);
        mark = game.mark();
        // The mark stays put over both taps: the first must add nothing, and the second, a full
        // second after the release, brings the count to exactly 1. A silent tap that restarted the
        // second would leave it at 0.
        game.wait(0.5);
        game.tap(at.x, at.y);  // still busy
        EXPECT_EQ(game.count(letterSound(l->optionId[slot]), mark), 0);
        game.wait(0.5);
        game.tap(at.x, at.y);  // a second on: plays again
        EXPECT_EQ(game.count(letterSound(l->optionId[slot]), mark), 1);
        game.wait(1.0);
    }
    EXPECT_EQ(l->questionNo, 1) << "speakers leave the round alone";
    EXPECT_TRUE(game.engine().events().isEnabled());
}

TEST(SecodLevelTest, TwoSpeakersTappedWithinASecondBothPlay) {
    GameDriver game = levelTwo();
    auto* l = game.screen<SecodLevel>();
    game.wait(1.0);
    const std::size_t mark = game.mark();
    // No wait separates the two taps, so each speaker must keep its own busy second; a shared one
    // would swallow the sound of slot 3.
    for (std::size_t slot : {1u, 3u}) {
        const engine::Vec2 at = l->speakerIcon[slot]->getPosition();
        game.tap(at.x, at.y);
    }
    Events sounds;
    for (const std::string& e : game.events(mark)) {
        if (e.rfind("sound ", 0) == 0) {
            sounds.push_back(e);
        }
    }
    EXPECT_EQ(sounds, (Events{letterSound(l->optionId[1]), letterSound(l->optionId[3])}));
}

TEST(SecodLevelTest, AnimalSoundPlaysOnlyForALetter) {
    GameDriver game = levelTwo();
    auto* l = game.screen<SecodLevel>();
    const struct {
        int letter;
        const char* sound;
    } cases[] = {{1, "sound a_1.mp3"}, {26, "sound z_1.mp3"}, {0, nullptr}, {27, nullptr}, {-3, nullptr}};
    // The letters at both ends, 1 and 26, and the values just outside, 0 and 27, fix the accepted
    // range. The calls follow each other without a wait, so the once-per-second limit is not part
    // of Animal_sound itself.
    for (const auto& c : cases) {
        const std::size_t mark = game.mark();
        l->soundLetter = c.letter;
        l->Animal_sound();
        EXPECT_EQ(game.events(mark), c.sound ? Events{c.sound} : Events{}) << c.letter;
    }
}

TEST(SecodLevelTest, SpeakerIconsOverlapNoOptionPicture) {
    for (engine::Size surface : {engine::Size{1024, 768}, engine::Size{1136, 640}}) {
        GameDriver game = levelTwo({.surface = surface});
        auto* l = game.screen<SecodLevel>();
        // The pictures are set to both scales by hand, so the gap to every speaker is checked at
        // each size: 4 x 4 pairs, twice per surface.
        for (float scale : {1.0f, l->scaleMean}) {
            for (std::size_t i = 1; i <= 4; ++i) {
                l->optionPicture[i]->setScale(scale);
            }
            for (std::size_t s = 1; s <= 4; ++s) {
                for (std::size_t o = 1; o <= 4; ++o) {
                    EXPECT_FALSE(
                        l->speakerIcon[s]->getBoundingBox().intersectsRect(l->optionPicture[o]->getBoundingBox()))
                        << "speaker " << s << ", option " << o << " at " << surface.width;
                }
            }
        }
    }
}

TEST(SecodLevelTest, SummaryShrinksTheQuizItemsSpeakersIncluded) {
    GameDriver game = levelTwo();
    auto* l = game.screen<SecodLevel>();
    for (int round = 1; round <= 26; ++round) {
        tapOption(game, l->answerSlot);
        game.wait(1.6);
    }
    game.tap(20, 20);
    ASSERT_TRUE(l->summaryShown);
    for (std::size_t i = 1; i <= 4; ++i) {
        for (engine::Node* n :
             {static_cast<engine::Node*>(l->optionPlate[i]), static_cast<engine::Node*>(l->speakerIcon[i]),
              static_cast<engine::Node*>(l->optionPicture[i])}) {
            // Level 2 puts its items away by scaling them to zero and leaves them visible, unlike
            // level 3, whose speaker turns invisible.
            EXPECT_EQ(n->getScaleX(), 0.0f) << n->getName();
            EXPECT_TRUE(n->isVisible()) << n->getName();
        }
    }
    EXPECT_EQ(l->questionLabel->getScaleX(), 0.0f);
    EXPECT_EQ(l->wrongLabel->getScaleX(), 0.0f);
    EXPECT_EQ(l->rightLabel->getPosition(), (engine::Vec2{458, 442}));
    // A speaker shrunk to its centre still hears a touch exactly there.
    const engine::Vec2 c = l->speakerIcon[1]->getPosition();
    const std::size_t mark = game.mark();
    game.tap(c.x, c.y);
    EXPECT_EQ(game.count(letterSound(l->optionId[1]), mark), 1);
}

TEST(TPalyerLevelTest, PhoneClassesMoveTheLabelsByTheirShareOfTheOffset) {
    const struct {
        engine::Size surface;
        float questionShift;
        float wrongShift;
    } cases[] = {{{1024, 768}, 0, 0}, {{568, 320}, 12, -4.5f}};
    // The first row has no shift and gives the base positions. On 568 x 320 the labels move
    // sideways only, to 432 + 12 = 444 and 615 - 4.5 = 610.5.
    for (const auto& c : cases) {
        GameDriver game(DriverOptions{.surface = c.surface});
        openLevel(game, 3);
        auto* l = game.screen<TPalyerLevel>();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->questionLabel->getPosition(), (engine::Vec2{432 + c.questionShift, 496}));
        EXPECT_EQ(l->wrongLabel->getPosition(), (engine::Vec2{615 + c.wrongShift, 501}));
    }
}

}  // namespace
