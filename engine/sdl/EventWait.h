#pragma once
// The window loop's sleep between passes.

#include <SDL.h>

#include <atomic>
#include <optional>

#include "engine/core/Time.h"

namespace engine::sdl {

/// Sleeps until an event arrives or a time has passed. With an X11 window it
/// watches the display connection itself, and a pipe that events pushed from
/// other threads write to: SDL's own wait answers every event it takes in
/// while waiting (each pointer move) with a wake-up message it sends itself
/// through the display server, a request and an event more per move, and often
/// a wake-up more. Elsewhere it is SDL's wait (WindowLoop::waitForEvent).
/// An event still waits in SDL's queue when the sleep ends.
/// @code
/// engine::sdl::EventWait sleep(window);
/// while (!director.hasEnded()) sleep.wait(loop.runPass(), loop.canSleepThroughEvents());
/// @endcode
class EventWait {
public:
    /// Waits for the events of `window`'s display; the window must outlive it.
    explicit EventWait(SDL_Window* window);
    ~EventWait();
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    /// Returns when an event waits in SDL's queue or `wait` has passed (none:
    /// only an event ends it); with `throughEvents` (and a `wait`) only when
    /// `wait` has passed (see WindowLoop::canSleepThroughEvents).
    void wait(std::optional<Ticks> wait, bool throughEvents = false);
    /// Whether it watches the display connection itself rather than using SDL's wait.
    [[nodiscard]] bool watchesDisplay() const { return m_display >= 0; }

private:
    static int onEvent(void* self, SDL_Event* event);

    // Without X11 only m_display is used (it stays -1).
    int m_display = -1;                                     ///< the display connection's descriptor; -1: SDL's wait
    [[maybe_unused]] int m_wake[2] = {-1, -1};              ///< read and write end of the pipe other threads wake it by
    [[maybe_unused]] SDL_threadID m_owner;                  ///< the thread that sleeps
    [[maybe_unused]] std::atomic<bool> m_announced{false};  ///< a byte is in the pipe
    [[maybe_unused]] bool m_lateAnnouncement = false;       ///< the last sleep ended before its event came
};

}  // namespace engine::sdl
