// The progress page: reached from the parents' corner, its layout on every
// surface, the letters' colours for each skill, and clearing behind a hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/LearningRecord.h"
#include "menus/MainScreen.h"
#include "menus/ParentsCorner.h"
#include "menus/ProgressPage.h"
#include "record/RecordFolder.h"
#include "tests/support/GameDriver.h"
#include "tests/support/TempDir.h"

namespace {

using engine::TouchPhase;

engine::Vec2 centreOf(const engine::Node* n) {
    const engine::Rect b = n->getBoundingBox();
    return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
}

// Checking two opposite corners is enough, since both rectangles are upright.
bool inside(const engine::Rect& outer, const engine::Rect& inner) {
    return outer.containsPoint(inner.origin) && outer.containsPoint({inner.getMaxX(), inner.getMaxY()});
}

// Through the corner's gate and its progress button.
ProgressPage* openPage(GameDriver& game) {
    const engine::Vec2 at = centreOf(game.screen<MainScreen>()->wordmark);
    game.touch(TouchPhase::Began, at.x, at.y);
    // Half a second more than the gate's three seconds, so the corner is open when the finger
    // lifts.
    game.wait(3.5);
    game.touch(TouchPhase::Ended, at.x, at.y);
    game.wait(1.0);
    auto* corner = game.screen<ParentsCorner>();
    // Hands the failure back as null, so that the calling test reports it through its own ASSERT
    // instead of crashing here.
    if (corner == nullptr) {
        return nullptr;
    }
    const engine::Vec2 button = centreOf(corner->progressButton);
    game.tap(button.x, button.y);
    game.wait(1.0);
    return game.screen<ProgressPage>();
}

// A record of one day: a known in levels 2 and 3, b practising there, c
// practising in level 1, and a summary of level 2 with 20 of 26.
void writeRecord(const std::string& folder) {
    // The fixed clock puts every answer on the same day and at no measurable distance in time,
    // which is what the page later words as one day and less than a minute. The recorder is local,
    // so it is closed before a game opens the folder.
    record::FolderRecorder writer(
        {.folder = folder, .items = gameItemLetters(), .clock = testsupport::fixedClock("2026-01-05")});
    writer.levelStarted(2);
    // Letters are numbered from 1, so asked 1 is a. Three right answers are enough here for the
    // page to show it as known.
    for (int i = 0; i < 3; ++i) {
        writer.answer({.level = 2, .asked = 1, .given = 1, .right = true});
    }
    // b is asked and e is given: one wrong answer makes b a letter in practice, not one unseen.
    writer.answer({.level = 2, .asked = 2, .given = 5, .right = false});
    writer.answer({.level = 1, .asked = 3, .given = 3, .right = true});
    writer.summaryReached(2, 20, 26);
}

TEST(ProgressPageTest, FitsEverySurfaceWithNothingOverlapping) {
    for (const engine::Size surface : {engine::Size{1024, 768}, engine::Size{1136, 640}, engine::Size{480, 320}}) {
        // Declared before the game, so the folder outlives the game that uses it.
        testsupport::TempDir dir;
        // A long folder name, as a parent's may be.
        const std::string folder = dir.path() + "/a-rather-long-folder-name-for-the-learning-record/tindlebrook";
        writeRecord(folder);
        GameDriver game({.surface = surface, .record = {.folder = folder, .items = gameItemLetters()}});
        ProgressPage* p = openPage(game);
        ASSERT_NE(p, nullptr) << surface.width;
        // A headless run without a renderer has no window to take the picture from.
        const engine::Vec2 save = centreOf(p->pictureButton);
        game.tap(save.x, save.y);
        // Without a picture saver the tap fails with a message on the page. It also leaves the one
        // warning expected at the end of this round.
        ASSERT_NE(p->statusLabel->getText().find("no window"), std::string::npos) << p->statusLabel->getText();
        // With one, the page says where the picture went.
        std::string savedTo;
        // The saver returns an error text or nothing, so nullopt means the picture was saved. It
        // only notes the path and writes no file.
        game.context().setPictureSaver([&savedTo](const std::string& file) -> std::optional<std::string> {
            savedTo = file;
            return std::nullopt;
        });
        game.tap(save.x, save.y);
        // The file goes straight into the record's folder. Finding the prefix at position 0 checks
        // this without fixing the rest of the name.
        ASSERT_EQ(savedTo.rfind(folder + "/progress-", 0), 0u) << savedTo;
        EXPECT_EQ(p->statusLabel->getText(), "Saved as " + savedTo);

        // The layout is measured only now, with the long path in the status line, which is when
        // that line needs the most room.
        const engine::Rect screen{{0, 0}, game.engine().director().getVisibleSize()};
        std::vector<const engine::Node*> items{p->titleLabel,  p->letterPanel, p->practiseLabel,
                                               p->playedLabel, p->scoresLabel, p->statusLabel,
                                               p->backButton,  p->clearButton, p->pictureButton};
        for (std::size_t i = 0; i < p->skillButton.size(); ++i) {
            items.push_back(p->skillButton[i]);
            // Button texts lie on their buttons by design, so they are checked for staying inside
            // and kept out of the list whose members must not overlap.
            EXPECT_TRUE(inside(p->skillButton[i]->getBoundingBox(), p->skillLabel[i]->getBoundingBox()))
                << surface.width << ": skill " << i << "'s text on its button";
        }
        for (const engine::Label* legend : p->legendLabel) {
            items.push_back(legend);
        }
        EXPECT_TRUE(inside(p->clearButton->getBoundingBox(), p->clearLabel->getBoundingBox())) << surface.width;
        EXPECT_TRUE(inside(p->pictureButton->getBoundingBox(), p->pictureLabel->getBoundingBox())) << surface.width;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const engine::Rect a = items[i]->getBoundingBox();
            // An empty box would pass the overlap checks without proving anything, so each item
            // must have a width.
            EXPECT_GT(a.size.width, 0) << surface.width << ": " << items[i]->getName() << " shows something";
            EXPECT_TRUE(inside(screen, a)) << surface.width << ": " << items[i]->getName() << " on the screen";
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                EXPECT_FALSE(a.intersectsRect(items[j]->getBoundingBox()))
                    << surface.width << ": " << items[i]->getName() << " and " << items[j]->getName();
            }
        }
        // The letters lie on the panel, which is already in the list above. They are therefore
        // compared with the panel and with each other only.
        for (std::size_t i = 0; i < p->letterLabel.size(); ++i) {
            const engine::Rect a = p->letterLabel[i]->getBoundingBox();
            EXPECT_TRUE(inside(p->letterPanel->getBoundingBox(), a)) << surface.width << ": letter " << i;
            for (std::size_t j = i + 1; j < p->letterLabel.size(); ++j) {
                EXPECT_FALSE(a.intersectsRect(p->letterLabel[j]->getBoundingBox()))
                    << surface.width << ": letters " << i << " and " << j;
            }
        }
        const std::string notSaved =
            "the progress page was not saved as a picture: there is no window to take the picture from";
        // Just the first tap's warning is allowed: the second tap, with a saver in place, must not
        // add another.
        EXPECT_EQ(game.warnings(), std::vector<std::string>{notSaved}) << surface.width;
    }
}

TEST(ProgressPageTest, TheLettersTakeTheColoursOfTheChosenSkill) {
    testsupport::TempDir dir;
    writeRecord(dir.path());
    GameDriver game({.record = {.folder = dir.path(), .items = gameItemLetters()}});
    ProgressPage* p = openPage(game);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->playedLabel->getText(), "Played on 1 day, less than a minute");
    EXPECT_EQ(p->scoresLabel->getText(), "Last scores:  level 2 20/26,  level 3 -,  level 4 -,  level 5 -");
    // The colours are read from the legend, so the test follows a change of palette and also
    // proves that letters and legend agree.
    const engine::Color3B grey = p->legendLabel[0]->getColor();
    const engine::Color3B orange = p->legendLabel[1]->getColor();
    const engine::Color3B green = p->legendLabel[2]->getColor();
    // If two of them were equal, the comparisons below could not tell one state of a letter from
    // another.
    ASSERT_FALSE(grey == orange || orange == green || grey == green);
    // Index 1 covers levels 2 and 3: a is known and left out of the advice, b is in practice and
    // leads it, and unseen letters follow in order. Index 0 covers level 1, where only c was
    // asked, so c comes before a, b, d and e. Index 2 has no answers, so the list is simply the
    // first five letters.
    const struct {
        std::size_t skill;
        engine::Color3B a, b, c;
        const char* practise;
    } cases[] = {
        {1, green, orange, grey, "Practise next: b, c, d, e, f"},
        {0, grey, grey, orange, "Practise next: c, a, b, d, e"},
        {2, grey, grey, grey, "Practise next: a, b, c, d, e"},
    };
    for (const auto& c : cases) {
        const engine::Vec2 button = centreOf(p->skillButton[c.skill]);
        game.tap(button.x, button.y);
        EXPECT_EQ(p->chosenSkill(), c.skill);
        EXPECT_TRUE(p->letterLabel[0]->getColor() == c.a) << c.skill;
        EXPECT_TRUE(p->letterLabel[1]->getColor() == c.b) << c.skill;
        EXPECT_TRUE(p->letterLabel[2]->getColor() == c.c) << c.skill;
        // The last letter was not asked in any level, so it must stay grey whichever skill is
        // chosen.
        EXPECT_TRUE(p->letterLabel[25]->getColor() == grey) << c.skill;
        EXPECT_EQ(p->practiseLabel->getText(), c.practise);
    }
    const engine::Vec2 back = centreOf(p->backButton);
    game.tap(back.x, back.y);
    game.wait(1.0);
    // Back leads one step up to the corner, not out to the main menu.
    EXPECT_EQ(game.screenName(), "ParentsCorner");
}

TEST(ProgressPageTest, OnlyAPressHeldThreeSecondsClearsTheRecord) {
    const struct {
        const char* name;
        double hold;
        bool slideOff;
        bool clears;
    } cases[] = {
        {"held 3 s", 3.1, false, true},
        {"released at 2.9 s", 2.9, false, false},
        {"slid off the button", 3.1, true, false},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        writeRecord(dir.path());
        GameDriver game({.record = {.folder = dir.path(), .items = gameItemLetters()}});
        ProgressPage* p = openPage(game);
        ASSERT_NE(p, nullptr) << c.name;
        const engine::Vec2 at = centreOf(p->clearButton);
        game.touch(TouchPhase::Began, at.x, at.y);
        // The finger moves 200 up, off the button, and stays down. The hold must end there,
        // although the touch lasts longer than three seconds.
        if (c.slideOff) {
            game.frames(1);
            game.touch(TouchPhase::Moved, at.x, at.y + 200);
        }
        game.wait(c.hold);
        game.touch(TouchPhase::Ended, at.x, at.y);
        // A release at 2.9 s leaves 0.1 s of the hold. If the release did not end it, the record
        // would be cleared within this wait.
        game.wait(3.5);
        // Read afresh from the folder, so the test sees what is really stored and not just what
        // the page shows.
        const record::RecordRead read = record::RecordFolder::read(dir.path(), gameItemLetters());
        EXPECT_EQ(read.totals.letters.empty(), c.clears) << c.name;
        // The page keeps totals of its own, which must follow the folder: emptied together with
        // it, or left alone together with it.
        EXPECT_EQ(p->shownTotals().letters.empty(), c.clears) << c.name;
        // An unfinished hold leaves the status line empty, so a press that was too short is not
        // reported as a failure.
        EXPECT_EQ(p->statusLabel->getText(), c.clears ? "The record is cleared" : "") << c.name;
        EXPECT_EQ(p->playedLabel->getText(), c.clears ? "Not played yet" : "Played on 1 day, less than a minute")
            << c.name;
    }
}

// A run that hands the picture over its own way (the browser's download)
// has it written where it says, leaves the record's folder alone and says the
// picture was handed over, by the file's name alone.
TEST(ProgressPageTest, APictureHandedOverIsWrittenWhereTheRunSaysAndSaidSo) {
    testsupport::TempDir dir;
    // Nothing has been recorded, so this folder does not exist yet. The check further down that it
    // is still absent depends on that.
    const std::string folder = dir.path() + "/record";
    const std::string scratch = dir.path() + "/scratch";
    GameDriver game({.record = {.folder = folder, .items = gameItemLetters()}});
    ProgressPage* p = openPage(game);
    ASSERT_NE(p, nullptr);
    std::string savedTo;
    game.context().setPictureSaver([&savedTo](const std::string& file) -> std::optional<std::string> {
        savedTo = file;
        return std::nullopt;
    });
    // The handover is set on the class, not on one page, so it applies to every progress page in
    // the process.
    ProgressPage::setPictureHandover(ProgressPage::PictureHandover{.folder = scratch, .said = "Downloaded as "});
    const engine::Vec2 save = centreOf(p->pictureButton);
    game.tap(save.x, save.y);
    // Taken back right after the tap, before any check. Left in place it would change where later
    // tests find their pictures.
    ProgressPage::setPictureHandover(std::nullopt);
    // The part after the last slash. The full name is not fixed here, so it is taken from the path
    // the saver was given.
    const std::string name = savedTo.substr(savedTo.rfind('/') + 1);
    EXPECT_EQ(savedTo, scratch + "/" + name);
    EXPECT_EQ(name.rfind("progress-", 0), 0u) << name;
    // Only the name is shown, since the scratch folder means nothing to someone who received the
    // file as a download.
    EXPECT_EQ(p->statusLabel->getText(), "Downloaded as " + name);
    EXPECT_FALSE(std::filesystem::exists(folder)) << "the record's folder was made for a picture kept elsewhere";
    // Without the handover again, the desktop's wording and place.
    game.tap(save.x, save.y);
    // The same file name serves again; only the folder in front of it has changed.
    EXPECT_EQ(savedTo, folder + "/" + name);
    EXPECT_EQ(p->statusLabel->getText(), "Saved as " + folder + "/" + name);
    EXPECT_EQ(game.warnings(), std::vector<std::string>{});
}

// A run whose record is cleared its own way (the browser's also clears the
// copy it keeps) is cleared by that way alone, and the page says what it gave.
TEST(ProgressPageTest, ARunsOwnClearTakesThePlaceOfTheFoldersClear) {
    const struct {
        const char* name;
        bool clears;
        std::vector<std::string> warnings;
        const char* status;
    } cases[] = {
        {"cleared", true, {}, "The record is cleared"},
        {"refused", false, {"the kept copy cannot be cleared"}, "The record could not be cleared"},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        writeRecord(dir.path());
        int calls = 0;
        // Folder and items are given as usual, so the folder's own clear would be possible. Only
        // the clear function set below takes its place.
        RecordLink link{.folder = dir.path(), .items = gameItemLetters()};
        // The function reports in two ways: its result decides the status line, and the texts it
        // adds end up among the game's warnings. It refers to the counter and the case by
        // reference, and both outlive the game.
        link.clear = [&calls, &c](std::vector<std::string>& warnings) {
            ++calls;
            warnings.insert(warnings.end(), c.warnings.begin(), c.warnings.end());
            return c.clears;
        };
        GameDriver game({.record = link});
        ProgressPage* p = openPage(game);
        ASSERT_NE(p, nullptr) << c.name;
        const engine::Vec2 at = centreOf(p->clearButton);
        game.touch(TouchPhase::Began, at.x, at.y);
        game.wait(3.1);
        game.touch(TouchPhase::Ended, at.x, at.y);
        game.frames(1);
        // One hold makes one call, with the release after it adding none.
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(p->statusLabel->getText(), c.status) << c.name;
        EXPECT_EQ(game.warnings(), c.warnings) << c.name;
        // The folder's own clear did not run: the record is all there.
        EXPECT_FALSE(record::RecordFolder::read(dir.path(), gameItemLetters()).totals.letters.empty()) << c.name;
    }
}

TEST(ProgressPageTest, WithoutARecordThePageSaysSo) {
    GameDriver game;
    ProgressPage* p = openPage(game);
    ASSERT_NE(p, nullptr);
    // Said as soon as the page opens, before any button is pressed.
    EXPECT_EQ(p->statusLabel->getText(), "This game keeps no record");
    // With nothing known about any letter the advice falls back to the first five of the alphabet.
    EXPECT_EQ(p->practiseLabel->getText(), "Practise next: a, b, c, d, e");
    const engine::Vec2 at = centreOf(p->clearButton);
    game.touch(TouchPhase::Began, at.x, at.y);
    game.wait(3.2);
    game.touch(TouchPhase::Ended, at.x, at.y);
    game.frames(1);
    // The hold still runs its full time without a record. The outcome then replaces the first
    // message, and the reason goes to the warnings.
    EXPECT_EQ(p->statusLabel->getText(), "The record could not be cleared");
    EXPECT_EQ(game.warnings(), std::vector<std::string>{"this run keeps no learning record"});
}

// Every button is reached by keyboard, and Enter held on the clear button
// clears the record as a held finger does.
TEST(ProgressPageTest, TheKeyboardReachesEveryButtonAndHoldsTheClearButton) {
    testsupport::TempDir dir;
    writeRecord(dir.path());
    GameDriver game({.record = {.folder = dir.path(), .items = gameItemLetters()}});
    ProgressPage* p = openPage(game);
    ASSERT_NE(p, nullptr);
    // The focus order is asked from the page itself, so a button left out of it is named by the
    // failure below.
    const std::vector<engine::Node*> reachable = p->keyboardFocus().reachable();
    std::vector<const engine::Node*> buttons{p->backButton, p->clearButton, p->pictureButton};
    buttons.insert(buttons.end(), p->skillButton.begin(), p->skillButton.end());
    for (const engine::Node* b : buttons) {
        EXPECT_NE(std::find(reachable.begin(), reachable.end(), b), reachable.end()) << b->getName();
    }
    // The limit of 20 ends the loop if the focus does not arrive at the clear button. The
    // assertion after it then fails instead of the test hanging.
    for (int tabs = 0; tabs < 20 && p->keyboardFocus().getFocused() != p->clearButton; ++tabs) {
        game.key(8);  // Tab
        game.frames(1);
    }
    ASSERT_EQ(p->keyboardFocus().getFocused(), p->clearButton);
    // Only the press is sent, so the key stays down through the wait and counts as a hold. The
    // later key(9) supplies the release.
    game.keyDown(9);  // Enter, held
    game.wait(3.2);
    game.key(9);
    game.frames(2);
    EXPECT_EQ(p->statusLabel->getText(), "The record is cleared");
    // The status line alone could be wrong, so the folder is read as well to show that the record
    // has gone.
    EXPECT_TRUE(record::RecordFolder::read(dir.path(), gameItemLetters()).totals.letters.empty());
}

}  // namespace
