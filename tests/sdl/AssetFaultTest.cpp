// Broken asset files through a visit of every screen: each fault of each kind
// of file gives one warning naming the file, and everything else is drawn as
// with the whole asset set.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/RenderList.h"
#include "engine/sdl/ShotRenderer.h"
#include "tests/sdl/SdlTestSupport.h"
#include "tests/support/GameDriver.h"

namespace {

namespace fs = std::filesystem;

// DamagedInside keeps the file's length and structure and spoils what it
// holds: a font's glyph outlines zeroed.
enum class Fault { Missing, Half, RandomBytes, WrongKind, DamagedInside };

struct Case {
    // Also steers the test: "background" leaves out the pixel comparison, and "sound" leaves out
    // the check that the file is seen on some screen.
    const char* kind;
    const char* file;
    const char* otherKind;  // a valid file of another kind, for WrongKind
    Fault fault;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// The names are indexed by the value of Fault: a new fault needs its name at the same place in the
// list.
void PrintTo(const Case& c, std::ostream* os) {
    static const char* faults[] = {"missing", "half", "random", "wrong-kind", "damaged-inside"};
    *os << c.kind << '/' << faults[static_cast<int>(c.fault)];
}

// What one screen of the visit showed.
struct Seen {
    std::vector<engine::DrawItem> items;
    engine::sdl::SurfacePtr image;
};

// Stream buffer iterators read raw bytes and skip no whitespace. A file that cannot be opened
// gives an empty vector, not an error.
std::vector<unsigned char> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::vector<unsigned char>& b) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Reads a big-endian number. Each byte is widened before its shift, because a byte of 128 or more
// shifted by 24 would not fit a signed int. The caller must make sure that four bytes follow `at`.
std::uint32_t be32(const std::vector<unsigned char>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

// A font with its glyf table's bytes zeroed, found from its table directory.
void zeroGlyphs(std::vector<unsigned char>& font) {
    // A font file starts with a 12-byte header, whose bytes 4 and 5 hold the number of tables,
    // followed by one 16-byte entry for each table: tag, checksum, offset, length. With 24 tables
    // the entries run from byte 12 up to byte 396.
    const std::size_t tables = (std::size_t{font[4]} << 8) | font[5];
    for (std::size_t entry = 12; entry < 12 + tables * 16; entry += 16) {
        if (std::equal(font.begin() + static_cast<std::ptrdiff_t>(entry),
                       font.begin() + static_cast<std::ptrdiff_t>(entry) + 4, "glyf")) {
            // Offset and length come from the entry itself. The directory is left as it was, so
            // the glyph table is still found where it is said to be, only with nothing usable in
            // it.
            std::fill_n(font.begin() + static_cast<std::ptrdiff_t>(be32(font, entry + 8)), be32(font, entry + 12), 0);
            return;
        }
    }
    ADD_FAILURE() << "the font has no glyf table";
}

// The game's assets as links, with `c.file` broken the way the case says.
void makeAssets(const fs::path& dir, const Case* c) {
    const fs::path source = TB_ASSETS_DIR;
    for (const auto& entry : fs::directory_iterator(source)) {
        const std::string name = entry.path().filename().string();
        // The broken file must not be linked: writing to it later would go through the link and
        // spoil the real asset.
        if (c == nullptr || name != c->file) {
            fs::create_symlink(entry.path(), dir / name);
        }
    }
    if (c == nullptr) {
        return;
    }
    std::vector<unsigned char> whole = bytesOf(source / c->file);
    switch (c->fault) {
        // Nothing to write, as the loop above already left the file out.
        case Fault::Missing:
            break;
        case Fault::Half:
            whole.resize(whole.size() / 2);
            writeBytes(dir / c->file, whole);
            break;
        case Fault::RandomBytes: {
            // A fixed seed, and a generator whose sequence the C++ standard lays down, so a
            // failure comes back with the same bytes on the next run. The file keeps its length.
            std::mt19937 random(11);
            for (auto& b : whole) {
                b = static_cast<unsigned char>(random());
            }
            writeBytes(dir / c->file, whole);
            break;
        }
        case Fault::WrongKind:
            // The other file's bytes go under the wanted name, so the extension and the content
            // disagree.
            writeBytes(dir / c->file, bytesOf(source / c->otherKind));
            break;
        case Fault::DamagedInside:
            zeroGlyphs(whole);
            writeBytes(dir / c->file, whole);
            break;
    }
}

// Main menu, level selection, the five levels; the level buttons' clicks,
// a tap on a quiz option and on the summary-less screen's empty corner.
std::vector<Seen> visit(GameDriver& game, engine::sdl::ShotRenderer& shots) {
    // Seven screens come back in a fixed order, which lets the test pair a broken run with the
    // reference run by index.
    std::vector<Seen> seen;
    auto look = [&] {
        const engine::Scene* scene = game.engine().director().getRunningScene();
        // The list of draw items is taken before the picture is rendered, with no game time
        // between them, so both show the same moment.
        Seen s{collectDrawItems(*scene), nullptr};
        auto error = shots.render(game.engine());
        EXPECT_FALSE(error) << error.value_or("");
        // A copy is needed because the screens outlive `shots`, which is local to run(), and each
        // new render would otherwise change the earlier pictures.
        s.image.reset(SDL_DuplicateSurface(shots.getImage()));
        seen.push_back(std::move(s));
    };
    game.wait(0.6);
    look();
    game.tap(468, 274);
    game.wait(1);
    look();
    const float levels[][2] = {{166, 510}, {506, 510}, {824, 510}, {326, 170}, {706, 170}};
    for (const auto& at : levels) {
        game.tap(at[0], at[1]);
        game.wait(1);
        game.tap(512, 30);
        game.wait(2.5);
        look();
        // Back to the level selection, where the next pair of coordinates has its button.
        game.back();
        game.wait(1);
    }
    return seen;
}

// Kind, file and text must match exactly, positions and sizes to within 0.01. Opacity and font
// size are not compared.
bool sameItem(const engine::DrawItem& a, const engine::DrawItem& b) {
    auto near = [](float x, float y) { return std::abs(x - y) < 0.01f; };
    return a.kind == b.kind && a.file == b.file && a.text == b.text && near(a.rect.origin.x, b.rect.origin.x) &&
           near(a.rect.origin.y, b.rect.origin.y) && near(a.rect.size.width, b.rect.size.width) &&
           near(a.rect.size.height, b.rect.size.height);
}

// Takes the broken file's items out of a list. Both runs are filtered alike, so it does not matter
// whether the broken run still lists such an item or not. For a font this removes the labels set
// in it.
std::vector<engine::DrawItem> without(const std::vector<engine::DrawItem>& items, const std::string& file) {
    std::vector<engine::DrawItem> kept;
    for (const auto& i : items) {
        if (i.file != file) {
            kept.push_back(i);
        }
    }
    return kept;
}

class AssetFaultTest : public ::testing::TestWithParam<Case> {
protected:
    static std::vector<Seen> run(const Case* c, std::vector<std::string>* warnings) {
        // Declared first and so destroyed last: the game and the renderer read from this folder as
        // long as they live.
        sdltest::TempFolder dir;
        makeAssets(dir.path(), c);
        // Every run uses the same seed, without which the quiz questions, and so the screens,
        // could differ for reasons other than the broken file.
        GameDriver game({.seed = 5, .assetDir = dir.str()});
        engine::sdl::ShotRenderer shots(dir.str());
        std::vector<Seen> seen = visit(game, shots);
        if (warnings != nullptr) {
            *warnings = game.warnings();
        }
        return seen;
    }
    static const std::vector<Seen>& reference() {
        // Run once, when first asked for, and then shared by all cases of this process.
        static const std::vector<Seen> seen = run(nullptr, nullptr);
        return seen;
    }
};

TEST_P(AssetFaultTest, OneWarningNamesTheFileAndTheRestOfEveryScreenIsDrawn) {
    const Case& c = GetParam();
    std::vector<std::string> warnings;
    const std::vector<Seen> seen = run(&c, &warnings);
    // The visit can meet the same file on several screens, so exactly one warning also means that
    // it is not repeated.
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    // The quotes are part of the search: a warning about a longer name that merely ends in this
    // one would not match.
    EXPECT_NE(warnings[0].find(std::string("\"") + c.file + "\""), std::string::npos) << warnings[0];

    const std::vector<Seen>& ref = reference();
    ASSERT_EQ(seen.size(), ref.size());
    const bool background = std::string(c.kind) == "background";
    int screensUsingIt = 0;
    for (std::size_t s = 0; s < ref.size(); ++s) {
        const auto kept = without(seen[s].items, c.file);
        const auto wanted = without(ref[s].items, c.file);
        // Use is judged from the reference run, because a broken file may be missing from the
        // other run's list. If filtering shortens the reference list, the screen shows the file.
        screensUsingIt += wanted.size() < ref[s].items.size() ? 1 : 0;
        // This has to stop the test, since the loop below indexes both lists with one counter.
        ASSERT_EQ(kept.size(), wanted.size()) << "screen " << s;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_TRUE(sameItem(kept[i], wanted[i]))
                << "screen " << s << ": " << wanted[i].file << " '" << wanted[i].text << "'";
        }
        if (background) {
            continue;  // everything drawn over it blends with what lies beneath
        }
        // Pixels away from where the broken file would have been are unchanged.
        SDL_Surface* a = seen[s].image.get();
        SDL_Surface* b = ref[s].image.get();
        ASSERT_EQ(a->w, b->w);
        ASSERT_EQ(a->h, b->h);
        int differing = 0;
        // Every third pixel of every third row is looked at, about a ninth of the picture.
        for (int y = 0; y < a->h; y += 3) {
            for (int x = 0; x < a->w; x += 3) {
                bool covered = false;
                for (const auto& item : ref[s].items) {
                    const engine::Rect& r = item.rect;
                    // Surface rows count down from the top while item rectangles count up from the
                    // bottom, so the row is turned over first: in a picture 768 high, row 8
                    // becomes 760. Pixels up to 2 outside a rectangle still count as covered.
                    const float py = static_cast<float>(a->h) - static_cast<float>(y);
                    covered = covered || (item.file == c.file && static_cast<float>(x) >= r.origin.x - 2 &&
                                          static_cast<float>(x) <= r.origin.x + r.size.width + 2 &&
                                          py >= r.origin.y - 2 && py <= r.origin.y + r.size.height + 2);
                }
                const SDL_Color p = sdltest::pixelAt(a, x, y);
                const SDL_Color q = sdltest::pixelAt(b, x, y);
                if (!covered && (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a)) {
                    ++differing;
                }
            }
        }
        EXPECT_EQ(differing, 0) << "screen " << s;
    }
    // A sound is never among the draw items. For the other kinds this guards against a case that
    // passes only because no visited screen uses the file.
    if (std::string(c.kind) != "sound") {
        EXPECT_GT(screensUsingIt, 0) << "the visit shows " << c.file;
    }
}

std::vector<Case> allCases() {
    // The fault given here is only a filler; the loop below overwrites it in each copy.
    const Case kinds[] = {
        {"picture", "menu.png", "click.mp3", Fault::Missing},
        {"background", "main_bg_ipad.png", "arial.ttf", Fault::Missing},
        {"font", "arial.ttf", "menu.png", Fault::Missing},
        {"sound", "click.mp3", "arial.ttf", Fault::Missing},
    };
    std::vector<Case> cases;
    for (const Case& k : kinds) {
        for (Fault f : {Fault::Missing, Fault::Half, Fault::RandomBytes, Fault::WrongKind}) {
            Case c = k;
            c.fault = f;
            cases.push_back(c);
        }
    }
    // Only the font has this case, as zeroGlyphs() understands nothing but font tables. It needs
    // no other file, because `otherKind` is read for WrongKind alone. That makes 4 * 4 + 1 = 17
    // cases.
    cases.push_back({"font", "arial.ttf", nullptr, Fault::DamagedInside});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndFault, AssetFaultTest, ::testing::ValuesIn(allCases()));

}  // namespace
