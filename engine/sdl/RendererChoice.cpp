/*
 * Picks SDL's software or accelerated renderer from text that describes the machine. Both choosers
 * return an explicit request before looking at anything else. Without one,
 * chooseRendererForAdapter() reads the vendor digits of a hardware id and then the adapter's name,
 * while chooseRenderer() reads an OpenGL renderer string; they share one list of rasteriser words.
 * Text that matches nothing means accelerated, but an empty OpenGL string means software.
 */
#include "engine/sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace engine::sdl {
namespace {

bool containsNoCase(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

constexpr std::string_view kSoftwareRasterisers[] = {"llvmpipe", "softpipe", "swiftshader", "software rasterizer"};

bool namesSoftwareRasteriser(std::string_view name) {
    return std::any_of(std::begin(kSoftwareRasterisers), std::end(kSoftwareRasterisers),
                       [name](std::string_view word) { return containsNoCase(name, word); });
}

// The four hex digits after "VEN_" in a hardware id, as they are written; empty without them.
std::string_view vendorOf(std::string_view hardwareId) {
    constexpr std::string_view kVendor = "VEN_";
    // Only the id's characters are raised to upper case, so kVendor itself must stay in upper
    // case.
    const auto at = std::search(hardwareId.begin(), hardwareId.end(), kVendor.begin(), kVendor.end(),
                                [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
    if (at == hardwareId.end()) {
        return {};
    }
    // The match guarantees that the start is within the id, so substr() cannot throw, but it may
    // return fewer than four characters, hence the size check. "PCI\VEN_10DE&DEV_2504" gives
    // "10DE". The result is a view into hardwareId and must not outlive it.
    const std::string_view digits = hardwareId.substr(static_cast<std::size_t>(at - hardwareId.begin()) + 4, 4);
    const bool hex = digits.size() == 4 && std::all_of(digits.begin(), digits.end(), [](char c) {
                         return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                     });
    return hex ? digits : std::string_view();
}

}  // namespace

RendererKind chooseRendererForAdapter(std::optional<RendererKind> asked, const DisplayAdapter& adapter) {
    if (asked) {
        return *asked;
    }
    // Windows' own drivers for a GPU without its maker's driver, and for none.
    constexpr std::string_view kBasicDrivers[] = {"basic display adapter", "basic render driver"};
    const std::string_view vendor = vendorOf(adapter.hardwareId);
    // Both vendors are plain decimal digits, so the case of the id does not matter here. An empty
    // vendor matches neither and leaves the decision to the name.
    if (vendor == "0000" || vendor == "1414" || namesSoftwareRasteriser(adapter.name)) {
        return RendererKind::Software;
    }
    const bool basic = std::any_of(std::begin(kBasicDrivers), std::end(kBasicDrivers),
                                   [&adapter](std::string_view word) { return containsNoCase(adapter.name, word); });
    return basic ? RendererKind::Software : RendererKind::Accelerated;
}

RendererKind chooseRenderer(std::optional<RendererKind> asked, std::string_view glRenderer) {
    if (asked) {
        return *asked;
    }
    if (glRenderer.empty() || namesSoftwareRasteriser(glRenderer)) {
        return RendererKind::Software;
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
