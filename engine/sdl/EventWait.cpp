#include "engine/sdl/EventWait.h"

#include <SDL_syswm.h>

#include <algorithm>

#include "engine/sdl/WindowLoop.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace engine::sdl {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// An event pushed from another thread is announced (to onEvent) just before
// it goes into the queue: a sleep that the announcement ended and that found
// the queue empty sleeps next at most this long, for the event to arrive.
constexpr Ticks kLateEvent = kTicksPerSecond / 100;
#endif

}  // namespace

EventWait::EventWait(SDL_Window* window) : m_owner(SDL_ThreadID()) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        info.info.x11.display == nullptr || pipe(m_wake) != 0) {
        return;
    }
    for (const int end : m_wake) {
        fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
        fcntl(end, F_SETFD, FD_CLOEXEC);
    }
    m_display = ConnectionNumber(info.info.x11.display);
    SDL_AddEventWatch(&EventWait::onEvent, this);
#else
    (void)window;
#endif
}

EventWait::~EventWait() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (m_display >= 0) {
        SDL_DelEventWatch(&EventWait::onEvent, this);
    }
    for (const int end : m_wake) {
        if (end >= 0) {
            close(end);
        }
    }
#endif
}

int EventWait::onEvent(void* self, SDL_Event* /*event*/) {
#if defined(SDL_VIDEO_DRIVER_X11)
    auto* wait = static_cast<EventWait*>(self);
    // Events of this thread come from its own pump, after which it looks at
    // the queue before sleeping; one byte wakes a sleep, more are not needed.
    if (SDL_ThreadID() != wait->m_owner && !wait->m_announced.exchange(true)) {
        const char byte = 1;
        (void)!write(wait->m_wake[1], &byte, 1);
    }
#else
    (void)self;
#endif
    return 1;
}

void EventWait::wait(std::optional<Ticks> wait, bool throughEvents) {
    // Rounded up: waking a little early would only make a pass with nothing due.
    const Ticks perMs = kTicksPerSecond / 1000;
    if (throughEvents && wait) {
        if (*wait > 0) {
            SDL_Delay(static_cast<Uint32>((*wait + perMs - 1) / perMs));
        }
        return;
    }
    if (m_display < 0) {
        WindowLoop::waitForEvent(wait);
        return;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    if (m_lateAnnouncement) {
        m_lateAnnouncement = false;
        wait = std::min(wait.value_or(kLateEvent), kLateEvent);
    }
    if (wait && *wait <= 0) {
        return;
    }
    // The pump reads all the display has sent, also what came in with the
    // reply to the last frame's present, so what is left to wait for is on
    // the connection or in the pipe.
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        return;
    }
    const int timeout = wait ? static_cast<int>((*wait + perMs - 1) / perMs) : -1;
    pollfd watched[2] = {{m_display, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    if (poll(watched, 2, timeout) > 0 && (watched[1].revents & POLLIN) != 0) {
        char bytes[16];
        while (read(m_wake[0], bytes, sizeof bytes) > 0) {
        }
        m_announced = false;
        m_lateAnnouncement = SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0;
    }
#endif
}

}  // namespace engine::sdl
