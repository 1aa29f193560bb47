#pragma once
// Playing the game in a desktop window.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Application;
class Engine;
}  // namespace engine

namespace engine::sdl {

/// How the window run starts.
struct WindowOptions {
    int width = 1024;  ///< drawing surface in pixels
    int height = 768;
    bool fullscreen = false;  ///< use the whole display (the surface is then the display's size)
    bool mute = false;        ///< play no sound and open no audio device
    std::string assetDir = "assets";
    std::uint64_t seed = 1;
    std::string iconFile;  ///< the window's icon, a picture in assetDir; none when empty or absent
    std::string appId;     ///< the window class the desktop matches to the program's menu entry
};

/// Opens the window titled "Tindlebrook", creates the engine with the desktop
/// backend, calls `onEngineReady` with it, asks `app` for its surface, sets the
/// frame size to the window's pixel size, finishes the launch and runs the
/// fixed-step frame loop until the engine ends. F11 toggles between the window
/// and the whole display; either way the design area is stretched over all of
/// it. Returns the exit code: 0, or 2 when there is no display (after one line
/// on standard error saying so).
/// @code
/// AppDelegate app;
/// return engine::sdl::runWindowed({.width = 960, .height = 640}, app, [](engine::Engine&) {});
/// @endcode
int runWindowed(const WindowOptions& options, Application& app, const std::function<void(Engine&)>& onEngineReady);

}  // namespace engine::sdl
