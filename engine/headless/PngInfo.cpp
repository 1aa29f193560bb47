#include "engine/headless/PngInfo.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine::headless {

ImageResult readPngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {std::nullopt, {"file not found"}};
    }
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    if (in.gcount() != static_cast<std::streamsize>(head.size())) {
        return {std::nullopt, {"too short to be a PNG"}};
    }
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head.data(), kSignature.data(), kSignature.size()) != 0 ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
        return {std::nullopt, {"not a PNG file"}};
    }
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t w = be32(16);
    const std::uint32_t h = be32(20);
    if (w == 0 || h == 0 || w > 65535 || h > 65535) {
        return {std::nullopt, {"PNG header has an impossible size"}};
    }
    return {Size{static_cast<float>(w), static_cast<float>(h)}, {}};
}

}  // namespace engine::headless
