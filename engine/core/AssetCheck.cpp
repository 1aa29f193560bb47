#include "engine/core/AssetCheck.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

std::uint32_t be32(const FileBytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

std::uint16_t be16(const FileBytes& b, std::size_t at) {
    return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

// Row 0 is the byte-at-a-time CRC table; row k gives a byte's effect k bytes
// further on, so that eight bytes are taken in one step.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

const CrcTables& crcTables() {
    static const CrcTables tables = [] {
        CrcTables t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            }
            t[0][n] = c;
        }
        for (std::size_t k = 1; k < t.size(); ++k) {
            for (std::uint32_t n = 0; n < 256; ++n) {
                t[k][n] = t[0][t[k - 1][n] & 0xFFU] ^ (t[k - 1][n] >> 8);
            }
        }
        return t;
    }();
    return tables;
}

// Every picture is checked whole when first shown, so this runs over every
// byte of every picture: eight bytes a step, not one.
std::uint32_t crc32(const unsigned char* data, std::size_t n) {
    const CrcTables& t = crcTables();
    std::uint32_t c = 0xFFFFFFFFU;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint32_t low = c ^ (std::uint32_t{data[i]} | std::uint32_t{data[i + 1]} << 8 |
                                       std::uint32_t{data[i + 2]} << 16 | std::uint32_t{data[i + 3]} << 24);
        c = t[7][low & 0xFFU] ^ t[6][(low >> 8) & 0xFFU] ^ t[5][(low >> 16) & 0xFFU] ^ t[4][low >> 24] ^
            t[3][data[i + 4]] ^ t[2][data[i + 5]] ^ t[1][data[i + 6]] ^ t[0][data[i + 7]];
    }
    for (; i < n; ++i) {
        c = t[0][(c ^ data[i]) & 0xFFU] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFU;
}

// The OpenType checksum of `length` bytes from `at`: the sum of their
// big-endian 32-bit words, the last one padded with zero bytes.
std::uint32_t fontChecksum(const FileBytes& b, std::size_t at, std::size_t length) {
    std::uint32_t sum = 0;
    const std::size_t whole = length / 4 * 4;
    for (std::size_t i = 0; i < whole; i += 4) {
        sum += be32(b, at + i);
    }
    std::uint32_t last = 0;
    for (std::size_t i = whole; i < length; ++i) {
        last |= std::uint32_t{b[at + i]} << (8 * (3 - (i - whole)));
    }
    return sum + last;
}

// The length in bytes of the MPEG audio frame (layers I to III) whose header
// starts at `at`, or 0 when there is no valid header there.
std::size_t mpegFrameLength(const FileBytes& b, std::size_t at) {
    if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) {
        return 0;
    }
    const int version = (b[at + 1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (b[at + 1] >> 1) & 3;    // 1: III, 2: II, 3: I
    const int rateIndex = b[at + 2] >> 4;
    const int freqIndex = (b[at + 2] >> 2) & 3;
    const int padding = (b[at + 2] >> 1) & 1;
    if (version == 1 || layer == 0 || rateIndex == 0 || rateIndex == 15 || freqIndex == 3) {
        return 0;
    }
    static constexpr int kRates[2][3][15] = {{{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
                                              {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
                                              {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
                                             {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
                                              {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                              {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static constexpr int kFreqs[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    const bool mpeg1 = version == 3;
    const int layerRow = 3 - layer;  // 0: I, 1: II, 2: III
    const long bitrate = kRates[mpeg1 ? 0 : 1][layerRow][rateIndex] * 1000L;
    const long freq = kFreqs[version][freqIndex];
    if (layerRow == 0) {
        return static_cast<std::size_t>((12 * bitrate / freq + padding) * 4);
    }
    const long perFrame = (layerRow == 2 && !mpeg1) ? 72 : 144;
    return static_cast<std::size_t>(perFrame * bitrate / freq + padding);
}

// What a Xing or Info header in the first frame counts: the frames and the
// bytes of the stream, each when its flag says it is there.
struct XingCounts {
    std::optional<std::uint32_t> frames;
    std::optional<std::uint32_t> bytes;
};

XingCounts xingCounts(const FileBytes& b, std::size_t frame, std::size_t length) {
    const std::size_t end = frame + length;
    for (std::size_t at = frame + 4; at + 8 <= end && at < frame + 40; ++at) {
        if (std::memcmp(&b[at], "Xing", 4) == 0 || std::memcmp(&b[at], "Info", 4) == 0) {
            const std::uint32_t flags = be32(b, at + 4);
            XingCounts counts;
            std::size_t field = at + 8;
            if ((flags & 1U) != 0 && field + 4 <= end) {
                counts.frames = be32(b, field);
                field += 4;
            }
            if ((flags & 2U) != 0 && field + 4 <= end) {
                counts.bytes = be32(b, field);
            }
            return counts;
        }
    }
    return {};
}

}  // namespace

std::optional<std::string> readFileBytes(const std::string& path, FileBytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::string("file not found");
    }
    // One read of the whole size: a copy through stream iterators costs as
    // much as all the checks after it.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0 || !in) {
        return std::string("cannot read the file");
    }
    out.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(out.data()), size);
    if (in.gcount() != size) {
        return std::string("cannot read the file");
    }
    return std::nullopt;
}

std::optional<std::string> checkPng(const FileBytes& b) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 8 || std::memcmp(b.data(), kSignature, 8) != 0) {
        return std::string("not a PNG file");
    }
    std::size_t at = 8;
    bool first = true;
    bool data = false;
    while (true) {
        if (at + 12 > b.size()) {
            return std::string("cut short: the picture ends before its IEND chunk");
        }
        const std::uint32_t length = be32(b, at);
        if (length > 0x7FFFFFFFU || length > b.size() - at - 12) {
            return std::string("cut short: a chunk runs past the end of the file");
        }
        const unsigned char* type = &b[at + 4];
        if (crc32(type, length + 4) != be32(b, at + 8 + length)) {
            return "damaged: the " + std::string(reinterpret_cast<const char*>(type), 4) + " chunk's CRC is wrong";
        }
        const bool isHeader = std::memcmp(type, "IHDR", 4) == 0;
        if (first != isHeader) {
            return std::string("not a PNG file: IHDR is not the first chunk");
        }
        if (isHeader && (length != 13 || be32(b, at + 8) == 0 || be32(b, at + 12) == 0)) {
            return std::string("PNG header has an impossible size");
        }
        first = false;
        data = data || std::memcmp(type, "IDAT", 4) == 0;
        if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + length;
    }
    if (!data) {
        return std::string("damaged: no image data");
    }
    return std::nullopt;
}

std::optional<std::string> checkFont(const FileBytes& b) {
    if (b.size() < 12) {
        return std::string("not a font file");
    }
    const std::uint32_t version = be32(b, 0);
    if (version != 0x00010000U && version != 0x74727565U /* true */ && version != 0x4F54544FU /* OTTO */) {
        return std::string("not a font file");
    }
    const std::size_t tables = be16(b, 4);
    if (tables == 0 || 12 + tables * 16 > b.size()) {
        return std::string("cut short: the font's table directory runs past the end of the file");
    }
    const char* needed[] = {"cmap", "head", "hhea", "hmtx", "maxp"};
    std::size_t found = 0;
    std::optional<std::size_t> adjustment;  // where head's checkSumAdjustment lies
    std::optional<std::string> damaged;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = 12 + i * 16;
        const std::uint64_t offset = be32(b, entry + 8);
        const std::uint64_t length = be32(b, entry + 12);
        const std::string tag(reinterpret_cast<const char*>(&b[entry]), 4);
        if (offset + length > b.size()) {
            return "cut short: the font's " + tag + " table runs past the end of the file";
        }
        for (const char* n : needed) {
            found += tag == n ? 1 : 0;
        }
        std::uint32_t sum = fontChecksum(b, offset, length);
        if (tag == "head") {
            if (length < 12) {
                return std::string("damaged: the font's head table is too short");
            }
            // The table's own checksum counts its checkSumAdjustment as zero.
            adjustment = offset + 8;
            sum -= be32(b, *adjustment);
        }
        if (!damaged && sum != be32(b, entry + 4)) {
            damaged = "damaged: the font's " + tag + " table does not match its checksum";
        }
    }
    if (found < std::size(needed) || !adjustment) {
        return std::string("damaged: the font lacks a table every text needs");
    }
    if (damaged) {
        return damaged;
    }
    // The whole file, directory and padding included, with the adjustment
    // counted as zero, sums to 0xB1B0AFBA less the adjustment.
    const std::uint32_t stored = be32(b, *adjustment);
    if (0xB1B0AFBAU - (fontChecksum(b, 0, b.size()) - stored) != stored) {
        return std::string("damaged: the font file does not match its checksum");
    }
    return std::nullopt;
}

std::optional<std::string> checkMp3(const FileBytes& b) {
    std::size_t at = 0;
    if (b.size() >= 10 && std::memcmp(b.data(), "ID3", 3) == 0) {
        const std::size_t tag = (std::size_t{b[6] & 0x7FU} << 21) | (std::size_t{b[7] & 0x7FU} << 14) |
                                (std::size_t{b[8] & 0x7FU} << 7) | std::size_t{b[9] & 0x7FU};
        at = 10 + tag + ((b[5] & 0x10) != 0 ? 10 : 0);
        if (at > b.size()) {
            return std::string("cut short inside its ID3 tag");
        }
    }
    const std::size_t firstLength = mpegFrameLength(b, at);
    if (firstLength == 0) {
        return std::string("not an MP3 file");
    }
    const XingCounts declared = at + firstLength <= b.size() ? xingCounts(b, at, firstLength) : XingCounts{};
    std::uint32_t frames = 0;
    while (at < b.size()) {
        const std::size_t length = mpegFrameLength(b, at);
        if (length == 0) {
            if (b.size() - at == 128 && std::memcmp(&b[at], "TAG", 3) == 0) {
                break;
            }
            if (b.size() - at < 4) {
                return "cut short inside frame " + std::to_string(frames + 1);
            }
            return "damaged: no MPEG audio frame at byte " + std::to_string(at);
        }
        if (length > b.size() - at) {
            return "cut short inside frame " + std::to_string(frames + 1);
        }
        at += length;
        ++frames;
    }
    // The header frame itself may or may not be counted: only fewer frames is a fault.
    if (declared.frames && frames + 1 < *declared.frames) {
        return "cut short: " + std::to_string(frames) + " of the " + std::to_string(*declared.frames) +
               " frames its header counts";
    }
    // The byte count holds the whole stream, the header frame included (and
    // by some encoders the tags too), so a whole file is never shorter; this
    // also tells a file that lacks only its last frame.
    if (declared.bytes && b.size() < *declared.bytes) {
        return "cut short: " + std::to_string(b.size()) + " of the " + std::to_string(*declared.bytes) +
               " bytes its header counts";
    }
    return std::nullopt;
}

}  // namespace engine
