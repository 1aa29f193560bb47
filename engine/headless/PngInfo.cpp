#include "engine/headless/PngInfo.h"

#include <cstdint>

#include "engine/core/AssetCheck.h"

namespace engine::headless {

ImageResult readPngSize(const std::string& path) {
    FileBytes bytes;
    if (auto error = readFileBytes(path, bytes)) {
        return {std::nullopt, {*error}};
    }
    // Checked whole, as the window backend would decode it: a file that is only
    // good in its header is not drawn there either.
    if (auto error = checkPng(bytes)) {
        return {std::nullopt, {*error}};
    }
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    const std::uint32_t w = be32(16);
    const std::uint32_t h = be32(20);
    if (w > 65535 || h > 65535) {
        return {std::nullopt, {"PNG header has an impossible size"}};
    }
    return {Size{static_cast<float>(w), static_cast<float>(h)}, {}};
}

}  // namespace engine::headless
