// The whole-file checks of pictures, fonts and sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "engine/core/AssetCheck.h"

namespace {

using engine::FileBytes;

// A value returned by readFileBytes means failure. EXPECT is used because gtest's ASSERT macros
// can't be used in a function that returns a value, so after a failed read the caller still gets
// whatever b holds.
FileBytes shipped(const std::string& name) {
    FileBytes b;
    EXPECT_FALSE(engine::readFileBytes(std::string(TB_ASSETS_DIR) + "/" + name, b)) << name;
    return b;
}

// Taking the bytes by value leaves the caller's whole file intact. An odd size rounds down.
FileBytes firstHalf(FileBytes b) {
    b.resize(b.size() / 2);
    return b;
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated. The cast keeps
// the low 8 bits of each number.
FileBytes randomBytes(std::size_t n) {
    std::mt19937 random(7);
    FileBytes b(n);
    for (auto& c : b) {
        c = static_cast<unsigned char>(random());
    }
    return b;
}

using Check = std::optional<std::string> (*)(const FileBytes&);

// Where a sound's frames start after the Info frame the generator puts first
// (0 when it has none): the first offset from which the rest is a whole sound.
std::size_t infoFrameLength(const FileBytes& mp3) {
    // Bit 0x08 of the second header byte tells MPEG-1 from MPEG-2, and mono side information is 17
    // or 9 bytes long. The tag is therefore looked for at byte 21 or 13. The size test comes first
    // so that a tiny file isn't read past its end.
    const std::size_t sideInfo = mp3.size() > 3 && (mp3[1] & 0x08) != 0 ? 17 : 9;
    const std::size_t at = 4 + sideInfo;
    // The length is tested before the comparison, which reads four bytes from at. The literal's
    // terminating zero isn't compared.
    if (mp3.size() < at + 4 || !std::equal(mp3.begin() + static_cast<std::ptrdiff_t>(at),
                                           mp3.begin() + static_cast<std::ptrdiff_t>(at) + 4, "Info")) {
        return 0;
    }
    // The Info frame's length isn't worked out from its header; it is found by trying. A candidate
    // must start with 0xFF, as a frame header does, before the costly step of copying the rest and
    // checking it as a sound of its own.
    for (std::size_t n = at + 4; n + 4 < mp3.size(); ++n) {
        if (mp3[n] == 0xFF && !engine::checkMp3(FileBytes(mp3.begin() + static_cast<std::ptrdiff_t>(n), mp3.end()))) {
            return n;
        }
    }
    return 0;
}

// A shipped sound's audio frames alone, without the Info frame before them.
FileBytes shippedFrames(const std::string& name) {
    // With no Info frame the length is 0 and the whole file comes back unchanged.
    const FileBytes b = shipped(name);
    return FileBytes(b.begin() + static_cast<std::ptrdiff_t>(infoFrameLength(b)), b.end());
}

TEST(AssetCheckTest, EveryShippedAssetPassesItsCheck) {
    // Extension and check are paired here, so a new kind of asset needs one more entry. Files with
    // other extensions are passed over and not counted.
    const std::pair<const char*, Check> kinds[] = {
        {".png", &engine::checkPng}, {".ttf", &engine::checkFont}, {".mp3", &engine::checkMp3}};
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TB_ASSETS_DIR)) {
        for (const auto& [extension, check] : kinds) {
            if (entry.path().extension() == extension) {
                const FileBytes bytes = shipped(entry.path().filename().string());
                const auto error = check(bytes);
                EXPECT_FALSE(error) << entry.path() << ": " << error.value_or("");
                // The std::string makes this a comparison of text; two const char pointers would
                // be compared by address.
                if (extension == std::string(".mp3")) {
                    // Its Info frame counts its frames, so a cut on a frame boundary shows.
                    EXPECT_GT(infoFrameLength(bytes), 0U) << entry.path() << " has no Info frame";
                }
                ++checked;
            }
        }
    }
    // A wrong or nearly empty directory would let the loop pass without checking much, so a
    // minimum number of files is required.
    EXPECT_GT(checked, 200);
}

TEST(AssetCheckTest, HalfFilesRandomBytesAndFilesOfAnotherKindFailWithAReason) {
    const FileBytes png = shipped("menu.png");
    const FileBytes font = shipped("arial.ttf");
    // The sound is used without its Info frame, so that half of it fails for ending inside a frame
    // and not for holding fewer frames than a header counts.
    const FileBytes mp3 = shippedFrames("click.mp3");
    // For each row the reason must contain the text in says, so a file refused for the wrong
    // reason also fails the test.
    const struct {
        const char* what;
        Check check;
        FileBytes bytes;
        const char* says;
    } cases[] = {
        {"half picture", &engine::checkPng, firstHalf(png), "cut short"},
        {"picture, one byte off", &engine::checkPng, FileBytes(png.begin(), png.end() - 1), "cut short"},
        {"random picture", &engine::checkPng, randomBytes(4000), "not a PNG file"},
        {"sound as picture", &engine::checkPng, mp3, "not a PNG file"},
        {"empty picture", &engine::checkPng, {}, "not a PNG file"},
        {"half font", &engine::checkFont, firstHalf(font), "cut short"},
        {"random font", &engine::checkFont, randomBytes(4000), "not a font file"},
        {"picture as font", &engine::checkFont, png, "not a font file"},
        {"half sound", &engine::checkMp3, firstHalf(mp3), "cut short inside frame"},
        {"random sound", &engine::checkMp3, randomBytes(4000), "not an MP3 file"},
        {"font as sound", &engine::checkMp3, font, "not an MP3 file"},
        {"empty sound", &engine::checkMp3, {}, "not an MP3 file"},
    };
    for (const auto& c : cases) {
        const auto error = c.check(c.bytes);
        // ASSERT stops here because the next line reads through error, which must hold a value.
        ASSERT_TRUE(error) << c.what;
        EXPECT_NE(error->find(c.says), std::string::npos) << c.what << ": " << *error;
    }
}

TEST(AssetCheckTest, APictureWithADamagedChunkFailsOnItsCrc) {
    FileBytes png = shipped("menu.png");
    // Flipping one bit keeps the file's length, so the damage can't be reported as a cut; the
    // message has to name the CRC.
    png[png.size() / 2] ^= 0x40;
    const auto error = engine::checkPng(png);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("CRC"), std::string::npos) << *error;
}

// Where a font's table lies, read from its table directory.
struct FontTable {
    // Kept besides the offset so that a test can damage the directory's record of a table and
    // leave the table itself alone.
    std::size_t entry = 0;  // its directory entry
    std::size_t offset = 0;
    std::size_t length = 0;
};

// Font files store numbers with the high byte first: 00 01 02 03 reads as 66051. Bytes are widened
// to 32 unsigned bits before shifting, because a byte of 0x80 or more shifted by 24 as an int
// would reach the sign bit. The caller makes sure that at + 3 lies inside the file.
std::uint32_t be32(const FileBytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

FontTable fontTable(const FileBytes& font, const std::string& tag) {
    // The table count is at bytes 4 and 5, and 16-byte entries follow from byte 12: tag, checksum,
    // offset, length, four bytes each. The third entry starts at 44, so its offset is read at 52
    // and its length at 56.
    const std::size_t tables = (std::size_t{font[4]} << 8) | font[5];
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = 12 + i * 16;
        if (std::string(reinterpret_cast<const char*>(&font[entry]), 4) == tag) {
            return {entry, be32(font, entry + 8), be32(font, entry + 12)};
        }
    }
    // ADD_FAILURE marks the test as failed without leaving the function, so a value still has to
    // be returned.
    ADD_FAILURE() << "no " << tag << " table";
    return {};
}

std::vector<std::string> shippedFonts() {
    std::vector<std::string> fonts;
    for (const auto& entry : std::filesystem::directory_iterator(TB_ASSETS_DIR)) {
        if (entry.path().extension() == ".ttf") {
            fonts.push_back(entry.path().filename().string());
        }
    }
    return fonts;
}

TEST(AssetCheckTest, AFontDamagedInsideFailsOnTheChecksumOfWhatChanged) {
    const std::vector<std::string> fonts = shippedFonts();
    // Without this an asset directory with no fonts would skip the loop below and pass.
    ASSERT_GE(fonts.size(), 2u);
    // Each damage changes bytes in place and keeps the file size. In head, byte 19 is the low byte
    // of the units per em and byte 11 the last byte of the whole-file adjustment. The table's own
    // checksum treats that adjustment as zero, so the whole-file sum is what catches it. Byte 7 of
    // a directory entry is the low byte of the stored checksum, so there the table is intact and
    // its record is wrong.
    const struct {
        const char* what;
        void (*damage)(FileBytes&);
        const char* says;
    } cases[] = {
        {"glyf zeroed",
         [](FileBytes& f) {
             const FontTable t = fontTable(f, "glyf");
             std::fill_n(f.begin() + static_cast<std::ptrdiff_t>(t.offset), t.length, 0);
         },
         "glyf table"},
        {"one bit of cmap",
         [](FileBytes& f) {
             const FontTable t = fontTable(f, "cmap");
             f[t.offset + t.length / 2] ^= 0x10;
         },
         "cmap table"},
        {"last byte of loca",
         [](FileBytes& f) {
             const FontTable t = fontTable(f, "loca");
             // The last byte inside the table's length shows that the checksum covers the table to
             // its very end.
             f[t.offset + t.length - 1] ^= 0x01;
         },
         "loca table"},
        {"head's units per em", [](FileBytes& f) { f[fontTable(f, "head").offset + 19] ^= 0x01; }, "head table"},
        {"hmtx's checksum in the directory", [](FileBytes& f) { f[fontTable(f, "hmtx").entry + 7] ^= 0x01; },
         "hmtx table"},
        {"head's whole-file adjustment", [](FileBytes& f) { f[fontTable(f, "head").offset + 11] ^= 0x01; },
         "font file does not match"},
    };
    for (const std::string& name : fonts) {
        const FileBytes whole = shipped(name);
        for (const auto& c : cases) {
            // A fresh copy for each case keeps one damage from adding to the next and hiding which
            // check answered.
            FileBytes font = whole;
            c.damage(font);
            // A damage that changed nothing, such as zeroing bytes that were already zero, would
            // make the case meaningless.
            ASSERT_NE(font, whole) << name << ", " << c.what;
            const auto error = engine::checkFont(font);
            // If the font is accepted, error is empty; the word "passes" then stands in, matches
            // none of the expected texts and shows up in the failure message.
            EXPECT_NE(error.value_or("passes").find(c.says), std::string::npos)
                << name << ", " << c.what << ": " << error.value_or("passes");
        }
    }
}

// n must not exceed the size of b, since the iterators aren't checked.
FileBytes prefix(const FileBytes& b, std::size_t n) {
    return {b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)};
}

// Where the frames of a sound without an Info header end: the prefixes that pass.
std::vector<std::size_t> frameEnds(const FileBytes& mp3) {
    std::vector<std::size_t> ends;
    // Each length is tried in turn, and one that passes ends on a whole frame, so ends[i] is the
    // byte just after frame i. An Info header would spoil this by refusing the shorter prefixes.
    // The cost grows with the square of the size, so it suits a short sound such as click.mp3.
    for (std::size_t n = 1; n <= mp3.size(); ++n) {
        if (!engine::checkMp3(prefix(mp3, n))) {
            ends.push_back(n);
        }
    }
    return ends;
}

TEST(AssetCheckTest, ASoundCutOnAFrameBoundaryFailsWhenItsInfoHeaderCountsMore) {
    const FileBytes whole = shippedFrames("click.mp3");
    const std::vector<std::size_t> ends = frameEnds(whole);
    ASSERT_GT(ends.size(), 3u);
    ASSERT_EQ(ends.back(), whole.size());
    // The first frame's side information gets an Info header counting every frame.
    FileBytes mp3 = whole;
    // The count goes into a single byte, so this holds for sounds of up to 255 frames.
    const auto count = static_cast<unsigned char>(ends.size());
    // After the tag come four bytes of flags, where 1 says that a frame count follows, and then
    // the count with its high byte first.
    const unsigned char info[] = {'I', 'n', 'f', 'o', 0, 0, 0, 1, 0, 0, 0, count};
    // Offset 13 is 4 header bytes plus 9 bytes of mono MPEG-2 side information, the place where
    // infoFrameLength also looks for the tag.
    std::copy(std::begin(info), std::end(info), mp3.begin() + 13);
    EXPECT_FALSE(engine::checkMp3(mp3));
    // ends[2] closes the third frame, so nothing is broken inside a frame and the count in the
    // header is all that gives the cut away.
    const auto error = engine::checkMp3(FileBytes(mp3.begin(), mp3.begin() + static_cast<std::ptrdiff_t>(ends[2])));
    ASSERT_TRUE(error) << "three whole frames of " << ends.size();
    EXPECT_NE(error->find("3 of the " + std::to_string(ends.size()) + " frames"), std::string::npos) << *error;
}

// A sound with an Info frame before its first frame, as the generator writes
// it: a silent frame of the unpadded kind, its side information zero, then
// "Info", the flags for frames and bytes, the frames after it and the bytes
// of the whole file.
TEST(AssetCheckTest, ASoundWithAnInfoFrameFailsWhenCutOnAnyFrameBoundary) {
    const FileBytes audio = shippedFrames("click.mp3");
    const std::vector<std::size_t> ends = frameEnds(audio);
    ASSERT_GT(ends.size(), 3u);
    ASSERT_EQ(ends.back(), audio.size());
    // The shortest frame has no padding byte; its header heads the Info frame.
    std::vector<std::size_t> lengths;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        // Subtracting neighbouring ends gives the frame lengths: ends of 104, 209 and 313 would
        // mean frames of 104, 105 and 104 bytes.
        lengths.push_back(ends[i] - (i == 0 ? 0 : ends[i - 1]));
    }
    const auto shortest = static_cast<std::size_t>(std::min_element(lengths.begin(), lengths.end()) - lengths.begin());
    const std::size_t start = shortest == 0 ? 0 : ends[shortest - 1];
    const std::size_t length = lengths[shortest];
    // Bit 0x02 of the third header byte marks a padding byte. The copied header must not claim
    // one, or it would describe a frame longer than the one built here.
    ASSERT_EQ(audio[start + 2] & 0x02, 0) << "the shortest frame is padded";
    FileBytes info(length, 0);
    // The four header bytes fix the frame's length, so a header copied from a frame of this length
    // fits the zeroed buffer exactly.
    std::copy_n(audio.begin() + static_cast<std::ptrdiff_t>(start), 4, info.begin());
    const std::size_t sideInfo = (audio[1] & 0x08) != 0 ? 17 : 9;  // mono, MPEG-1 or MPEG-2
    ASSERT_EQ(audio[3] >> 6, 3) << "click.mp3 is mono";
    const std::uint32_t frames = static_cast<std::uint32_t>(ends.size());
    // The two totals differ in scope: the byte count includes the Info frame, while the frame
    // count above leaves it out.
    const std::uint32_t bytes = static_cast<std::uint32_t>(length + audio.size());
    const unsigned char fields[] = {'I',
                                    'n',
                                    'f',
                                    'o',
                                    0,
                                    0,
                                    0,
                                    3,
                                    static_cast<unsigned char>(frames >> 24),
                                    static_cast<unsigned char>(frames >> 16),
                                    static_cast<unsigned char>(frames >> 8),
                                    static_cast<unsigned char>(frames),
                                    static_cast<unsigned char>(bytes >> 24),
                                    static_cast<unsigned char>(bytes >> 16),
                                    static_cast<unsigned char>(bytes >> 8),
                                    static_cast<unsigned char>(bytes)};
    std::copy(std::begin(fields), std::end(fields), info.begin() + 4 + static_cast<std::ptrdiff_t>(sideInfo));
    FileBytes mp3 = info;
    mp3.insert(mp3.end(), audio.begin(), audio.end());
    EXPECT_FALSE(engine::checkMp3(mp3)) << engine::checkMp3(mp3).value_or("");

    // The reported count includes the Info frame, hence the + 1: with 10 audio frames, keeping 5
    // reads as 6 of the 10. Keeping 9 gives 10 of 10, so the frame count looks right and the byte
    // count has to reveal the loss.
    const struct {
        const char* what;
        std::size_t audioFrames;  // kept after the Info frame
        std::string says;
    } cases[] = {
        {"half the frames", ends.size() / 2,
         "cut short: " + std::to_string(ends.size() / 2 + 1) + " of the " + std::to_string(frames) + " frames"},
        {"no frame after the Info frame", 0, "cut short: 1 of the " + std::to_string(frames) + " frames"},
        {"all but the last frame", ends.size() - 1, "bytes its header counts"},
    };
    for (const auto& c : cases) {
        // ends is measured from the start of the audio, so the Info frame's length is added. Zero
        // kept frames is handled apart because there is no end before the first.
        const std::size_t keep = length + (c.audioFrames == 0 ? 0 : ends[c.audioFrames - 1]);
        const auto error = engine::checkMp3(prefix(mp3, keep));
        EXPECT_NE(error.value_or("passes").find(c.says), std::string::npos)
            << c.what << ": " << error.value_or("passes");
    }
}

}  // namespace
