#pragma once
// Playing the game in a desktop window.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/sdl/RendererChoice.h"

namespace engine {
class Application;
class Director;
class Engine;
class HostApp;
class Node;
}  // namespace engine

namespace engine::sdl {

class SdlPlatform;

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
    /// The renderer asked for; none picks the cheaper one for this machine.
    std::optional<RendererKind> renderer;
    /// Told once which renderer draws and why (for the trace).
    std::function<void(const std::string&)> onRendererChosen;
    /// Called after every frame presented in the window.
    std::function<void()> onFramePresented;
    HostApp* host = nullptr;  ///< where host calls go (null: the stand-in)
};

/// The pictures the sprites under `root` show. Pictures that neither the
/// running screen nor the one coming in shows are let go; one needed again
/// later is decoded again.
[[nodiscard]] std::set<std::string, std::less<>> picturesShown(const Node& root);

/// Memory follows the screen: from now on, at every scene change of
/// `director`, only the pictures of the screens on show stay decoded in
/// `platform`, and only the sounds still playing. The window and the page
/// both install it; the hook refers to both until it is replaced.
void letMemoryFollowTheScreen(Director& director, SdlPlatform& platform);

/// Opens the window titled "Tindlebrook", creates the engine with the desktop
/// backend, calls `onEngineReady` with it, asks `app` for its surface, sets the
/// frame size to the window's pixel size, finishes the launch and runs the
/// fixed-step frame loop (see WindowLoop) until the engine ends. F11 toggles
/// between the window and the whole display; either way the design area is
/// stretched over all of it. The renderer is the one asked for, else: SDL's
/// software renderer where chooseRendererForAdapter() finds the display
/// adapter no GPU (Windows) or the display offers no direct rendering (X11),
/// and otherwise the accelerated one unless it draws with OpenGL and
/// chooseRenderer() turns its OpenGL renderer string down.
/// Returns the exit code: 0, or 2 when there is no display (after one line
/// on standard error saying so).
/// @code
/// AppDelegate app;
/// return engine::sdl::runWindowed({.width = 960, .height = 640}, app, [](engine::Engine&) {});
/// @endcode
int runWindowed(const WindowOptions& options, Application& app, const std::function<void(Engine&)>& onEngineReady);

}  // namespace engine::sdl
