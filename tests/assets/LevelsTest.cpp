// Checks how the committed assets are heard and seen: every speech clip at
// one loudness (EBU R128, measured here from the whole of the decoded
// samples, as the game plays them), effects no louder than speech, speech
// that starts at once, and word pictures that stand out from the plates they
// are shown on.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifndef TB_ASSETS_DIR
#error "TB_ASSETS_DIR must name the assets folder"
#endif

namespace {

const std::string kAssets = TB_ASSETS_DIR;
constexpr int kRate = 22050;

class MediaEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0) << IMG_GetError();
        ASSERT_NE(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, 0) << Mix_GetError();
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new MediaEnvironment);

// The sound files of the manifest by kind ("speech", "effect").
std::map<std::string, std::vector<std::string>> soundsByKind() {
    std::map<std::string, std::vector<std::string>> out;
    std::ifstream in(kAssets + "/manifest.tsv");
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string file, kind;
        std::getline(fields, file, '\t');
        std::getline(fields, kind, '\t');
        if (kind == "speech" || kind == "effect")
            out[kind].push_back(file);
    }
    return out;
}

std::optional<std::vector<double>> decode(const std::string& file) {
    Mix_Chunk* c = Mix_LoadWAV((kAssets + "/" + file).c_str());
    if (!c)
        return std::nullopt;
    const auto* s = reinterpret_cast<const int16_t*>(c->abuf);
    std::vector<double> out(c->alen / sizeof(int16_t));
    for (size_t i = 0; i < out.size(); ++i) out[i] = s[i] / 32768.0;
    Mix_FreeChunk(c);
    return out;
}

struct Biquad {
    double b0, b1, b2, a1, a2;
    void run(std::vector<double>& x) const {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : x) {
            const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
    }
};

// Integrated loudness (ITU-R BS.1770) of the whole clip, the silence at its
// ends included, as it plays: K-weighting, 400 ms blocks every 100 ms, the
// absolute gate at -70 LUFS and the relative one 10 LU down. A clip shorter
// than a block counts as one block, silence after it.
double integratedLufs(std::vector<double> x, int rate) {
    const double pi = std::numbers::pi;
    {
        const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
        const double k = std::tan(pi * f0 / rate), vh = std::pow(10.0, gain / 20),
                     vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1 + k / q + k * k;
        Biquad{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
               2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0}
            .run(x);
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(pi * f0 / rate), a0 = 1 + k / q + k * k;
        Biquad{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0}.run(x);
    }
    const size_t block = static_cast<size_t>(std::lround(0.4 * rate));
    const size_t step = static_cast<size_t>(std::lround(0.1 * rate));
    if (x.size() < block)
        x.resize(block, 0.0);
    std::vector<double> powers;
    for (size_t start = 0; start + block <= x.size(); start += step) {
        double sum = 0;
        for (size_t i = start; i < start + block; ++i) sum += x[i] * x[i];
        powers.push_back(sum / static_cast<double>(block));
    }
    auto lufs = [](double p) { return p > 0 ? -0.691 + 10 * std::log10(p) : -INFINITY; };
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double p : powers)
            if (lufs(p) > gate) {
                sum += p;
                ++n;
            }
        return n ? sum / n : 0.0;
    };
    const double relative = lufs(gatedMean(-70)) - 10;
    return lufs(gatedMean(std::max(-70.0, relative)));
}

TEST(Loudness, MeterReadsKnownTones) {
    // A full-scale 997 Hz sine reads -3.01 LUFS; 20 dB down reads -23.01.
    // The silence before a sound counts: after 0.4 s of it, the five blocks
    // hold 0, 1/4, 1/2, 3/4 and all of a 0.4 s tone, and the four past the
    // gate read 10 log10(5/8) = -2.04 LU under the tone (as ffmpeg's meter
    // reads it). A tone shorter than a block counts as a block.
    struct Case {
        double amplitude, silenceBefore, seconds, expected;
    };
    for (const Case& c :
         {Case{1.0, 0, 2, -3.01}, Case{0.1, 0, 2, -23.01}, Case{0.1, 0.4, 0.4, -25.05}, Case{0.1, 0, 0.2, -26.02}}) {
        const auto before = static_cast<size_t>(c.silenceBefore * kRate);
        std::vector<double> x(before + static_cast<size_t>(c.seconds * kRate));
        for (size_t i = before; i < x.size(); ++i)
            x[i] = c.amplitude * std::sin(2 * std::numbers::pi * 997.0 * static_cast<double>(i - before) / kRate);
        EXPECT_NEAR(integratedLufs(x, kRate), c.expected, 0.1)
            << "amplitude " << c.amplitude << ", " << c.silenceBefore << " s of silence, " << c.seconds << " s";
    }
    EXPECT_TRUE(std::isinf(integratedLufs(std::vector<double>(kRate, 0.0), kRate)));
}

TEST(Loudness, SpeechIsEvenEffectsNoLouderAndEveryClipStartsAtOnce) {
    const auto sounds = soundsByKind();
    ASSERT_TRUE(sounds.count("speech")) << "no speech in the manifest";
    std::vector<std::pair<double, std::string>> speech;
    for (const auto& kind : {"speech", "effect"}) {
        for (const auto& file : sounds.at(kind)) {
            auto x = decode(file);
            if (!x) {
                ADD_FAILURE() << file << " does not decode: " << Mix_GetError();
                continue;
            }
            // Lead-in: the time to the first sample above -40 dBFS.
            const auto first = std::find_if(x->begin(), x->end(), [](double v) { return std::abs(v) > 0.01; });
            const double leadIn = static_cast<double>(first - x->begin()) / kRate;
            EXPECT_LE(leadIn, 0.15) << file << " starts after " << leadIn << " s of silence";
            const double level = integratedLufs(*x, kRate);
            if (std::string(kind) == "speech") {
                speech.emplace_back(level, file);
            } else if (!speech.empty()) {
                std::vector<double> levels;
                levels.reserve(speech.size());
                for (const auto& s : speech) levels.push_back(s.first);
                std::sort(levels.begin(), levels.end());
                const double median = levels[levels.size() / 2];
                EXPECT_LE(level, median + 2.0) << file << " at " << level << " LUFS, speech at " << median;
            }
        }
    }
    ASSERT_FALSE(speech.empty());
    const auto [low, high] = std::minmax_element(speech.begin(), speech.end());
    EXPECT_LE(high->first - low->first, 2.0) << "speech spans " << low->first << " (" << low->second << ") to "
                                             << high->first << " (" << high->second << ") LUFS";
}

// ------------------------------------------------------------ pictures

struct Rgba {
    double r, g, b, a;
};

struct Picture {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    [[nodiscard]] const Rgba& at(int x, int y) const { return px[index(x, y, w)]; }
    static size_t index(int x, int y, int width) {
        return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    }
};

std::optional<Picture> load(const std::string& file) {
    SDL_Surface* raw = IMG_Load((kAssets + "/" + file).c_str());
    if (!raw)
        return std::nullopt;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s)
        return std::nullopt;
    Picture p{s->w, s->h, {}};
    p.px.reserve(Picture::index(0, s->h, s->w));
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            p.px.push_back(
                {row[4 * x] / 255.0, row[4 * x + 1] / 255.0, row[4 * x + 2] / 255.0, row[4 * x + 3] / 255.0});
    }
    SDL_FreeSurface(s);
    return p;
}

double luminance(const Rgba& c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double contrast(const Rgba& a, const Rgba& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The share of a picture's silhouette edge (opaque pixels beside clear
// ones) that differs from the plate by a contrast ratio of at least 1.5:
// where the edge melts into the plate, the child does not see the shape.
double edgeContrast(const Picture& pic, const Rgba& plate) {
    int edge = 0, seen = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const Rgba& c = pic.at(x, y);
            if (c.a < 0.5)
                continue;
            bool border = false;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                border = border || nx < 0 || ny < 0 || nx >= pic.w || ny >= pic.h || pic.at(nx, ny).a < 0.5;
            }
            if (!border)
                continue;
            ++edge;
            const Rgba over{c.r * c.a + plate.r * (1 - c.a), c.g * c.a + plate.g * (1 - c.a),
                            c.b * c.a + plate.b * (1 - c.a), 1};
            seen += contrast(over, plate) >= 1.5;
        }
    return edge ? static_cast<double>(seen) / edge : 0.0;
}

TEST(Contrast, MeasureTellsAPaleShapeFromADarkOne) {
    Picture pale{8, 8, std::vector<Rgba>(64, Rgba{0, 0, 0, 0})};
    Picture dark = pale;
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) {
            pale.px[Picture::index(x, y, 8)] = {0.93, 0.93, 0.95, 1};
            dark.px[Picture::index(x, y, 8)] = {0.35, 0.33, 0.44, 1};
        }
    const Rgba white{1, 1, 1, 1};
    EXPECT_EQ(edgeContrast(pale, white), 0.0);
    EXPECT_EQ(edgeContrast(dark, white), 1.0);
}

TEST(Contrast, WordPicturesStandOutFromTheirPlates) {
    // Each set of word pictures and the plate it is shown on; the plate's
    // colour is read at its centre.
    struct Set {
        const char* pattern;
        int count;
        const char* plate;
    };
    const Set sets[] = {
        {"alphabet1_%d.png", 26, "White_bg_picture.png"},
        {"alphabet1_%d.png", 26, "Tplayer_bg_pic.png"},
        {"Middle1_%d.png", 20, "Fplayer_bg_pic.png"},
    };
    for (const auto& set : sets) {
        auto plate = load(set.plate);
        ASSERT_TRUE(plate) << set.plate << ": " << IMG_GetError();
        const Rgba colour = plate->at(plate->w / 2, plate->h / 2);
        for (int n = 1; n <= set.count; ++n) {
            char file[64];
            std::snprintf(file, sizeof file, set.pattern, n);
            auto pic = load(file);
            if (!pic) {
                ADD_FAILURE() << file << " does not decode";
                continue;
            }
            const double share = edgeContrast(*pic, colour);
            EXPECT_GE(share, 0.6) << file << " on " << set.plate << ": only " << share * 100
                                  << " % of its outline stands out";
        }
    }
}

}  // namespace
