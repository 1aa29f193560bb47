#pragma once
// Playing the game in a web page: the canvas is the window and the browser's
// animation frames drive the loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Application;
class Engine;
}  // namespace engine

namespace engine::sdl {

/// How the run in the page starts.
struct BrowserOptions {
    std::string assetDir = "/assets";  ///< where the page's data file put the assets
    std::uint64_t seed = 1;
    bool mute = false;  ///< play no sound and open no audio device
};

/// Creates the game in the page's canvas "#canvas", which is sized by the
/// page's style sheet: the surface is its size in device pixels, and follows
/// it when the page is resized. Calls `onEngineReady`, asks `app` for its
/// surface, finishes the launch and hands the frame loop to the browser's
/// animation frames, which it stops asking for while the game has nothing to
/// do (as the desktop's loop sleeps); returns at once, with 0, or 1 when the canvas cannot be
/// drawn in or the launch fails (the run is then torn down). Hiding the page is the background call, showing it the
/// foreground call. When the engine ends, the run is torn down and the page's
/// `Module.onGameEnded` is called, when it has one.
/// @code
/// return engine::sdl::startInBrowser({.seed = 7}, std::make_unique<AppDelegate>(), [](engine::Engine&) {});
/// @endcode
int startInBrowser(const BrowserOptions& options, std::unique_ptr<Application> app,
                   const std::function<void(Engine&)>& onEngineReady);

/// Whether the page covers the game (with the picture asking to turn the
/// phone): covered, the game is in the background as when the page is
/// hidden, and it comes back when neither hides it. Before the start it only
/// notes the cover.
void setPageCovered(bool covered);

/// What the frame loop has done: the passes it ran, and whether it asks for
/// animation frames now (false while it sleeps).
struct BrowserLoopFacts {
    std::uint64_t passes = 0;
    bool awake = false;
};
[[nodiscard]] BrowserLoopFacts browserLoopFacts();

/// The largest sample magnitude (0 to 1) the mixer has put out since the last
/// call; 0 without sound. Lets a test hear whether sound is really produced.
[[nodiscard]] float takeSoundPeak();

}  // namespace engine::sdl
