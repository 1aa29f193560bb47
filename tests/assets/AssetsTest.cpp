// Checks the committed assets themselves: the manifest against the files,
// that every file the screens load is there and decodes, and that the
// pictures' real sizes keep the screens' layout rules.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef TB_ASSETS_DIR
#error "TB_ASSETS_DIR must name the assets folder"
#endif

namespace {

// The macro comes from the build; the #error above stops a build without it, so the tests read the
// source assets folder whatever directory they run in.
const std::string kAssets = TB_ASSETS_DIR;
// Held as doubles because sprite edges can fall on half pixels when a picture's side is odd, and
// the canvas test compares those edges directly.
constexpr double kCanvasW = 1024.0;
constexpr double kCanvasH = 768.0;

// The order here is the order of Row's string members and of f[0] to f[8] in manifest(). A new or
// moved column has to change in all three places, or values land in the wrong member without any
// type error.
const std::vector<std::string> kColumns = {"file", "kind",   "width",   "height", "word",
                                           "text", "source", "licence", "reason"};

// Values stay as the raw text of the manifest. Width and height are strings so that an empty field
// can be told from a zero, and so that the size test can compare them digit for digit.
struct Row {
    std::string file, kind, width, height, word, text, source, licence, reason;
    int line = 0;
};

std::string path(const std::string& file) {
    return kAssets + "/" + file;
}

// Empty fields must survive, because non-picture rows leave width and height blank and the reader
// counts fields to spot malformed lines.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) out.push_back(field);
    // getline yields nothing for an empty field after the last tab, so it is added by hand.
    // "a\tb\t" gives a and b from the loop and one empty field here, three fields for two tabs. An
    // empty line gives no fields at all.
    if (!line.empty() && line.back() == '\t')
        out.emplace_back();
    return out;
}

struct Manifest {
    std::vector<std::string> header;
    std::vector<Row> rows;
    // Keeps the first row of a file listed twice, while rows keeps both, so the per-row tests
    // still look at the duplicate.
    std::map<std::string, Row> byFile;
    std::vector<std::string> problems;  // malformed lines, found while reading
};

// Reads the file on the first call and keeps the result for the whole run. It never changes
// afterwards, so the pointers that find() hands out stay valid between tests.
const Manifest& manifest() {
    static const Manifest m = [] {
        Manifest r;
        std::ifstream in(path("manifest.tsv"));
        if (!in) {
            // Failing to open is recorded and not raised here, since this runs inside whichever
            // test asks first. Manifest.IsWellFormed turns the entry into a failure, and the empty
            // rows fail its ASSERT too.
            r.problems.push_back("cannot open " + path("manifest.tsv"));
            return r;
        }
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            auto f = splitTabs(line);
            if (n == 1) {
                // The header is stored unchecked; Manifest.IsWellFormed compares it with kColumns.
                // The rows below are split by position, so a reordered header does not reorder
                // them.
                r.header = f;
                continue;
            }
            // A line with the wrong number of fields is left out of rows and byFile, so indexing
            // f[0] to f[8] below stays in range. A blank line lands here as well, with 0 fields.
            if (f.size() != kColumns.size()) {
                r.problems.push_back("line " + std::to_string(n) + " has " + std::to_string(f.size()) + " fields");
                continue;
            }
            Row row{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], n};
            // emplace does not overwrite, and its second result is false when the key already
            // exists, which is how duplicates are noticed.
            if (!r.byFile.emplace(row.file, row).second)
                r.problems.push_back("line " + std::to_string(n) + ": " + row.file + " is listed twice");
            r.rows.push_back(row);
        }
        return r;
    }();
    return m;
}

// Returns null for an unlisted file. The pointer goes into the manifest's own map, so callers must
// not free it.
const Row* find(const std::string& file) {
    auto it = manifest().byFile.find(file);
    return it == manifest().byFile.end() ? nullptr : &it->second;
}

// Accepts plain digits only: no sign, blank or decimal point. The limit of five digits keeps the
// value at 99999 or below, so std::stoi can neither overflow nor throw.
std::optional<int> number(const std::string& s) {
    if (s.empty() || s.size() > 5 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(s);
}

struct Size {
    int w = 0, h = 0;
};

// Pixel size of a picture as SDL_image decodes it; none when it fails.
std::optional<Size> pictureSize(const std::string& file) {
    // Layout tests ask for the same few pictures thousands of times, so each file is decoded once
    // per run. A failed decode is stored too, as an empty optional, and is not tried again.
    static std::map<std::string, std::optional<Size>> cache;
    auto it = cache.find(file);
    if (it != cache.end())
        return it->second;
    std::optional<Size> size;
    if (SDL_Surface* s = IMG_Load(path(file).c_str())) {
        // Only the two numbers are kept; the surface is freed at once, so the cache stays small
        // however many pictures there are.
        size = Size{s->w, s->h};
        SDL_FreeSurface(s);
    }
    cache.emplace(file, size);
    return size;
}

// ------------------------------------------------------------ environment

class MediaEnvironment : public ::testing::Environment {
public:
    // Runs once, before the first test, and the order matters: the driver variable has to be set
    // before SDL_Init reads it, and the audio device needs SDL up. Each ASSERT leaves the
    // function, so later libraries are not started after a failure.
    void SetUp() override {
        // Sounds are only decoded, never heard: no audio device is needed.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0) << IMG_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        ASSERT_NE(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, 0) << Mix_GetError();
        // Mix_LoadWAV converts each sound to the format opened here, which is why facts() can read
        // chunks as signed 16-bit samples. One channel at 22050 Hz is enough for measuring length
        // and peak.
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    // Shuts down in the reverse order of SetUp, so SDL itself goes last, after the libraries built
    // on it.
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

// The variable exists to make the call happen during static initialisation, before the tests run.
// GoogleTest takes ownership of the environment and deletes it, so nothing here may.
[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new MediaEnvironment);

// --------------------------------------------------- what the screens load

std::vector<std::string> numbered(const char* pattern, int from, int to) {
    std::vector<std::string> out;
    for (int n = from; n <= to; ++n) {
        // The pattern must hold exactly one %d. snprintf cuts a name longer than 63 characters
        // short instead of overrunning the buffer.
        char buf[64];
        std::snprintf(buf, sizeof buf, pattern, n);
        out.emplace_back(buf);
    }
    return out;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// The position is the letter's number less one, and the word tests index it that way: kLetters[2]
// is c, which belongs to the files numbered 3.
const std::string kLetters = "abcdefghijklmnopqrstuvwxyz";

// Level 1's picture for each letter, a to z, as the board names them.
const std::vector<std::string> kLevel1Pictures = {
    "Apple_picture.png",    "Bird_picture.png",  "Cat_picture.png",        "Dog_picture.png",      "Eagspicture.png",
    "Fish_picture.png",     "Giraf_picture.png", "HCap_picture.png",       "IceCream_picture.png", "Jug_picture.png",
    "Key_picture.png",      "LFlow_picture.png", "Monkey_picture.png",     "Net_picture.png",      "Oual_picture.png",
    "Pen_picture.png",      "Queen_picture.png", "Ring_picture.png",       "Sun_picture.png",      "T_picture.png",
    "Umbrella_picture.png", "V_picture.png",     "WatterFish_picture.png", "X_picture.png",        "Y_picture.png",
    "Zibra_picture.png",
};

// These strings become part of file names in plates(), so their spelling has to match the files,
// odd or not.
const std::vector<std::string> kPlateColours = {
    "Red",       "Green",       "Chocolate", "Green_Yellow",   "Indigo",     "MediumAquaMarine", "MidumPurple",
    "Turquoise", "MidumOrchid", "CadteBlue", "CornglowerBlue", "vaioletRed", "Magento",          "Yellow",
};

std::vector<std::string> plates() {
    std::vector<std::string> out;
    out.reserve(kPlateColours.size());
    for (const auto& c : kPlateColours) out.push_back("bg_pic_" + c + ".png");
    return out;
}

// Gives a_1.mp3 to z_1.mp3. The constructor with a count turns the char into a string before the
// suffix is added.
std::vector<std::string> letterSounds() {
    std::vector<std::string> out;
    for (char c : kLetters) out.push_back(std::string(1, c) + "_1.mp3");
    return out;
}

// Every file a screen loads by name. A file missing from the manifest or
// from the folder fails the test by its name.
std::vector<std::string> loadedFiles() {
    // Kept by hand: a screen that starts loading another file needs a line here, or the presence
    // test will not ask for it.
    std::vector<std::string> files = {
        // fonts
        "Marker Felt.ttf",
        "arial.ttf",
        // main menu
        "main_bg_ipad.png",
        "Main_title_pic.png",
        "Main_Wordmoss.png",
        "btn_play.png",
        "MainScreentitle.mp3",
        "play_btn_click.mp3",
        // level selection
        "LevelScreen_bg_ipad.png",
        "lvl_1.png",
        "lvl_2.png",
        "lvl_3.png",
        "lvl_4.png",
        "lvl_5.png",
        "btn_bck.png",
        "Select_a_level.mp3",
        "click.mp3",
        // level 1
        "bg_ipad.png",
        "Match_the_Alphabet_title_1.png",
        "menu.png",
        "level.png",
        "btn_next.png",
        "btn_prev.png",
        "Ellipse.png",
        "level1_title.mp3",
        // quizzes
        "bg_ipad_second.png",
        "SecondLevel_title.png",
        "Second_bg_alphabet.png",
        "White_bg_picture.png",
        "img_sound.png",
        "bg_question.png",
        "right_tick.png",
        "wrong_tick.png",
        "level2_title.mp3",
        "bg_ipad_Tplayer.png",
        "Tplayer_title.png",
        "Tplayer_bg_pic.png",
        "Tplayer_bg_name_level.png",
        "level3_title.mp3",
        "bg_ipad_Fplayer.png",
        "Fplayer_title.png",
        "Fplayer_bg_pic.png",
        "Fplayer_bg_Middle_level.png",
        "level4_title.mp3",
        "bg_ipad_FifthPlayer.png",
        "Fifthplayer_title.png",
        "level5_title.mp3",
        "correct.mp3",
        // summary
        "BEGINNING_SOUNDS.png",
        "WATCH_IS_MY_NAME-.png",
        "MIDDLE_SOUND.png",
        "REPLAY.png",
        "score.png",
        "score_26.png",
        "20_img.png",
        "a_2.mp3",
    };
    // The families that go by letter, colour or number are added from the same lists the layouts
    // use, so a picture placed on a screen and the file demanded here cannot drift apart in
    // spelling.
    append(files, kLevel1Pictures);
    append(files, plates());
    append(files, numbered("level1_%d.mp3", 1, 26));
    append(files, numbered("alphabet%d.png", 1, 26));
    append(files, numbered("alphabet1_%d.png", 1, 26));
    append(files, numbered("Name1_%d.png", 1, 26));
    append(files, numbered("Middle1_%d.png", 1, 20));
    append(files, numbered("Words1_%d.png", 1, 26));
    append(files, letterSounds());
    // what a tap on the prompt says: level 2's letters, levels 4 and 5's items
    append(files, numbered("alphabet%d.mp3", 1, 26));
    append(files, numbered("Middle1_%d.mp3", 1, 20));
    return files;
}

// These are held to exactly 1024 x 768. They have no Place of their own, so the canvas test does
// not look at them.
const std::vector<std::string> kBackgrounds = {
    "main_bg_ipad.png",    "LevelScreen_bg_ipad.png", "bg_ipad.png", "bg_ipad_second.png", "bg_ipad_Tplayer.png",
    "bg_ipad_Fplayer.png", "bg_ipad_FifthPlayer.png"};

// Listing a file here raises its limit from the 3 seconds of ordinary speech to kVoiceOverSeconds.
const std::vector<std::string> kVoiceOvers = {"MainScreentitle.mp3", "Select_a_level.mp3", "level1_title.mp3",
                                              "level2_title.mp3",    "level3_title.mp3",   "level4_title.mp3",
                                              "level5_title.mp3"};
// A voice-over is a sentence said at a small child's pace, with a pause at
// each phrase's end; it plays on as its screen comes in
// (VOICE_OVER_SECONDS in tools/assets/common.py).
constexpr double kVoiceOverSeconds = 4.0;

bool isVoiceOver(const std::string& file) {
    return std::find(kVoiceOvers.begin(), kVoiceOvers.end(), file) != kVoiceOvers.end();
}

// The two item tables of levels 4 and 5: the letters of the four options
// and which option is right, items 1 to 20.
struct ItemRow {
    // Four letters in the order of the option numbers, without separators.
    const char* options;
    // Counts from 1, so readers subtract 1 before indexing options.
    int right;
};
// Here the right option is the middle letter of the item's word. Item 1 is {"gbma", 4}: options[3]
// is a, so the word of Middle1_1.png must have a in the middle.
const ItemRow kMiddleSounds[20] = {{"gbma", 4}, {"dbme", 4}, {"xbou", 3}, {"sbou", 4}, {"cans", 2},
                                   {"camr", 2}, {"catr", 2}, {"eggu", 3}, {"cupw", 2}, {"hota", 4},
                                   {"cjra", 4}, {"ntea", 3}, {"capn", 2}, {"pota", 2}, {"tbwa", 4},
                                   {"foxa", 2}, {"cowa", 2}, {"cuns", 2}, {"dzog", 3}, {"toub", 3}};
// The same twenty items in the same order, but the right option is the first letter. Item 1 is
// {"bgma", 1}: options[0] is b. The letters are shuffled differently from the table above, so the
// two cannot be merged.
const ItemRow kBeginningSounds[20] = {{"bgma", 1}, {"dbme", 2}, {"bxou", 1}, {"sbou", 2}, {"cans", 1},
                                      {"camr", 1}, {"catr", 1}, {"ggeu", 3}, {"wupc", 4}, {"aoth", 4},
                                      {"cjra", 2}, {"etna", 3}, {"cpan", 2}, {"topa", 3}, {"tawb", 4},
                                      {"xofa", 3}, {"ocwa", 2}, {"cuns", 4}, {"ozdg", 3}, {"bout", 4}};

// --------------------------------------------------------------- layouts

// A sprite centred on its canvas position (origin bottom left, y up), on
// the 1024 x 768 design where every scale factor is 1. A sprite that
// changes its picture lists every picture it can show.
struct Place {
    // Screen and item together are the key placeOf() searches by. Item names repeat from screen to
    // screen, so neither is enough alone.
    std::string screen;
    std::string item;
    std::vector<std::string> files;
    double x, y;
};

// Pairs of items whose boxes must not share a point; touching overlaps.
struct Apart {
    // Item names, resolved by placeOf() on this screen when the test runs. A misspelt one compiles
    // and then stops the test with "unknown item".
    std::string screen, a, b;
};

// A text label, centred on its position, unscaled; texts are the widest
// it shows.
struct Label {
    std::string screen, item;
    std::vector<std::string> texts;
    std::string font;
    // Point size passed to TTF_OpenFont. The box therefore depends on the font file's real
    // metrics, not on an estimate.
    int size;
    double x, y;
};

// A label that must lie inside a sprite's box, or keep clear of it.
struct LabelRule {
    std::string screen, label, item;
    // True means the text's box must lie within the sprite's box, edges included; false means the
    // two may not even touch.
    bool inside;
};

struct Layout {
    std::vector<Place> places;
    std::vector<Apart> apart;
    std::vector<Label> labels;
    std::vector<LabelRule> labelRules;

    // The file list is taken by value and moved in, so callers can pass a braced list or a shared
    // vector without one more copy.
    void place(const std::string& screen, const std::string& item, std::vector<std::string> files, double x, double y) {
        places.push_back({screen, item, std::move(files), x, y});
    }
    // Adds each unordered pair once, since overlap() is symmetric: four items give 6 rules, six
    // items give 15.
    void allApart(const std::string& screen, const std::vector<std::string>& items) {
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = i + 1; j < items.size(); ++j) apart.push_back({screen, items[i], items[j]});
    }
};

struct Xy {
    double x, y;
};

// Fills in one quiz screen; the four quizzes share the structure and differ in pictures and
// positions. Plates are numbered left to right in each row, but option pictures and marks right to
// left: on level 2 optionPlate1 is at x 532 while optionPicture1 is at 833 and its mark at 945. Do
// not pair a plate with a picture by number.
void quiz(Layout& l, const std::string& s, const std::string& panel, Xy panelXy,
          const std::vector<std::string>& prompts, Xy promptXy, const std::string& plate, const Xy (&plateXy)[4],
          const std::vector<std::string>& options, const Xy (&optionXy)[4], const Xy (&markXy)[4], Xy scoreXy,
          const Xy (&labelXy)[3], int rightSize, const std::string& most) {
    l.place(s, "menuButton", {"menu.png"}, 50, 621);
    l.place(s, "levelButton", {"level.png"}, 50, 519 + 26);
    l.place(s, "promptPanel", {panel}, panelXy.x, panelXy.y);
    // The prompt can show any picture of the list, so each of them is tested at this position.
    l.place(s, "promptPicture", prompts, promptXy.x, promptXy.y);
    std::vector<std::string> options4;
    for (int i = 0; i < 4; ++i) {
        l.place(s, "optionPlate" + std::to_string(i + 1), {plate}, plateXy[i].x, plateXy[i].y);
        l.place(s, "optionPicture" + std::to_string(i + 1), options, optionXy[i].x, optionXy[i].y);
        // The mark shows one of two pictures, so both are listed. Marks and plates get no apart
        // rule here; they are only held to the canvas.
        l.place(s, "answerMark" + std::to_string(i + 1), {"right_tick.png", "wrong_tick.png"}, markXy[i].x,
                markXy[i].y);
        options4.push_back("optionPicture" + std::to_string(i + 1));
    }
    l.place(s, "scorePanel", {"bg_question.png"}, scoreXy.x, scoreXy.y);
    l.allApart(s, options4);
    // Both buttons are centred at x 50, with centres at y 621 and 545. They share a column, so
    // they stay apart only while their half heights add up to less than 76.
    l.apart.push_back({s, "menuButton", "levelButton"});
    const char* names[] = {"questionLabel", "rightLabel", "wrongLabel"};
    for (int i = 0; i < 3; ++i) {
        // The question label carries a Q in front of the number, as in Q26, so it is measured with
        // it. The other two show the bare number.
        l.labels.push_back({s,
                            names[i],
                            {i == 0 ? "Q" + most : most},
                            "arial.ttf",
                            i == 1 ? rightSize : 40,
                            labelXy[i].x,
                            labelXy[i].y});
        // All three counters stand on the score panel, so enlarging a font or shrinking
        // bg_question.png fails here.
        l.labelRules.push_back({s, names[i], "scorePanel", true});
    }
}

// The main menu and the level selection.
void placeMenus(Layout& l) {
    // Main menu: the title and the wordmark must not cover the play button.
    l.place("main menu", "titlePicture", {"Main_title_pic.png"}, 490, 572);
    // The wordmark at y 452 lies between the title at 572 and the button at 274. Title and
    // wordmark have no rule against each other, so they may overlap.
    l.place("main menu", "wordmark", {"Main_Wordmoss.png"}, 473, 452);
    l.place("main menu", "playButton", {"btn_play.png"}, 468, 274);
    l.apart.push_back({"main menu", "titlePicture", "playButton"});
    l.apart.push_back({"main menu", "wordmark", "playButton"});

    // Level selection: no two buttons overlap.
    const struct {
        const char* item;
        const char* file;
        double x, y;
    } buttons[] = {{"levelButton1", "lvl_1.png", 166, 510}, {"levelButton2", "lvl_2.png", 506, 510},
                   {"levelButton3", "lvl_3.png", 824, 510}, {"levelButton4", "lvl_4.png", 326, 170},
                   {"levelButton5", "lvl_5.png", 706, 170}, {"backButton", "btn_bck.png", 100, 100}};
    // Collected while placing, so a button added to the table joins the overlap check without a
    // second list to maintain.
    std::vector<std::string> items;
    for (const auto& b : buttons) {
        l.place("level selection", b.item, {b.file}, b.x, b.y);
        items.emplace_back(b.item);
    }
    l.allApart("level selection", items);
}

// Level 1's board.
void placeLevel1(Layout& l) {
    // Level 1: any plate colour and any picture can come to each place.
    const std::string s1 = "level 1";
    l.place(s1, "menuButton", {"menu.png"}, 45, 624);
    l.place(s1, "levelButton", {"level.png"}, 120, 624);
    // The title sits between prevButton at x 190 and nextButton at x 890, and is kept clear of
    // both by the rules further down.
    l.place(s1, "titleSprite", {"Match_the_Alphabet_title_1.png"}, 540, 618);
    l.place(s1, "nextButton", {"btn_next.png"}, 890, 620);
    l.place(s1, "prevButton", {"btn_prev.png"}, 190, 620);
    const struct {
        const char* item;
        double x, y;
    } platesAt[] = {{"plateL1", 146, 503}, {"plateM1", 548, 503}, {"plateR1", 897, 503},
                    {"plateL2", 147, 304}, {"plateM2", 547, 304}, {"plateR2", 897, 304},
                    {"plateL3", 146, 117}, {"plateM3", 546, 117}, {"plateR3", 897, 117}},
      picturesAt[] = {{"picture1", 541, 507}, {"picture3", 542, 308}, {"picture2", 545, 121}},
      dotsAt[] = {{"dotA1", 277, 499}, {"dotC1", 674, 490}, {"dotA2", 277, 306}, {"dotA3", 277, 107},
                  {"dotB1", 408, 498}, {"dotB2", 414, 306}, {"dotC2", 674, 294}, {"dotB3", 408, 109},
                  {"dotD1", 766, 491}, {"dotC3", 674, 98},  {"dotD2", 766, 296}, {"dotD3", 767, 99}};
    // Each of the nine places lists all 14 plates, and each of the three picture places all 26
    // pictures. The largest picture of a list is what limits the position, whichever that is.
    for (const auto& p : platesAt) l.place(s1, p.item, plates(), p.x, p.y);
    for (const auto& p : picturesAt) l.place(s1, p.item, kLevel1Pictures, p.x, p.y);
    // A line starts only on a dot that lies outside every plate and picture.
    for (const auto& d : dotsAt) {
        // Twelve dots, each against nine plates and three pictures, make 144 rules. With 14 plates
        // and 26 pictures to try that is 12 x 9 x 14 + 12 x 3 x 26 = 2448 box comparisons, which
        // is where the size cache pays off.
        l.place(s1, d.item, {"Ellipse.png"}, d.x, d.y);
        for (const auto& p : platesAt) l.apart.push_back({s1, d.item, p.item});
        for (const auto& p : picturesAt) l.apart.push_back({s1, d.item, p.item});
    }
    // Plates are compared within their own row only, three pairs per row. Nothing here tests one
    // row against the next.
    for (const char* row : {"1", "2", "3"})
        l.allApart(s1, {std::string("plateL") + row, std::string("plateM") + row, std::string("plateR") + row});
    // Every button of the top bar is tested on every touch: a touch on
    // one must not also work its neighbour.
    l.allApart(s1, {"menuButton", "levelButton", "prevButton"});
    // nextButton stands on the far side of the title from the other buttons, so it is checked
    // against the title and left out of the group above.
    l.apart.push_back({s1, "nextButton", "titleSprite"});
    l.apart.push_back({s1, "prevButton", "titleSprite"});
    // Each letter label stands on its plate, whatever letter it shows.
    std::vector<std::string> upper, lower;
    // Builds both alphabets as one-letter strings, since the widest letter depends on the font and
    // is not known in advance. The arithmetic shifts the letter by its place in the alphabet: c is
    // 2 after a, which gives C.
    for (char c : kLetters) {
        lower.emplace_back(1, c);
        upper.emplace_back(1, static_cast<char>(c - 'a' + 'A'));
    }
    const struct {
        const char* item;
        const char* plate;
        double x, y;
    } letters[] = {{"letterLabel1", "plateL1", 136, 500}, {"letterLabel2", "plateL2", 146, 302},
                   {"letterLabel3", "plateL3", 146, 114}, {"letterLabel4", "plateR1", 894, 508},
                   {"letterLabel5", "plateR2", 886, 302}, {"letterLabel6", "plateR3", 886, 114}};
    // The first three labels stand on the left plates and show capitals, the last three on the
    // right plates and show small letters. The order of the table decides this through i < 3.
    for (int i = 0; i < 6; ++i) {
        l.labels.push_back(
            {s1, letters[i].item, i < 3 ? upper : lower, "Marker Felt.ttf", 72, letters[i].x, letters[i].y});
        l.labelRules.push_back({s1, letters[i].item, letters[i].plate, true});
    }
}

// The quizzes.
void placeQuizzes(Layout& l) {
    const auto letterPictures = numbered("alphabet1_%d.png", 1, 26);
    const auto itemPictures = numbered("Middle1_%d.png", 1, 20);
    const auto tiles = numbered("Words1_%d.png", 1, 26);
    // Arguments follow quiz(): panel, prompts, plate with its four positions, options with theirs,
    // marks, score panel, the three counters, the size of the right counter and the highest count.
    // Several are of the same type, so swapped positions would still compile.
    quiz(l, "level 2", "Second_bg_alphabet.png", {238, 431}, numbered("alphabet%d.png", 1, 26), {238, 428},
         "White_bg_picture.png", {{532, 434}, {830, 434}, {529, 202}, {833, 202}}, letterPictures,
         {{833, 440}, {535, 432}, {832, 201}, {517, 201}}, {{945, 374}, {635, 367}, {945, 139}, {635, 127}}, {230, 207},
         {{140, 202}, {229, 206}, {304, 206}}, 45, "26");
    // Numbered right to left like the option pictures. Each speaker is checked against all four
    // pictures and not just its own, 16 rules in total, because a picture can reach into a
    // neighbour's area.
    const Xy speakers[4] = {{942, 520}, {641, 523}, {948, 286}, {641, 283}};
    for (int i = 0; i < 4; ++i) {
        l.place("level 2", "speakerIcon" + std::to_string(i + 1), {"img_sound.png"}, speakers[i].x, speakers[i].y);
        for (int j = 1; j <= 4; ++j)
            l.apart.push_back({"level 2", "speakerIcon" + std::to_string(i + 1), "optionPicture" + std::to_string(j)});
    }
    quiz(l, "level 3", "Tplayer_bg_pic.png", {220, 300}, letterPictures, {208, 296}, "Tplayer_bg_name_level.png",
         {{532, 370}, {860, 370}, {529, 240}, {860, 240}}, numbered("Name1_%d.png", 1, 26),
         {{853, 374}, {536, 374}, {853, 238}, {524, 238}}, {{979, 335}, {659, 337}, {979, 203}, {659, 203}}, {540, 500},
         {{432, 496}, {538, 501}, {615, 501}}, 40, "26");
    // Levels 4 and 5 look alike but are not the same: option pictures 1 and 3 are at x 861 here
    // and 863 there, the question label is at y 496 against 501, and the right counter has size 40
    // against 45.
    quiz(l, "level 4", "Fplayer_bg_pic.png", {220, 270}, itemPictures, {213, 266}, "Fplayer_bg_Middle_level.png",
         {{652, 370}, {860, 370}, {649, 180}, {860, 180}}, tiles, {{861, 374}, {656, 374}, {861, 178}, {648, 178}},
         {{920, 325}, {708, 325}, {920, 138}, {708, 138}}, {540, 500}, {{432, 496}, {538, 501}, {615, 501}}, 40, "20");
    quiz(l, "level 5", "Fplayer_bg_pic.png", {220, 270}, itemPictures, {213, 266}, "Fplayer_bg_Middle_level.png",
         {{652, 370}, {860, 370}, {649, 180}, {860, 180}}, tiles, {{863, 374}, {656, 374}, {863, 178}, {648, 178}},
         {{920, 325}, {708, 325}, {920, 138}, {708, 138}}, {540, 500}, {{432, 501}, {538, 501}, {615, 501}}, 45, "20");

    // Holds what differs between the four summaries. The total picture and the highest count
    // belong together: score_26.png with 26 for the letter quizzes, 20_img.png with 20 for the
    // item quizzes.
    const struct {
        const char* level;
        const char* banner;
        const char* total;
        double rightX;
        int rightSize;
        const char* most;
    } summaries[] = {{"level 2", "BEGINNING_SOUNDS.png", "score_26.png", 458, 45, "26"},
                     {"level 3", "WATCH_IS_MY_NAME-.png", "score_26.png", 448, 40, "26"},
                     {"level 4", "MIDDLE_SOUND.png", "20_img.png", 448, 40, "20"},
                     {"level 5", "BEGINNING_SOUNDS.png", "20_img.png", 448, 45, "20"}};
    for (const auto& sum : summaries) {
        // The suffix makes a screen of its own. Without it the summary's rightLabel would share
        // its key with the quiz's rightLabel, and the label lookup would mix them up.
        const std::string s = std::string(sum.level) + " summary";
        l.place(s, "upperPanel", {"Second_bg_alphabet.png"}, 494, 450);
        // The same picture serves both panels, 250 pixels apart in height.
        l.place(s, "lowerPanel", {"Second_bg_alphabet.png"}, 494, 200);
        l.place(s, "summaryBanner", {sum.banner}, 494, 600);
        l.place(s, "replayButton", {"REPLAY.png"}, 496, 190);
        l.place(s, "scoreWord", {"score.png"}, 490, 503);
        l.place(s, "scoreTotal", {sum.total}, 530, 443);
        // The count stands between the word and the total, in the upper panel.
        l.labels.push_back({s, "rightLabel", {sum.most}, "arial.ttf", sum.rightSize, sum.rightX, 442});
        // The label is squeezed from both sides: it has to stay within the panel, yet not touch
        // the total to its right or the word above. On level 2 its centre is at x 458 and the
        // total's at 530, so their half widths must add up to less than 72.
        l.labelRules.push_back({s, "rightLabel", "upperPanel", true});
        l.labelRules.push_back({s, "rightLabel", "scoreTotal", false});
        l.labelRules.push_back({s, "rightLabel", "scoreWord", false});
    }
}

// Built on first use and constant from then on, so the Place pointers returned by placeOf() remain
// valid; adding to the vectors later would break them.
const Layout& layout() {
    static const Layout built = [] {
        Layout l;
        placeMenus(l);
        placeLevel1(l);
        placeQuizzes(l);
        return l;
    }();
    return built;
}

// Canvas coordinates with y pointing up, so top is the larger number, unlike rows in a surface.
struct Box {
    double left, bottom, right, top;
};

std::optional<Box> boxOf(const Place& p, const std::string& file) {
    auto size = pictureSize(file);
    if (!size)
        return std::nullopt;
    // Dividing by 2.0 keeps half pixels. A picture 101 wide centred at x 50 spans -0.5 to 100.5
    // and is reported as off the canvas; whole-number division would give 0 to 100 and hide it.
    return Box{p.x - size->w / 2.0, p.y - size->h / 2.0, p.x + size->w / 2.0, p.y + size->h / 2.0};
}

// Returns the first match, or null for an unknown name. Callers assert on the null so that a
// mistyped rule cannot pass unnoticed.
const Place* placeOf(const std::string& screen, const std::string& item) {
    for (const auto& p : layout().places)
        if (screen == p.screen && item == p.item)
            return &p;
    return nullptr;
}

// Two boxes overlap when their ranges meet on both axes. Using <= makes a shared edge or corner
// count, so sprites need a real gap between them.
bool overlap(const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

// Equal edges count as inside, so text that exactly fills its panel passes.
bool inside(const Box& in, const Box& out) {
    return in.left >= out.left && in.right <= out.right && in.bottom >= out.bottom && in.top <= out.top;
}

// The box of a label's text at its font's real size.
std::optional<Box> labelBox(const Label& l, const std::string& text) {
    // The font is opened at the label's own size on each call and closed again below. TTF_Init
    // must have run, which the environment sees to.
    TTF_Font* f = TTF_OpenFont(path(l.font).c_str(), l.size);
    if (!f)
        return std::nullopt;
    int w = 0, h = 0;
    // The result is held back until the font is closed, so the failing path does not leave it
    // open.
    const int rc = TTF_SizeUTF8(f, text.c_str(), &w, &h);
    TTF_CloseFont(f);
    if (rc != 0)
        return std::nullopt;
    return Box{l.x - w / 2.0, l.y - h / 2.0, l.x + w / 2.0, l.y + h / 2.0};
}

// The word the manifest gives a file, or a failure naming the file.
std::string wordOf(const std::string& file) {
    const Row* r = find(file);
    if (!r) {
        // A non-fatal failure, so the caller goes on with an empty string and may report more.
        // Callers that index into the word have to check for empty first; substr(0, 1) is fine on
        // an empty string.
        ADD_FAILURE() << file << " is not in the manifest";
        return {};
    }
    if (r->word.empty())
        ADD_FAILURE() << file << " has no word";
    return r->word;
}

// ================================================================= tests

TEST(Manifest, IsWellFormed) {
    const auto& m = manifest();
    // Problems collected during reading surface here and in no other test. The remaining tests
    // just see fewer rows.
    for (const auto& p : m.problems) ADD_FAILURE() << p;
    EXPECT_EQ(m.header, kColumns);
    ASSERT_FALSE(m.rows.empty());
    // The other tests choose their rows by these strings, so an unlisted kind would slip past each
    // decoding check. This set is what catches a misspelt kind.
    const std::set<std::string> kinds = {"picture", "speech", "effect", "font", "icon"};
    for (const auto& r : m.rows) {
        SCOPED_TRACE(r.file + " (manifest line " + std::to_string(r.line) + ")");
        EXPECT_TRUE(kinds.count(r.kind)) << "unknown kind " << r.kind;
        if (r.kind == "picture") {
            // number() is tested before it is dereferenced; the && skips the comparison when the
            // field is empty or not made of digits.
            EXPECT_TRUE(number(r.width) && *number(r.width) > 0) << "width " << r.width;
            EXPECT_TRUE(number(r.height) && *number(r.height) > 0) << "height " << r.height;
            EXPECT_FALSE(r.reason.empty()) << "a picture gives the reason for its size";
        } else {
            EXPECT_TRUE(r.width.empty() && r.height.empty()) << "only pictures have a size";
        }
        if (r.kind == "speech") {
            EXPECT_FALSE(r.text.empty()) << "a speech file says what it says";
        }
        EXPECT_FALSE(r.source.empty()) << "no source";
        EXPECT_FALSE(r.licence.empty()) << "no licence";
    }
}

TEST(Manifest, ListsEveryFileOfTheFolderAndNoOther) {
    // Anything in the folder but not in the manifest would ship without a
    // source or a licence.
    const std::set<std::string> own = {"manifest.tsv", "CREDITS.md", "licences"};
    // Together with the walk below this makes the two sets equal: this loop finds rows without a
    // file, the walk finds files without a row.
    for (const auto& r : manifest().rows)
        EXPECT_TRUE(std::filesystem::is_regular_file(path(r.file))) << r.file << " is listed but missing";
    // With an error code the iterator does not throw when the folder cannot be opened; the loop
    // simply has nothing to visit. The check after the loop turns that into a failure.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets, ec)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(own.count(name) || find(name)) << name << " is in the folder but not in the manifest";
    }
    EXPECT_FALSE(ec) << ec.message();
    for (const auto& name : own) EXPECT_TRUE(std::filesystem::exists(path(name))) << name << " is missing";
}

TEST(Assets, EveryFileTheScreensLoadIsListedAndPresent) {
    for (const auto& file : loadedFiles()) {
        // Both checks are needed. Being listed brings the file under the tests that go through the
        // manifest and decode by kind; being present is what the game needs to load it.
        EXPECT_NE(find(file), nullptr) << file << " is not in the manifest";
        std::ifstream f(path(file), std::ios::binary);
        EXPECT_TRUE(f.good()) << file << " is missing from the assets folder";
    }
}

TEST(Assets, PicturesDecodeAtTheirManifestSize) {
    // Counts what was tested, so that an empty manifest or a renamed kind fails at the end instead
    // of passing with nothing checked. Several tests below do the same.
    int pictures = 0;
    for (const auto& r : manifest().rows) {
        if (r.kind != "picture")
            continue;
        ++pictures;
        SCOPED_TRACE(r.file);
        auto size = pictureSize(r.file);
        if (!size) {
            ADD_FAILURE() << r.file << " does not decode: " << IMG_GetError();
            continue;
        }
        // Compared as text, so a manifest entry with a leading zero fails even if its value is
        // right.
        EXPECT_EQ(std::to_string(size->w), r.width) << r.file << " width";
        EXPECT_EQ(std::to_string(size->h), r.height) << r.file << " height";
    }
    EXPECT_GT(pictures, 0);
}

// A scaled picture blends each shown edge pixel with its neighbours. Its fully
// transparent pixels beside a shown one must carry the colour of one of those
// shown neighbours: stored black (or any other colour), they make a dark halo.
// Gives the number of transparent edge pixels that do not, and how many were checked.
std::pair<int, int> strayEdgeColours(SDL_Surface* picture) {
    // Works on a converted copy, so palette and RGB pictures are handled alike; the caller still
    // owns the original. On a little-endian machine this format stores red, green, blue, alpha in
    // that byte order, which makes p[3] the alpha.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ABGR8888, 0);
    if (rgba == nullptr)
        return {-1, 0};
    const int w = rgba->w, h = rgba->h;
    auto at = [rgba](int x, int y) {
        // Rows are pitch bytes apart, which can be more than w * 4 when rows are padded.
        return static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch + x * 4;
    };
    int stray = 0, checked = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Uint8* p = at(x, y);
            // Only fully transparent pixels are of interest; a partly transparent one counts as
            // shown.
            if (p[3] != 0)
                continue;
            bool beside = false, matches = false;
            // Left, right, up and down. Diagonal neighbours are not looked at.
            const int dx[] = {-1, 1, 0, 0}, dy[] = {0, 0, -1, 1};
            for (int k = 0; k < 4; ++k) {
                const int nx = x + dx[k], ny = y + dy[k];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                    continue;
                const Uint8* q = at(nx, ny);
                if (q[3] == 0)
                    continue;
                beside = true;
                // One matching neighbour is enough, because a pixel between two colours cannot
                // carry both. Beside a shown pixel of 200, 30, 30 a hidden one stored as 200, 30,
                // 30 is fine, while 0, 0, 0 is stray unless another neighbour is black.
                matches = matches || (p[0] == q[0] && p[1] == q[1] && p[2] == q[2]);
            }
            // A transparent pixel with no shown neighbour is not counted, so the colour stored in
            // the empty parts of a picture does not matter.
            if (beside) {
                ++checked;
                stray += matches ? 0 : 1;
            }
        }
    }
    SDL_FreeSurface(rgba);
    return {stray, checked};
}

TEST(Assets, TransparentPixelsBesideTheDrawingCarryItsEdgeColour) {
    int withEdges = 0;
    for (const auto& r : manifest().rows) {
        if (r.kind != "picture")
            continue;
        // Loaded again here because pictureSize() keeps the size and not the pixels.
        SDL_Surface* s = IMG_Load(path(r.file).c_str());
        if (s == nullptr) {
            ADD_FAILURE() << r.file << " does not decode: " << IMG_GetError();
            continue;
        }
        const auto [stray, checked] = strayEdgeColours(s);
        // Freed before the ASSERT, which leaves the test at once and would otherwise leak the
        // surface.
        SDL_FreeSurface(s);
        ASSERT_GE(stray, 0) << r.file << " cannot be read as RGBA: " << SDL_GetError();
        withEdges += checked > 0 ? 1 : 0;
        EXPECT_EQ(stray, 0) << r.file << ": " << stray << " of its " << checked
                            << " transparent edge pixels do not carry a shown neighbour's colour "
                               "(tools/assets/common.py bleeds them when it writes the picture)";
    }
    // Most of the game's pictures are cut-outs: a run over none would prove nothing.
    EXPECT_GT(withEdges, 0);
}

// Windows picks an icon's image by size: 16 in lists, 32 on the taskbar, 48
// on the desktop, 256 for large tiles; the others are scaled from the nearest.
TEST(Assets, WindowsIconHoldsTheAppIconAtEachSizeWindowsAsksFor) {
    int icons = 0;
    for (const auto& r : manifest().rows) {
        if (r.kind != "icon")
            continue;
        ++icons;
        SCOPED_TRACE(r.file);
        std::ifstream in(path(r.file), std::ios::binary);
        // The extra parentheses round the first iterator keep this from being read as a function
        // declaration.
        const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Reads two bytes, low byte first: 0x20 then 0x01 gives 0x0120, or 288. Going through
        // unsigned char stops bytes from 0x80 up from turning negative. There is no bounds check,
        // so the size assertions below have to come before the reads they cover.
        const auto u16 = [&data](std::size_t at) {
            return static_cast<unsigned>(static_cast<unsigned char>(data[at])) |
                   static_cast<unsigned>(static_cast<unsigned char>(data[at + 1])) << 8;
        };
        const auto u32 = [&u16](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
        // The header is 6 bytes: a zero word, the type and the number of images. The size is
        // asserted first since the next reads depend on it.
        ASSERT_GE(data.size(), 6u);
        EXPECT_EQ(u16(0), 0u);
        ASSERT_EQ(u16(2), 1u) << "not an icon file";
        const unsigned count = u16(4);
        // Each image has a directory entry of 16 bytes. Once this holds, all entry reads in the
        // loop are within the data.
        ASSERT_GE(data.size(), 6u + 16u * count) << "the directory is cut short";
        std::set<int> sizes;
        // Where the next image has to begin. With four images the directory ends at 6 + 16 * 4 =
        // 70, so the first offset must be 70, and each later one the end of the image before.
        std::size_t end = 6 + 16 * count;
        for (unsigned i = 0; i < count; ++i) {
            const std::size_t entry = 6 + 16 * i;
            // One byte cannot hold 256, so the format writes it as 0.
            const int w = static_cast<unsigned char>(data[entry]) == 0 ? 256 : static_cast<unsigned char>(data[entry]);
            const int h =
                static_cast<unsigned char>(data[entry + 1]) == 0 ? 256 : static_cast<unsigned char>(data[entry + 1]);
            // Bytes 8 to 11 of an entry give the image's length and bytes 12 to 15 its position
            // from the start of the file.
            const std::size_t bytes = u32(entry + 8);
            const std::size_t offset = u32(entry + 12);
            SCOPED_TRACE("image " + std::to_string(w) + "x" + std::to_string(h));
            EXPECT_EQ(w, h);
            EXPECT_EQ(offset, end) << "the images follow the directory and each other without gaps or overlaps";
            // Fatal, unlike the check above, because the loader below is handed this range of
            // memory.
            ASSERT_LE(offset + bytes, data.size()) << "the image runs past the end of the file";
            end = offset + bytes;
            EXPECT_TRUE(sizes.insert(w).second) << "the size comes twice";
            // This wraps the bytes without copying them, so data has to outlive rw. IMG_LoadPNG_RW
            // leaves the stream open, hence the close that follows.
            SDL_RWops* rw = SDL_RWFromConstMem(data.data() + offset, static_cast<int>(bytes));
            SDL_Surface* image = IMG_LoadPNG_RW(rw);
            SDL_RWclose(rw);
            ASSERT_NE(image, nullptr) << "not a PNG: " << IMG_GetError();
            // The directory's size is only a claim; the decoded picture has to agree with it.
            EXPECT_EQ(image->w, w);
            EXPECT_EQ(image->h, h);
            // The same drawing as the desktop icon of that size, pixel for pixel.
            SDL_Surface* desktop = IMG_Load(path("tindlebrook_icon_" + std::to_string(w) + ".png").c_str());
            if (desktop == nullptr) {
                ADD_FAILURE() << "no desktop icon of that size to compare with";
            } else {
                // Both are brought to one pixel format, so that equal drawings have equal bytes
                // even if the two files were stored differently.
                SDL_Surface* a = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_Surface* b = SDL_ConvertSurfaceFormat(desktop, SDL_PIXELFORMAT_RGBA32, 0);
                ASSERT_TRUE(a != nullptr && b != nullptr && a->w == b->w && a->h == b->h);
                bool same = true;
                for (int y = 0; y < a->h && same; ++y) {
                    // Compared row by row and only over a->w * 4 bytes, because padding at the end
                    // of a row may differ between surfaces.
                    same = std::equal(static_cast<const unsigned char*>(a->pixels) + y * a->pitch,
                                      static_cast<const unsigned char*>(a->pixels) + y * a->pitch + a->w * 4,
                                      static_cast<const unsigned char*>(b->pixels) + y * b->pitch);
                }
                EXPECT_TRUE(same) << "differs from the desktop icon";
                SDL_FreeSurface(a);
                SDL_FreeSurface(b);
                SDL_FreeSurface(desktop);
            }
            SDL_FreeSurface(image);
        }
        // After the last image end must be the file's length; with the offset check in the loop
        // this accounts for each byte.
        EXPECT_EQ(end, data.size()) << "bytes after the last image";
        for (const int wanted : {16, 32, 48, 256}) EXPECT_TRUE(sizes.count(wanted)) << "no " << wanted << " image";
    }
    EXPECT_EQ(icons, 1) << "one icon file, the one the Windows program is built with";
}

TEST(Assets, BackgroundsFillTheCanvasExactly) {
    for (const auto& file : kBackgrounds) {
        auto size = pictureSize(file);
        ASSERT_TRUE(size) << file << " does not decode";
        EXPECT_EQ(size->w, 1024) << file;
        EXPECT_EQ(size->h, 768) << file;
    }
}

// Length and peak of a decoded chunk, in the mixer's 16-bit format.
struct SoundFacts {
    // Stays 0 when the mixer cannot be queried, which the caller's lower limits then report as an
    // empty sound.
    double seconds = 0;
    int peak = 0;
};

SoundFacts facts(const Mix_Chunk* c) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    SoundFacts f;
    // Frequency and channel count are read back from the mixer instead of assumed from SetUp, and
    // the test for zero protects the division below.
    if (!Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0)
        return f;
    // Relies on SetUp opening the mixer with AUDIO_S16SYS. Another format there would make these
    // samples meaningless.
    const auto* samples = reinterpret_cast<const int16_t*>(c->abuf);
    // alen is in bytes, and n counts the samples of all channels together.
    const size_t n = c->alen / sizeof(int16_t);
    // Widened to int before abs, since 32768, the size of the lowest sample, does not fit in 16
    // bits.
    for (size_t i = 0; i < n; ++i) f.peak = std::max(f.peak, std::abs(static_cast<int>(samples[i])));
    // For one channel at 22050 Hz, 44100 bytes are 22050 samples, which is 1.0 second.
    f.seconds = static_cast<double>(n) / channels / freq;
    return f;
}

TEST(Assets, SoundsDecodeAreAudibleAndShort) {
    // Limits per kind: a speech clip is a name, a word or one short
    // sentence; an effect is a click or a chime.
    struct Limit {
        const char* kind;
        double maxSeconds;
        int minPeak;
    };
    // Speech is normalised to -3 dBFS; encoding can take a few dB off a
    // lone peak, so the floor is -9 dBFS (11626).
    const Limit limits[] = {{"speech", 3.0, 11626}, {"effect", 1.5, 3000}};
    int sounds = 0;
    for (const auto& r : manifest().rows) {
        // Rows of a kind without a limit, such as pictures and fonts, match nothing and are passed
        // over.
        for (const auto& limit : limits) {
            if (r.kind != limit.kind)
                continue;
            ++sounds;
            SCOPED_TRACE(r.file);
            Mix_Chunk* c = Mix_LoadWAV(path(r.file).c_str());
            if (!c) {
                ADD_FAILURE() << r.file << " does not decode: " << Mix_GetError();
                continue;
            }
            auto f = facts(c);
            Mix_FreeChunk(c);
            EXPECT_GT(f.seconds, 0.02) << r.file << " is empty";
            // A voice-over is of kind speech but may last 4 seconds instead of 3. Its loudness
            // limits stay those of speech.
            const double most = isVoiceOver(r.file) ? kVoiceOverSeconds : limit.maxSeconds;
            EXPECT_LE(f.seconds, most) << r.file << " lasts " << f.seconds << " s";
            EXPECT_GE(f.peak, limit.minPeak) << r.file << " is too quiet";
            // A peak of 32767 or 32768 is the end of the 16-bit range, taken as a sign that the
            // wave was cut off there.
            EXPECT_LT(f.peak, 32767) << r.file << " clips";
        }
    }
    EXPECT_GT(sounds, 0);
}

TEST(Assets, VoiceOversLastFourSecondsAtMost) {
    // Goes by the list and not by the manifest, so a voice-over that is unlisted or has the wrong
    // kind is still measured.
    for (const auto& file : kVoiceOvers) {
        Mix_Chunk* c = Mix_LoadWAV(path(file).c_str());
        if (!c) {
            ADD_FAILURE() << file << " does not decode";
            continue;
        }
        auto f = facts(c);
        Mix_FreeChunk(c);
        EXPECT_LE(f.seconds, kVoiceOverSeconds) << file << " lasts " << f.seconds << " s";
    }
}

TEST(Assets, FontsOpenAreTheRightFacesAndHaveEveryLetter) {
    struct Font {
        const char* file;
        const char* family;
        const char* style;
    };
    // The file names are what the screens load, and the faces inside are others: Marker Felt.ttf
    // must hold Andika Bold and arial.ttf Liberation Sans. Swapping in a font that matches the
    // file name would fail here.
    const Font fonts[] = {{"Marker Felt.ttf", "Andika", "Bold"}, {"arial.ttf", "Liberation Sans", "Regular"}};
    for (const auto& font : fonts) {
        SCOPED_TRACE(font.file);
        TTF_Font* f = TTF_OpenFont(path(font.file).c_str(), 40);
        if (!f) {
            ADD_FAILURE() << font.file << " does not open: " << TTF_GetError();
            continue;
        }
        // The names belong to the open font, so they are compared before it is closed.
        EXPECT_STREQ(TTF_FontFaceFamilyName(f), font.family);
        EXPECT_STREQ(TTF_FontFaceStyleName(f), font.style);
        // Collects the absent characters, so one failure shows the whole list instead of stopping
        // at the first.
        std::string missing;
        for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"))
            if (!TTF_GlyphIsProvided(f, static_cast<Uint16>(c)))
                missing += c;
        EXPECT_EQ(missing, "") << "glyphs missing";
        TTF_CloseFont(f);
    }
}

TEST(Layout, EveryPictureStaysOnTheCanvas) {
    for (const auto& p : layout().places) {
        for (const auto& file : p.files) {
            auto b = boxOf(p, file);
            if (!b) {
                ADD_FAILURE() << p.screen << ": " << file << " does not decode";
                continue;
            }
            // Edges on the border are allowed: a picture 1024 wide centred at x 512 spans 0 to
            // 1024 and passes.
            EXPECT_TRUE(b->left >= 0 && b->bottom >= 0 && b->right <= kCanvasW && b->top <= kCanvasH)
                << p.screen << ": " << p.item << " (" << file << ") spans x " << b->left << ".." << b->right << ", y "
                << b->bottom << ".." << b->top;
        }
    }
}

TEST(Layout, ItemsThatMustNotTouchKeepApart) {
    int pairs = 0;
    for (const auto& rule : layout().apart) {
        const Place* a = placeOf(rule.screen, rule.a);
        const Place* b = placeOf(rule.screen, rule.b);
        // Fatal, because the loops below use both pointers.
        ASSERT_TRUE(a && b) << rule.screen << ": unknown item in " << rule.a << " / " << rule.b;
        // Each picture either sprite can show, against each of the other's.
        for (const auto& fa : a->files) {
            for (const auto& fb : b->files) {
                // Sizes come from the cache, so the many combinations cost little more than the
                // arithmetic.
                auto ba = boxOf(*a, fa), bb = boxOf(*b, fb);
                if (!ba || !bb) {
                    ADD_FAILURE() << rule.screen << ": " << fa << " or " << fb << " does not decode";
                    continue;
                }
                ++pairs;
                EXPECT_FALSE(overlap(*ba, *bb))
                    << rule.screen << ": " << rule.a << " (" << fa << ") overlaps " << rule.b << " (" << fb << ")";
            }
        }
    }
    EXPECT_GT(pairs, 0);
}

TEST(Layout, LabelsFitTheirPanelsAndKeepClearOfTheirNeighbours) {
    for (const auto& rule : layout().labelRules) {
        // Stays null when the rule names a label the screen does not have; the ASSERT below
        // catches that together with an unknown sprite.
        const Label* label = nullptr;
        for (const auto& l : layout().labels)
            if (l.screen == rule.screen && l.item == rule.label)
                label = &l;
        const Place* p = placeOf(rule.screen, rule.item);
        ASSERT_TRUE(label && p) << rule.screen << ": unknown item in " << rule.label << " / " << rule.item;
        // All texts are tried against all pictures the sprite can show, so a plate in level 1 is
        // checked with 26 letters on each of 14 colours.
        for (const auto& t : label->texts) {
            auto lb = labelBox(*label, t);
            ASSERT_TRUE(lb) << label->font << " cannot measure " << t << ": " << TTF_GetError();
            for (const auto& file : p->files) {
                auto pb = boxOf(*p, file);
                ASSERT_TRUE(pb) << file << " does not decode";
                if (rule.inside) {
                    EXPECT_TRUE(inside(*lb, *pb)) << rule.screen << ": " << rule.label << " \"" << t
                                                  << "\" sticks out of " << rule.item << " (" << file << ")";
                } else {
                    // Uses the same strict test as the sprites, so a label touching its neighbour
                    // fails.
                    EXPECT_FALSE(overlap(*lb, *pb)) << rule.screen << ": " << rule.label << " \"" << t << "\" overlaps "
                                                    << rule.item << " (" << file << ")";
                }
            }
        }
    }
}

TEST(Layout, OverlapCountsTouchingEdges) {
    // The rule above is only as good as this predicate.
    struct Case {
        Box a, b;
        bool expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 20, 10}, true},     // shared edge
        {{0, 0, 10, 10}, {10, 10, 20, 20}, true},    // shared corner
        {{0, 0, 10, 10}, {10.5, 0, 20, 10}, false},  // a gap to the right
        {{0, 0, 10, 10}, {0, -5, 10, -0.5}, false},  // a gap below
        {{0, 0, 10, 10}, {2, 2, 4, 4}, true},        // one inside the other
    };
    for (const auto& c : cases) {
        // Each case is tried both ways round, since allApart() registers a pair in one order only
        // and depends on the answer being the same.
        EXPECT_EQ(overlap(c.a, c.b), c.expected);
        EXPECT_EQ(overlap(c.b, c.a), c.expected);
    }
}

TEST(Words, Level1PicturesBeginWithTheirLetterAndTheirSoundsSayThem) {
    // The position in the list is the letter: index 0 is a, with sound level1_1.mp3. Reordering
    // kLevel1Pictures would therefore break the match.
    for (size_t k = 0; k < kLevel1Pictures.size(); ++k) {
        const char letter = kLetters[k];
        const std::string word = wordOf(kLevel1Pictures[k]);
        EXPECT_EQ(word.substr(0, 1), std::string(1, letter)) << kLevel1Pictures[k] << ": " << word;
        // The letter's sound says the letter and the picture's word.
        const std::string sound = "level1_" + std::to_string(k + 1) + ".mp3";
        EXPECT_EQ(wordOf(sound), word) << sound;
        // An unlisted sound has already been reported by wordOf(); the guard just avoids using a
        // null row.
        if (const Row* r = find(sound)) {
            // The spoken text has to start with the capital and a full stop, "A." for the first
            // sound.
            EXPECT_EQ(r->text.substr(0, 2), std::string(1, static_cast<char>(letter - 'a' + 'A')) + ".") << sound;
        }
    }
}

TEST(Words, LetterQuizPicturesNamesAndSoundsAgree) {
    for (int n = 1; n <= 26; ++n) {
        // Files count from 1 and the string from 0. For n = 3 the letter is c, and the files are
        // alphabet1_3.png, Name1_3.png and c_1.mp3.
        const char letter = kLetters[static_cast<size_t>(n - 1)];
        const std::string picture = "alphabet1_" + std::to_string(n) + ".png";
        const std::string name = "Name1_" + std::to_string(n) + ".png";
        const std::string sound = std::string(1, letter) + "_1.mp3";
        const std::string word = wordOf(picture);
        EXPECT_EQ(word.substr(0, 1), std::string(1, letter)) << picture << ": " << word;
        EXPECT_EQ(wordOf(name), word) << name << " names another word than " << picture;
        EXPECT_TRUE(std::none_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            << name << " is written in small letters";
        EXPECT_EQ(wordOf(sound), word) << sound << " says another word than " << picture;
        // The prompt shows the capital and the small letter, the tile the small one.
        const std::string pair = {static_cast<char>(letter - 'a' + 'A'), letter};
        EXPECT_EQ(wordOf("alphabet" + std::to_string(n) + ".png"), pair);
        EXPECT_EQ(wordOf("Words1_" + std::to_string(n) + ".png"), std::string(1, letter));
    }
}

TEST(Words, ItemPicturesHaveTheRightFirstAndMiddleLetters) {
    for (int n = 1; n <= 20; ++n) {
        const std::string file = "Middle1_" + std::to_string(n) + ".png";
        const std::string word = wordOf(file);
        const auto& middle = kMiddleSounds[n - 1];
        const auto& first = kBeginningSounds[n - 1];
        // For item 20 the middle table gives {"toub", 3}, so u, and the beginning table {"bout",
        // 4}, so t: the word has to start with t and have u in the middle.
        const char middleLetter = middle.options[middle.right - 1];
        const char firstLetter = first.options[first.right - 1];
        // Fatal, because front() and the indexing below need at least one letter.
        ASSERT_FALSE(word.empty()) << file;
        EXPECT_EQ(word.front(), firstLetter) << file << ": " << word;
        // An odd length is what gives a word a single middle letter. Three letters have it at
        // index 3 / 2 = 1, five letters at 5 / 2 = 2.
        EXPECT_EQ(word.size() % 2, 1u) << file << ": " << word << " has no single middle letter";
        EXPECT_EQ(word[word.size() / 2], middleLetter) << file << ": " << word;
    }
}

// The licence of the pictures and effects made for the game itself.
const std::string kOwnLicence = "own work, same licence as the game";

TEST(Credits, EveryThirdPartyFileIsCreditedWithItsLicenceText) {
    std::ifstream in(path("CREDITS.md"));
    ASSERT_TRUE(in.good()) << "CREDITS.md is missing";
    const std::string credits((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> named;
    for (const auto& r : manifest().rows) {
        if (r.licence == kOwnLicence)
            continue;
        SCOPED_TRACE(r.file);
        // The backquotes are part of the search, so a name that is only a piece of a longer one
        // does not count as credited.
        EXPECT_NE(credits.find("`" + r.file + "`"), std::string::npos) << r.file << " is not in CREDITS.md";
        const auto at = r.licence.find("licences/");
        if (at == std::string::npos) {
            ADD_FAILURE() << r.file << ": licence " << r.licence << " names no licence text";
            continue;
        }
        // The path runs up to the first bracket, blank, semicolon or comma, or to the end of the
        // field. "Some licence (licences/text.txt)" gives licences/text.txt.
        const auto end = r.licence.find_first_of(") ;,", at);
        const std::string text = r.licence.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Many files share a licence text; the set means each is looked up in the credits once,
        // after the loop.
        named.insert(text);
        EXPECT_TRUE(std::filesystem::is_regular_file(path(text))) << text << " is missing";
    }
    // Every font, speech clip and Noto picture is third-party material.
    for (const auto& r : manifest().rows) {
        // Guards the shortcut at the top of the loop above: marking such a file as own work would
        // let it skip the credit checks, so that is a failure in itself.
        if (r.kind == "font" || r.kind == "speech" || r.source.find("Noto") != std::string::npos) {
            EXPECT_NE(r.licence, kOwnLicence) << r.file << " is third-party material";
        }
    }
    for (const auto& text : named)
        EXPECT_NE(credits.find(text), std::string::npos) << "CREDITS.md does not point to " << text;
}

}  // namespace
