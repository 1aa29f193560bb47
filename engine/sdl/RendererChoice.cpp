#include "engine/sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>

namespace engine::sdl {
namespace {

bool containsNoCase(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

}  // namespace

RendererKind chooseRenderer(std::optional<RendererKind> asked, std::string_view glRenderer) {
    if (asked) {
        return *asked;
    }
    constexpr std::string_view kSoftwareRasterisers[] = {"llvmpipe", "softpipe", "swiftshader", "software rasterizer"};
    if (glRenderer.empty()) {
        return RendererKind::Software;
    }
    for (std::string_view name : kSoftwareRasterisers) {
        if (containsNoCase(glRenderer, name)) {
            return RendererKind::Software;
        }
    }
    return RendererKind::Accelerated;
}

const char* rendererName(RendererKind kind) {
    return kind == RendererKind::Software ? "software" : "accelerated";
}

std::optional<RendererKind> parseRendererName(std::string_view name) {
    if (name == "software") {
        return RendererKind::Software;
    }
    if (name == "accelerated") {
        return RendererKind::Accelerated;
    }
    return std::nullopt;
}

}  // namespace engine::sdl
