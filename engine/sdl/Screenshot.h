#pragma once
// Screenshots of a run, with or without a window.

#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace engine::sdl {

/// Draws the engine's running scene with SDL's software renderer into an image
/// of the director's frame size, exactly as the window shows it, and writes it
/// as a PNG file. Needs no display; pictures and fonts are read from `assetDir`
/// and kept for later shots. Returns why it failed, or nothing.
/// @code
/// if (auto error = engine::sdl::writeScreenshot(eng, "assets", "menu.png")) std::cerr << *error << "\n";
/// @endcode
[[nodiscard]] std::optional<std::string> writeScreenshot(Engine& engine, const std::string& assetDir,
                                                         const std::string& pngFile);

}  // namespace engine::sdl
