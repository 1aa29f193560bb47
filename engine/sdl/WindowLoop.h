#pragma once
// One pass of the window's frame loop, apart from the waiting between passes.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/RenderList.h"
#include "engine/core/Time.h"
#include "engine/sdl/FrameClock.h"

namespace engine {
class Director;
}

namespace engine::sdl {

class EventRouter;
class Mixer;
class SceneRenderer;

/// How many of the first of `items` (the running scene's) belong to the screen
/// that a slide leaves: it lies under the incoming one, so its items come
/// first. None when no slide runs. See SceneRenderer::drawFrame.
[[nodiscard]] std::size_t countLeavingItems(const Director& director, const std::vector<DrawItem>& items);

/// Runs the game in a window one pass at a time. A pass runs the frames that
/// real time has made due, hands the window's events to the router, draws and
/// presents the frame only when the picture may have changed, and says how
/// long the loop may sleep: until the next frame while something moves, until
/// the frame of the next timer when only timers wait, and with no end when
/// nothing is scheduled (only input can change anything then). Time asleep is
/// game time like any other: the frames it covers all run on waking. A loop
/// that owns the thread waits with waitForEvent(); one driven from outside
/// (a browser's animation frames) calls runPass() and ignores the answer.
/// @code
/// engine::sdl::WindowLoop loop(director, router, drawer, renderer, window);
/// while (!director.hasEnded()) engine::sdl::WindowLoop::waitForEvent(loop.runPass());
/// // or, sleeping through events that cannot be taken in sooner (see EventWait):
/// engine::sdl::EventWait sleep(window);
/// while (!director.hasEnded()) sleep.wait(loop.runPass(), loop.canSleepThroughEvents());
/// @endcode
class WindowLoop {
public:
    /// Drives `director`, with events from SDL's queue through `router`, frames
    /// drawn by `drawer` on `renderer` in `window`; all must outlive the loop.
    WindowLoop(Director& director, EventRouter& router, SceneRenderer& drawer, SDL_Renderer* renderer,
               SDL_Window* window);

    /// Sounds to put to sleep when none plays (may be null).
    void setMixer(Mixer* mixer) { m_mixer = mixer; }
    /// Called when the player asks to switch between the window and the whole display.
    void setFullscreenToggle(std::function<void()> toggle) { m_toggleFullscreen = std::move(toggle); }
    /// Called after every presented frame.
    void setPresentHook(std::function<void()> hook) { m_onPresent = std::move(hook); }
    /// Whether a frame goes to the display as only the area it drew, straight
    /// from the window's surface (off at first). Only for SDL's software
    /// renderer drawing into the window, whose surface keeps its pixels.
    void setUpdateOnlyDrawnArea(bool on) { m_updateOnlyDrawn = on; }

    /// One pass; returns the real time the loop may wait for events before the
    /// next pass, none for as long as it takes.
    [[nodiscard]] std::optional<Ticks> runPass();
    /// Whether the pass after the wait runs the next frame whatever arrives in
    /// the meantime (input waits, or something moves): an event that comes
    /// before it is taken in by that frame as soon as by a pass it woke, so the
    /// wait need not end for it.
    [[nodiscard]] bool canSleepThroughEvents() const { return m_nextFrameDue; }
    /// Frames presented so far.
    [[nodiscard]] std::uint64_t getPresentCount() const { return m_presents; }

    /// Sleeps until an event arrives or `wait` has passed (none: until an event).
    static void waitForEvent(std::optional<Ticks> wait);

private:
    [[nodiscard]] Ticks now() const;
    void handleEvents();
    void draw();
    /// Shows the frame just drawn.
    void present();
    [[nodiscard]] std::optional<Ticks> timeToNextPass();
    /// Puts a silent mixer to sleep; `wait`, shortened to when it is due to close its device.
    [[nodiscard]] std::optional<Ticks> soundSleepTime(std::optional<Ticks> wait);

    Director& m_director;
    EventRouter& m_router;
    SceneRenderer& m_drawer;
    SDL_Renderer* m_renderer;
    SDL_Window* m_window;
    Mixer* m_mixer = nullptr;
    std::function<void()> m_onPresent;
    std::function<void()> m_toggleFullscreen;
    FrameClock m_clock;
    Uint64 m_start;
    Uint64 m_frequency;
    Ticks m_last = 0;
    bool m_clockStarted = false;
    std::uint64_t m_presents = 0;
    bool m_paused = false;
    bool m_updateOnlyDrawn = false;
    bool m_inputSeen = false;
    bool m_nextFrameDue = false;
};

}  // namespace engine::sdl
