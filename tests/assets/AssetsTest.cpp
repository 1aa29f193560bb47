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

const std::string kAssets = TB_ASSETS_DIR;
constexpr double kCanvasW = 1024.0;
constexpr double kCanvasH = 768.0;

const std::vector<std::string> kColumns = {"file",   "kind",    "width",  "height", "word",
                                           "text",   "source",  "licence", "reason"};

struct Row {
    std::string file, kind, width, height, word, text, source, licence, reason;
    int line = 0;
};

std::string path(const std::string& file) { return kAssets + "/" + file; }

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) out.push_back(field);
    if (!line.empty() && line.back() == '\t') out.emplace_back();
    return out;
}

struct Manifest {
    std::vector<std::string> header;
    std::vector<Row> rows;
    std::map<std::string, Row> byFile;
    std::vector<std::string> problems;  // malformed lines, found while reading
};

const Manifest& manifest() {
    static const Manifest m = [] {
        Manifest r;
        std::ifstream in(path("manifest.tsv"));
        if (!in) {
            r.problems.push_back("cannot open " + path("manifest.tsv"));
            return r;
        }
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            auto f = splitTabs(line);
            if (n == 1) {
                r.header = f;
                continue;
            }
            if (f.size() != kColumns.size()) {
                r.problems.push_back("line " + std::to_string(n) + " has " + std::to_string(f.size()) +
                                     " fields");
                continue;
            }
            Row row{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], n};
            if (!r.byFile.emplace(row.file, row).second)
                r.problems.push_back("line " + std::to_string(n) + ": " + row.file + " is listed twice");
            r.rows.push_back(row);
        }
        return r;
    }();
    return m;
}

const Row* find(const std::string& file) {
    auto it = manifest().byFile.find(file);
    return it == manifest().byFile.end() ? nullptr : &it->second;
}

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
    static std::map<std::string, std::optional<Size>> cache;
    auto it = cache.find(file);
    if (it != cache.end()) return it->second;
    std::optional<Size> size;
    if (SDL_Surface* s = IMG_Load(path(file).c_str())) {
        size = Size{s->w, s->h};
        SDL_FreeSurface(s);
    }
    cache.emplace(file, size);
    return size;
}

// ------------------------------------------------------------ environment

class MediaEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Sounds are only decoded, never heard: no audio device is needed.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0) << IMG_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        ASSERT_NE(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, 0) << Mix_GetError();
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new MediaEnvironment);

// --------------------------------------------------- what the screens load

// Every file a screen loads by name. A file missing from the manifest or
// from the folder fails the test by its name.
std::vector<std::string> loadedFiles() {
    std::vector<std::string> files = {
        // fonts
        "Marker Felt.ttf", "arial.ttf",
        // main menu
        "main_bg_ipad.png", "Main_title_pic.png", "Main_Wordmoss.png", "btn_play.png",
        "MainScreentitle.mp3", "play_btn_click.mp3",
        // level selection
        "LevelScreen_bg_ipad.png", "lvl_1.png", "lvl_2.png", "lvl_3.png", "lvl_4.png", "lvl_5.png",
        "btn_bck.png", "Select_a_level.mp3", "click.mp3",
    };
    return files;
}

const std::vector<std::string> kBackgrounds = {"main_bg_ipad.png", "LevelScreen_bg_ipad.png"};

// --------------------------------------------------------------- layouts

// A picture centred on its canvas position (origin bottom left, y up).
struct Place {
    const char* screen;
    const char* item;
    const char* file;
    double x, y;
};

const std::vector<Place> kPlaces = {
    {"main menu", "titlePicture", "Main_title_pic.png", 490, 572},
    {"main menu", "wordmark", "Main_Wordmoss.png", 473, 452},
    {"main menu", "playButton", "btn_play.png", 468, 274},
    {"level selection", "levelButton1", "lvl_1.png", 166, 510},
    {"level selection", "levelButton2", "lvl_2.png", 506, 510},
    {"level selection", "levelButton3", "lvl_3.png", 824, 510},
    {"level selection", "levelButton4", "lvl_4.png", 326, 170},
    {"level selection", "levelButton5", "lvl_5.png", 706, 170},
    {"level selection", "backButton", "btn_bck.png", 100, 100},
};

// Pairs of items whose boxes must not share a point; touching overlaps.
struct Apart {
    const char* screen;
    const char* a;
    const char* b;
};

std::vector<Apart> apartRules() {
    std::vector<Apart> rules = {
        {"main menu", "titlePicture", "playButton"},
        {"main menu", "wordmark", "playButton"},
    };
    const char* levelSelection[] = {"levelButton1", "levelButton2", "levelButton3",
                                    "levelButton4", "levelButton5", "backButton"};
    for (size_t i = 0; i < std::size(levelSelection); ++i)
        for (size_t j = i + 1; j < std::size(levelSelection); ++j)
            rules.push_back({"level selection", levelSelection[i], levelSelection[j]});
    return rules;
}

struct Box {
    double left, bottom, right, top;
};

std::optional<Box> boxOf(const Place& p) {
    auto size = pictureSize(p.file);
    if (!size) return std::nullopt;
    return Box{p.x - size->w / 2.0, p.y - size->h / 2.0, p.x + size->w / 2.0, p.y + size->h / 2.0};
}

const Place* placeOf(const std::string& screen, const std::string& item) {
    for (const auto& p : kPlaces)
        if (screen == p.screen && item == p.item) return &p;
    return nullptr;
}

bool overlap(const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

// ================================================================= tests

TEST(Manifest, IsWellFormed) {
    const auto& m = manifest();
    for (const auto& p : m.problems) ADD_FAILURE() << p;
    EXPECT_EQ(m.header, kColumns);
    ASSERT_FALSE(m.rows.empty());
    const std::set<std::string> kinds = {"picture", "speech", "effect", "font"};
    for (const auto& r : m.rows) {
        SCOPED_TRACE(r.file + " (manifest line " + std::to_string(r.line) + ")");
        EXPECT_TRUE(kinds.count(r.kind)) << "unknown kind " << r.kind;
        if (r.kind == "picture") {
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
    for (const auto& r : manifest().rows)
        EXPECT_TRUE(std::filesystem::is_regular_file(path(r.file))) << r.file << " is listed but missing";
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
        EXPECT_NE(find(file), nullptr) << file << " is not in the manifest";
        std::ifstream f(path(file), std::ios::binary);
        EXPECT_TRUE(f.good()) << file << " is missing from the assets folder";
    }
}

TEST(Assets, PicturesDecodeAtTheirManifestSize) {
    int pictures = 0;
    for (const auto& r : manifest().rows) {
        if (r.kind != "picture") continue;
        ++pictures;
        SCOPED_TRACE(r.file);
        auto size = pictureSize(r.file);
        if (!size) {
            ADD_FAILURE() << r.file << " does not decode: " << IMG_GetError();
            continue;
        }
        EXPECT_EQ(std::to_string(size->w), r.width) << r.file << " width";
        EXPECT_EQ(std::to_string(size->h), r.height) << r.file << " height";
    }
    EXPECT_GT(pictures, 0);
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
    double seconds = 0;
    int peak = 0;
};

SoundFacts facts(const Mix_Chunk* c) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    SoundFacts f;
    if (!Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0) return f;
    const auto* samples = reinterpret_cast<const int16_t*>(c->abuf);
    const size_t n = c->alen / sizeof(int16_t);
    for (size_t i = 0; i < n; ++i) f.peak = std::max(f.peak, std::abs(static_cast<int>(samples[i])));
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
    const Limit limits[] = {{"speech", 3.0, 16384 /* about -6 dBFS: normalised near -3 */},
                            {"effect", 1.5, 3000}};
    int sounds = 0;
    for (const auto& r : manifest().rows) {
        for (const auto& limit : limits) {
            if (r.kind != limit.kind) continue;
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
            EXPECT_LE(f.seconds, limit.maxSeconds) << r.file << " lasts " << f.seconds << " s";
            EXPECT_GE(f.peak, limit.minPeak) << r.file << " is too quiet";
            EXPECT_LT(f.peak, 32767) << r.file << " clips";
        }
    }
    EXPECT_GT(sounds, 0);
}

TEST(Assets, VoiceOversLastAboutTwoSecondsAtMost) {
    const char* voiceOvers[] = {"MainScreentitle.mp3", "Select_a_level.mp3"};
    for (const char* file : voiceOvers) {
        Mix_Chunk* c = Mix_LoadWAV(path(file).c_str());
        ASSERT_NE(c, nullptr) << file << " does not decode";
        auto f = facts(c);
        Mix_FreeChunk(c);
        EXPECT_LE(f.seconds, 2.4) << file << " lasts " << f.seconds << " s";
    }
}

TEST(Assets, FontsOpenAreTheRightFacesAndHaveEveryLetter) {
    struct Font {
        const char* file;
        const char* family;
        const char* style;
    };
    const Font fonts[] = {{"Marker Felt.ttf", "Andika", "Bold"}, {"arial.ttf", "Liberation Sans", "Regular"}};
    for (const auto& font : fonts) {
        SCOPED_TRACE(font.file);
        TTF_Font* f = TTF_OpenFont(path(font.file).c_str(), 40);
        if (!f) {
            ADD_FAILURE() << font.file << " does not open: " << TTF_GetError();
            continue;
        }
        EXPECT_STREQ(TTF_FontFaceFamilyName(f), font.family);
        EXPECT_STREQ(TTF_FontFaceStyleName(f), font.style);
        std::string missing;
        for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789Q"))
            if (!TTF_GlyphIsProvided(f, static_cast<Uint16>(c))) missing += c;
        EXPECT_EQ(missing, "") << "glyphs missing";
        TTF_CloseFont(f);
    }
}

TEST(Layout, EveryPictureStaysOnTheCanvas) {
    for (const auto& p : kPlaces) {
        auto b = boxOf(p);
        if (!b) {
            ADD_FAILURE() << p.screen << ": " << p.file << " does not decode";
            continue;
        }
        EXPECT_TRUE(b->left >= 0 && b->bottom >= 0 && b->right <= kCanvasW && b->top <= kCanvasH)
            << p.screen << ": " << p.item << " (" << p.file << ") spans x " << b->left << ".." << b->right
            << ", y " << b->bottom << ".." << b->top;
    }
}

TEST(Layout, ItemsThatMustNotTouchKeepApart) {
    for (const auto& rule : apartRules()) {
        const Place* a = placeOf(rule.screen, rule.a);
        const Place* b = placeOf(rule.screen, rule.b);
        ASSERT_TRUE(a && b) << rule.screen << ": unknown item in " << rule.a << " / " << rule.b;
        auto ba = boxOf(*a), bb = boxOf(*b);
        if (!ba || !bb) {
            ADD_FAILURE() << rule.screen << ": " << a->file << " or " << b->file << " does not decode";
            continue;
        }
        EXPECT_FALSE(overlap(*ba, *bb)) << rule.screen << ": " << rule.a << " (" << a->file << ") overlaps "
                                        << rule.b << " (" << b->file << ")";
    }
}

TEST(Layout, OverlapCountsTouchingEdges) {
    // The rule above is only as good as this predicate.
    struct Case {
        Box a, b;
        bool expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 20, 10}, true},      // shared edge
        {{0, 0, 10, 10}, {10, 10, 20, 20}, true},     // shared corner
        {{0, 0, 10, 10}, {10.5, 0, 20, 10}, false},   // a gap to the right
        {{0, 0, 10, 10}, {0, -5, 10, -0.5}, false},   // a gap below
        {{0, 0, 10, 10}, {2, 2, 4, 4}, true},         // one inside the other
    };
    for (const auto& c : cases) {
        EXPECT_EQ(overlap(c.a, c.b), c.expected);
        EXPECT_EQ(overlap(c.b, c.a), c.expected);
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
        if (r.licence == kOwnLicence) continue;
        SCOPED_TRACE(r.file);
        EXPECT_NE(credits.find("`" + r.file + "`"), std::string::npos) << r.file << " is not in CREDITS.md";
        const auto at = r.licence.find("licences/");
        if (at == std::string::npos) {
            ADD_FAILURE() << r.file << ": licence " << r.licence << " names no licence text";
            continue;
        }
        const auto end = r.licence.find_first_of(") ;,", at);
        const std::string text = r.licence.substr(at, end == std::string::npos ? std::string::npos : end - at);
        named.insert(text);
        EXPECT_TRUE(std::filesystem::is_regular_file(path(text))) << text << " is missing";
    }
    // Every font, speech clip and Noto picture is third-party material.
    for (const auto& r : manifest().rows) {
        if (r.kind == "font" || r.kind == "speech" || r.source.find("Noto") != std::string::npos) {
            EXPECT_NE(r.licence, kOwnLicence) << r.file << " is third-party material";
        }
    }
    for (const auto& text : named)
        EXPECT_NE(credits.find(text), std::string::npos) << "CREDITS.md does not point to " << text;
}

}  // namespace
