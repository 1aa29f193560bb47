/*
 * Builds a headless engine over a fresh temporary folder with two generated black PNGs, and takes
 * both down after the test. The PNG writer uses no image library: it puts together the chunks,
 * checksums and stored deflate blocks by hand. The pictures are on disk before the platform is
 * given the folder, and the destructor detaches the trace before it drops the engine.
 */
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>
#include <vector>

namespace {

void putBe32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(v >> shift));
    }
}

// The CRC-32 that PNG uses, worked bit by bit from the low end: it starts from all ones and is
// inverted at the end.
std::uint32_t crc32(const unsigned char* data, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFU;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) {
            c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        }
    }
    return c ^ 0xFFFFFFFFU;
}

void putChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    putBe32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so it starts after the four
    // length bytes.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBe32(out, crc32(&out[start], out.size() - start));
}

}  // namespace

void writePng(const std::filesystem::path& file, unsigned width, unsigned height) {
    std::vector<unsigned char> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    putBe32(header, width);
    putBe32(header, height);
    header.insert(header.end(), {8, 0, 0, 0, 0});  // 8-bit grey
    putChunk(png, "IHDR", header);
    // Black rows, each led by filter type 0, in stored (uncompressed) deflate blocks.
    const std::vector<unsigned char> raw(static_cast<std::size_t>(height) * (width + 1), 0);
    std::vector<unsigned char> z{0x78, 0x01};
    std::size_t at = 0;
    do {
        // A stored block gives its length in 16 bits, so it holds at most 65535 bytes. The 40 by
        // 20 picture has 20 * 41 = 820 raw bytes and fits in one block, marked as the last.
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        z.push_back(at + n == raw.size() ? 1 : 0);
        // The length and its complement go low byte first, unlike the big-endian numbers elsewhere
        // in a PNG.
        z.insert(z.end(), {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                           static_cast<unsigned char>(~n), static_cast<unsigned char>(~n >> 8)});
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes, which ends the zlib stream.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    putBe32(z, (b << 16) | a);
    putChunk(png, "IDAT", z);
    putChunk(png, "IEND", {});
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

EngineFixture::EngineFixture() {
    std::random_device rd;
    m_dir = std::filesystem::temp_directory_path() / ("tb-engine-" + std::to_string(rd()));
    std::filesystem::create_directories(m_dir);
    writePng(m_dir / "a.png", 40, 20);
    writePng(m_dir / "b.png", 10, 30);
    m_platform = std::make_unique<engine::headless::HeadlessPlatform>(m_dir.string());
    m_engine = std::make_unique<engine::Engine>(*m_platform, 7);
    m_engine->log().setWarningsToStderr(false);
    m_trace = std::make_unique<engine::TraceRecorder>(m_engine->director(), nullptr);
    m_engine->setObserver(m_trace.get());
    m_engine->director().setFrameSize({1024, 768});
    m_engine->director().setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
}

EngineFixture::~EngineFixture() {
    m_engine->setObserver(nullptr);
    // Dropped here because member order would destroy m_trace before the engine.
    m_engine.reset();
    std::error_code ec;
    // With an error code, a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(m_dir, ec);
}

void EngineFixture::frames(int n) {
    for (int i = 0; i < n; ++i) {
        m_engine->director().stepFrame();
    }
}

std::unique_ptr<engine::Scene> EngineFixture::sceneWithLayer(engine::Layer** layer) {
    auto scene = std::make_unique<engine::Scene>(m_engine->director());
    auto l = std::make_unique<engine::Layer>(m_engine->director());
    l->init();
    *layer = scene->addChild(std::move(l));
    return scene;
}
