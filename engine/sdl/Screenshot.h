#pragma once
// Screenshots of a run, with or without a window.

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace engine::sdl {

class ShotRenderer;

/// The screenshots of one run: a single renderer serves them all, so each
/// picture is decoded once, and it lives exactly as long as this object.
/// @code
/// engine::sdl::Screenshots shots("assets");
/// if (auto error = shots.write(eng, "menu.png")) std::cerr << *error << "\n";
/// @endcode
class Screenshots {
public:
    /// Reads pictures and fonts from `assetDir`, from the first shot on.
    explicit Screenshots(std::string assetDir);
    ~Screenshots();
    Screenshots(const Screenshots&) = delete;
    Screenshots& operator=(const Screenshots&) = delete;

    /// Draws the running scene and writes it as a PNG file; says why when it cannot.
    [[nodiscard]] std::optional<std::string> write(Engine& engine, const std::string& pngFile);

private:
    std::string m_assetDir;
    std::unique_ptr<ShotRenderer> m_renderer;
};

/// Draws the engine's running scene with SDL's software renderer into an image
/// of the director's frame size, exactly as the window shows it, and writes it
/// as a PNG file. Needs no display; pictures and fonts are read from `assetDir`
/// for this one shot (a run that takes many keeps a ShotRenderer, which keeps
/// them). Returns why it failed, or nothing.
/// @code
/// if (auto error = engine::sdl::writeScreenshot(eng, "assets", "menu.png")) std::cerr << *error << "\n";
/// @endcode
[[nodiscard]] std::optional<std::string> writeScreenshot(Engine& engine, const std::string& assetDir,
                                                         const std::string& pngFile);

}  // namespace engine::sdl
