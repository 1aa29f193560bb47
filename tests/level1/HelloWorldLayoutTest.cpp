// Level 1 with the real assets: what each page shows, that every picture is a
// word of its letter, that the board's boxes keep clear of each other on every
// display class, and where the top bar stands on the phone classes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/level1/LevelOneGame.h"

namespace {

using namespace levelone;
using Events = std::vector<std::string>;

// Opens Level 1 in a headless game, turns its pages and reads the live HelloWorld screen: texture
// names, label texts, positions and bounding boxes. The helpers put that screen's members into
// board order, pictures by height and plates by row, so a test can compare them with a table or
// with the words of the asset manifest. A page turned to stays the shared state of the checks that
// follow, up to the next turn. The tests build their own games, so none depends on where another
// left off.
std::string plate(const std::string& colour) {
    return "bg_pic_" + colour + ".png";
}

// The word each picture file shows, from the asset manifest.
std::map<std::string, std::string> manifestWords() {
    // An unreadable manifest gives an empty map: the header line stays empty, the row loop does
    // not run, and the caller's check for an empty map reports it.
    std::map<std::string, std::string> words;
    std::ifstream in(std::string(TB_ASSETS_DIR) + "/manifest.tsv");
    std::string line;
    std::getline(in, line);
    std::vector<std::string> header;
    {
        std::istringstream h(line);
        for (std::string f; std::getline(h, f, '\t');) {
            header.push_back(f);
        }
    }
    // The column is found by its title, so columns may move. Without a "word" title the index
    // equals the number of titles, and rows no longer than the header are then skipped below.
    const auto wordColumn = static_cast<std::size_t>(std::find(header.begin(), header.end(), "word") - header.begin());
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream row(line);
        for (std::string f; std::getline(row, f, '\t');) {
            fields.push_back(f);
        }
        // Splitting with getline drops an empty last field, so a row that ends in a tab can be one
        // field short. The check skips such rows and also makes sure that fields[0] exists.
        if (fields.size() > wordColumn) {
            // The first column is the key; if a file is listed twice, its later row wins.
            words[fields[0]] = fields[wordColumn];
        }
    }
    return words;
}

// The three pictures from the top row down.
std::vector<const engine::Sprite*> picturesTopDown(const HelloWorld* h) {
    std::vector<const engine::Sprite*> p{h->picture1, h->picture2, h->picture3};
    // Heights grow upwards, so the largest y comes first. The member numbers do not follow the
    // rows: picture2 stands at design height 121, near plateR3 at 117, and so sorts last.
    std::sort(p.begin(), p.end(), [](auto* a, auto* b) { return a->getPosition().y > b->getPosition().y; });
    return p;
}

// Rows count from 1 at the top, and the plates come left to right, so an index into the result is
// the column. Whatever is not 1 or 2 gives the third row; callers keep to 1 to 3.
std::vector<const engine::Sprite*> platesOfRow(const HelloWorld* h, int row) {
    switch (row) {
        case 1:
            return {h->plateL1, h->plateM1, h->plateR1};
        case 2:
            return {h->plateL2, h->plateM2, h->plateR2};
        default:
            return {h->plateL3, h->plateM3, h->plateR3};
    }
}

// The length of letters also sets how many rows show a letter: "YZ" has two, so the labels of the
// third row are expected to be hidden.
struct PageCase {
    const char* letters;
    std::vector<std::string> picturesTopDown;
    // The colours go unchanged into the texture name built by plate(), so their spelling must be
    // that of the picture files.
    std::vector<std::vector<std::string>> plateColours;  // rows from the top, left to right
};

std::vector<std::string> same(const std::string& colour) {
    return {colour, colour, colour};
}

// One game walks the whole route, so what a page leaves behind counts too. YZ keeps VWX's
// X_picture.png in the middle row, its right-hand plates in the first two rows and its whole third
// row of plates.
TEST(HelloWorldLayoutTest, EachPageShowsItsLettersPicturesAndPlateColours) {
    // The route ends by going back from YZ, which must show VWX whole again.
    const std::vector<std::pair<int, PageCase>> route = {
        {0,
         {"ABC",
          {"Apple_picture.png", "Cat_picture.png", "Bird_picture.png"},
          {same("Red"), same("Green"), same("Chocolate")}}},
        {1,
         {"DEF",
          {"Dog_picture.png", "Fish_picture.png", "Eagspicture.png"},
          {same("Green_Yellow"), same("Indigo"), same("MediumAquaMarine")}}},
        {2,
         {"GHI",
          {"Giraf_picture.png", "IceCream_picture.png", "HCap_picture.png"},
          {same("MidumPurple"), same("Turquoise"), same("MidumOrchid")}}},
        {3,
         {"JKL",
          {"Jug_picture.png", "LFlow_picture.png", "Key_picture.png"},
          {same("CadteBlue"), same("CornglowerBlue"), same("vaioletRed")}}},
        {4,
         {"MNO",
          {"Monkey_picture.png", "Oual_picture.png", "Net_picture.png"},
          {same("Magento"), same("Yellow"), same("Green")}}},
        {5,
         {"PQR",
          {"Pen_picture.png", "Ring_picture.png", "Queen_picture.png"},
          {same("Chocolate"), same("Green_Yellow"), same("Indigo")}}},
        {6,
         {"STU",
          {"Sun_picture.png", "Umbrella_picture.png", "T_picture.png"},
          {same("MediumAquaMarine"), same("MidumPurple"), same("Turquoise")}}},
        {7,
         {"VWX",
          {"V_picture.png", "X_picture.png", "WatterFish_picture.png"},
          {same("MidumOrchid"), same("CadteBlue"), same("CornglowerBlue")}}},
        // Page YZ changes only what its two letters need.
        {8,
         {"YZ",
          {"Y_picture.png", "X_picture.png", "Zibra_picture.png"},
          {{"vaioletRed", "vaioletRed", "MidumOrchid"}, {"Yellow", "Yellow", "CadteBlue"}, same("CornglowerBlue")}}},
        {7,
         {"VWX",
          {"V_picture.png", "X_picture.png", "WatterFish_picture.png"},
          {same("MidumOrchid"), same("CadteBlue"), same("CornglowerBlue")}}},
    };
    GameDriver game = openLevel1();
    auto* h = game.screen<HelloWorld>();
    ASSERT_NE(h, nullptr);
    for (const auto& [page, c] : route) {
        turnTo(game, page);
        SCOPED_TRACE(c.letters);
        const std::string letters = c.letters;
        for (std::size_t row = 1; row <= 3; ++row) {
            const engine::Label* upper = h->letterLabel[row];
            // Labels 1 to 3 hold the capitals and 4 to 6 the small letters of the same rows, hence
            // the step of 3.
            const engine::Label* lower = h->letterLabel[row + 3];
            // On page YZ row 3 gives 3 <= 2, so both labels must be hidden; their text is then not
            // compared.
            const bool shown = row <= letters.size();
            EXPECT_EQ(upper->isVisible(), shown) << "row " << row;
            EXPECT_EQ(lower->isVisible(), shown) << "row " << row;
            if (shown) {
                EXPECT_EQ(upper->getText(), std::string(1, letters[row - 1]));
                EXPECT_EQ(
                    lower->getText(),
                    std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(letters[row - 1])))));
            }
            const auto plates = platesOfRow(h, static_cast<int>(row));
            for (std::size_t col = 0; col < 3; ++col) {
                EXPECT_EQ(plates[col]->getTextureName(), plate(c.plateColours[row - 1][col]))
                    << "row " << row << ", column " << col;
            }
        }
        const auto pictures = picturesTopDown(h);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(pictures[i]->getTextureName(), c.picturesTopDown[i]) << "picture row " << i + 1;
            // A new texture must not change the scale the picture was laid out with.
            EXPECT_EQ(pictures[i]->getScaleX(), h->scaleMean);
        }
    }
    EXPECT_EQ(game.warnings(), Events{});
}

// Checks the pictures against the manifest's words, not against file names, which can be misspelt:
// Eagspicture.png passes if its manifest word begins with E.
TEST(HelloWorldLayoutTest, EveryPictureShowsAWordThatBeginsWithItsLetter) {
    const auto words = manifestWords();
    ASSERT_FALSE(words.empty()) << "no manifest in " << TB_ASSETS_DIR;
    GameDriver game = openLevel1();
    auto* h = game.screen<HelloWorld>();
    // The page's letters 1, 2, 3 have their pictures in rows 1, 3, 2.
    const std::size_t pictureRowOf[] = {0, 2, 1};
    int checked = 0;
    for (int page = 0; page < 9; ++page) {
        turnTo(game, page);
        const auto pictures = picturesTopDown(h);
        for (std::size_t row = 1; row <= 3; ++row) {
            const engine::Label* upper = h->letterLabel[row];
            // This skips one row in the whole test, the third of page YZ.
            if (!upper->isVisible()) {
                continue;
            }
            // On page ABC the letter B is in row 2, so pictureRowOf[1] = 2 picks the bottom
            // picture, Bird_picture.png.
            const std::string file = pictures[pictureRowOf[row - 1]]->getTextureName();
            const auto it = words.find(file);
            // The lookup and the word must both hold before it->second[0] is read, so these two
            // checks end the test instead of going on.
            ASSERT_NE(it, words.end()) << file << " is not in the manifest";
            ASSERT_FALSE(it->second.empty()) << file << " has no word";
            EXPECT_EQ(std::toupper(static_cast<unsigned char>(it->second[0])), upper->getText()[0])
                << file << " shows \"" << it->second << "\" for " << upper->getText();
            ++checked;
        }
    }
    // Nine pages of three rows less the hidden one make 26. Without this count a letter hidden by
    // mistake would be skipped above and go unnoticed.
    EXPECT_EQ(checked, 26);
}

// With the real pictures, on each design size: a dot that overlapped a plate or a
// picture could lose its touches to it, two dots that overlapped would share them.
TEST(HelloWorldLayoutTest, BoxesOfTheRealPicturesKeepClearOfEachOther) {
    const engine::Size surfaces[] = {{1024, 768}, {960, 640}, {1136, 640}};
    for (const engine::Size surface : surfaces) {
        SCOPED_TRACE(testing::Message() << surface.width << " x " << surface.height);
        GameDriver game = openLevel1({.surface = surface});
        auto* h = game.screen<HelloWorld>();
        ASSERT_NE(h, nullptr);
        // The design board of 1024 x 768 after scaling; width and height have their own factors.
        const engine::Rect window{{0, 0}, {1024 * h->scaleW, 768 * h->scaleH}};
        for (int page = 0; page < 9; ++page) {
            turnTo(game, page);
            SCOPED_TRACE(testing::Message() << "page " << page);
            // Collects the page's nine plates and three pictures, the boxes that no dot may touch.
            std::vector<const engine::Sprite*> covers;
            for (int row = 1; row <= 3; ++row) {
                const auto plates = platesOfRow(h, row);
                covers.insert(covers.end(), plates.begin(), plates.end());
                for (std::size_t i = 0; i < 3; ++i) {
                    // Starting at i + 1 compares each pair once and never a box with itself.
                    for (std::size_t j = i + 1; j < 3; ++j) {
                        EXPECT_FALSE(plates[i]->getBoundingBox().intersectsRect(plates[j]->getBoundingBox()))
                            << plates[i]->getName() << " and " << plates[j]->getName();
                    }
                }
            }
            covers.insert(covers.end(), {h->picture1, h->picture2, h->picture3});
            for (const engine::Sprite* c : covers) {
                // A sprite without a texture or width could pass the overlap checks below without
                // proving anything.
                EXPECT_TRUE(c->hasTexture()) << c->getName();
                EXPECT_GT(c->getBoundingBox().size.width, 0.0f) << c->getName();
            }
            for (std::size_t i = 0; i < kDots.size(); ++i) {
                const engine::Sprite* dot = h->*kDots[i];
                const engine::Rect box = dot->getBoundingBox();
                ASSERT_GT(box.size.width, 0.0f) << dot->getName();
                // Two opposite corners are enough, since both shapes are upright rectangles.
                EXPECT_TRUE(window.containsPoint(box.origin) && window.containsPoint({box.getMaxX(), box.getMaxY()}))
                    << dot->getName();
                for (const engine::Sprite* c : covers) {
                    EXPECT_FALSE(box.intersectsRect(c->getBoundingBox()))
                        << dot->getName() << " and " << c->getName() << " (" << c->getTextureName() << ")";
                }
                for (std::size_t j = i + 1; j < kDots.size(); ++j) {
                    EXPECT_FALSE(box.intersectsRect((h->*kDots[j])->getBoundingBox()))
                        << dot->getName() << " and " << (h->*kDots[j])->getName();
                }
            }
        }
        // This runs after the page loop, so page YZ is showing and the next button is hidden.
        // Boxes are compared whether or not their button is visible, because the buttons come and
        // go in fixed places.
        const std::vector<const engine::Sprite*> topBar{h->menuButton, h->levelButton, h->prevButton, h->nextButton};
        for (std::size_t i = 0; i < topBar.size(); ++i) {
            EXPECT_GT(topBar[i]->getBoundingBox().size.width, 0.0f) << topBar[i]->getName();
            for (std::size_t j = i + 1; j < topBar.size(); ++j) {
                EXPECT_FALSE(topBar[i]->getBoundingBox().intersectsRect(topBar[j]->getBoundingBox()))
                    << topBar[i]->getName() << " and " << topBar[j]->getName();
            }
        }
        EXPECT_EQ(game.warnings(), Events{});
    }
}

TEST(HelloWorldLayoutTest, ThePhoneClassesRaiseOnlyTheTopBarByFifteenUnits) {
    // The wide 1280 x 720 surface expects no offset, like 1024 x 768; the other three expect 15.
    const struct {
        engine::Size surface;
        int offset;
    } cases[] = {{{1024, 768}, 0}, {{960, 640}, 15}, {{1136, 640}, 15}, {{568, 320}, 15}, {{1280, 720}, 0}};
    // Positions are in design units before scaling, and topBar marks the items that the offset
    // moves.
    const struct {
        SpriteField field;
        float x;
        float y;
        bool topBar;
    } items[] = {
        {&HelloWorld::menuButton, 45, 624, true},   {&HelloWorld::levelButton, 120, 624, true},
        {&HelloWorld::titleSprite, 540, 618, true}, {&HelloWorld::nextButton, 890, 620, true},
        {&HelloWorld::prevButton, 190, 620, true},  {&HelloWorld::plateL1, 146, 503, false},
        {&HelloWorld::dotA1, 277, 499, false},      {&HelloWorld::picture2, 545, 121, false},
        {&HelloWorld::plateR3, 897, 117, false},    {&HelloWorld::dotD3, 767, 99, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.surface.width << " x " << c.surface.height);
        GameDriver game = openLevel1({.surface = c.surface});
        auto* h = game.screen<HelloWorld>();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->deviceOffsetY, c.offset);
        for (const auto& item : items) {
            const engine::Sprite* s = h->*item.field;
            // The offset is added after scaling and is not scaled itself. At 960 x 640 the menu
            // button is expected at 624 * scaleH + 15, while dotA1 stays at 499 * scaleH.
            const float lift = item.topBar ? static_cast<float>(c.offset) : 0.0f;
            EXPECT_EQ(s->getPosition(), (engine::Vec2{item.x * h->scaleW, item.y * h->scaleH + lift})) << s->getName();
            EXPECT_EQ(s->getScaleX(), h->scaleMean) << s->getName();
        }
        // Label 4 is the small letter of the top row. Labels move with the board but keep scale 1,
        // unlike the sprites, and the background stretches by a separate factor on each axis.
        EXPECT_EQ(h->letterLabel[4]->getPosition(), (engine::Vec2{894 * h->scaleW, 508 * h->scaleH}));
        EXPECT_EQ(h->letterLabel[4]->getScaleX(), 1.0f);
        EXPECT_EQ(h->background->getScaleX(), h->scaleW);
        EXPECT_EQ(h->background->getScaleY(), h->scaleH);

        // The board plays the same on every class.
        const std::size_t mark = game.mark();
        // On page ABC this join must sound letter 3 exactly once; counting from the mark leaves
        // out sounds played while the level opened.
        dragAlong(game, h, kJoins[2]);
        EXPECT_EQ(game.count("sound level1_3.mp3", mark), 1);
        // Turning the page shows that the button also answers at its raised place.
        tapOn(game, h->nextButton);
        EXPECT_EQ(h->pageIndex, 1);
        EXPECT_EQ(game.warnings(), Events{});
    }
}

}  // namespace
