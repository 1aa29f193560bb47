#include "engine/sdl/WindowLoop.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/RenderList.h"
#include "engine/core/Transition.h"
#include "engine/sdl/EventRouter.h"
#include "engine/sdl/ExactFit.h"
#include "engine/sdl/Mixer.h"
#include "engine/sdl/SceneRenderer.h"

namespace engine::sdl {
namespace {

constexpr int kMaxCatchUpFrames = 5;

Size outputSize(SDL_Renderer* renderer) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Size windowSize(SDL_Window* window) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// What the player does, as opposed to what the system tells the window.
bool isInput(Uint32 type) {
    return type >= SDL_KEYDOWN && type < SDL_CLIPBOARDUPDATE;
}

}  // namespace

std::size_t countLeavingItems(const Director& director, const std::vector<DrawItem>& items) {
    const auto* slide =
        director.isInTransition() ? dynamic_cast<const TransitionScene*>(director.getRunningScene()) : nullptr;
    if (slide == nullptr) {
        return 0;
    }
    const Node* incoming = slide->getIncoming();
    std::size_t n = 0;
    for (const DrawItem& item : items) {
        const Node* node = item.node;
        while (node != nullptr && node != incoming) {
            node = node->getParent();
        }
        if (node != nullptr || item.node == nullptr) {
            break;
        }
        ++n;
    }
    return n;
}

WindowLoop::WindowLoop(Director& director, EventRouter& router, SceneRenderer& drawer, SDL_Renderer* renderer,
                       SDL_Window* window)
    : m_director(director),
      m_router(router),
      m_drawer(drawer),
      m_renderer(renderer),
      m_window(window),
      m_clock(kMaxCatchUpFrames),
      m_start(SDL_GetPerformanceCounter()),
      m_frequency(SDL_GetPerformanceFrequency()) {
    // SDL's event wait pumps the queue with a sentinel at its end and then
    // queues the event that ends the wait behind it, where a reading that
    // stops at the sentinel would not see it before the next pass: the due
    // frame would run without the move that woke it, drawn a frame late.
    // Without the sentinel every reading takes what has arrived.
    SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");
    m_director.setFrameSize(outputSize(renderer));
    m_router.setWindowSize(windowSize(window));
}

Ticks WindowLoop::now() const {
    // Whole seconds and the rest apart: no drift from rounding, no overflow.
    const Uint64 elapsed = SDL_GetPerformanceCounter() - m_start;
    const Uint64 seconds = elapsed / m_frequency;
    const Uint64 rest = elapsed % m_frequency;
    return static_cast<Ticks>(seconds) * kTicksPerSecond +
           static_cast<Ticks>(rest * static_cast<Uint64>(kTicksPerSecond) / m_frequency);
}

void WindowLoop::handleEvents() {
    // One pump takes in all the display has sent; SDL_PollEvent would pump
    // again for every event, each time asking the display connection anew.
    SDL_PumpEvents();
    for (SDL_Event event; SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;) {
        m_router.handleEvent(event);
        m_inputSeen = m_inputSeen || isInput(event.type);
        bool resized = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
        if (m_router.takeFullscreenToggle()) {
            if (m_toggleFullscreen) {
                m_toggleFullscreen();
            }
            // Some drivers change the size without an event of their own.
            resized = true;
        }
        if (resized) {
            m_director.setFrameSize(outputSize(m_renderer));
            m_router.setWindowSize(windowSize(m_window));
            m_director.setNeedsRedraw();
            m_drawer.redrawWholeNextFrame();
        }
        if (event.type != SDL_WINDOWEVENT) {
            continue;
        }
        switch (event.window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
                // What the window showed may be gone: a frame is drawn, whole, even if nothing moved.
                m_director.setNeedsRedraw();
                m_drawer.redrawWholeNextFrame();
                break;
            default:
                break;
        }
    }
}

void WindowLoop::draw() {
    const std::vector<DrawItem> items = collectDrawItems(*m_director.getRunningScene());
    const bool drawn = m_drawer.drawFrame(items, ExactFit(m_director.getFrameSize(), m_director.getVisibleSize()),
                                          countLeavingItems(m_director, items));
    m_director.clearNeedsRedraw();
    if (!drawn) {
        // The window already shows this picture.
        return;
    }
    present();
    ++m_presents;
    if (m_onPresent) {
        m_onPresent();
    }
}

void WindowLoop::present() {
    if (m_updateOnlyDrawn) {
        // The display server copies what it is sent: only the drawn area, not
        // the whole surface, so its work follows the change.
        const std::vector<SDL_Rect>& parts = m_drawer.getLastRedrawnParts();
        if (!parts.empty() && SDL_RenderFlush(m_renderer) == 0 &&
            SDL_UpdateWindowSurfaceRects(m_window, parts.data(), static_cast<int>(parts.size())) == 0) {
            return;
        }
    }
    SDL_RenderPresent(m_renderer);
}

std::optional<Ticks> WindowLoop::runPass() {
    if (!m_clockStarted) {
        // Game time starts at the first pass, not when the loop was made: the
        // launch in between (decoding the first screen's pictures) is no game
        // time, or its timers would fire early and frames would pile up.
        m_start = SDL_GetPerformanceCounter();
        m_clockStarted = true;
    }
    m_nextFrameDue = false;
    const Ticks at = now();
    Ticks elapsed = at - m_last;
    m_last = at;
    if (!m_director.isAnimating()) {
        handleEvents();
        if (m_router.isQuitRequested() && !m_director.isAnimating()) {
            // A window closed while in the background still has to run the frame that ends the engine.
            m_director.startAnimation();
        }
        if (!m_director.isAnimating()) {
            m_paused = true;
            return soundSleepTime(std::nullopt);
        }
    }
    if (m_paused) {
        // Time spent stopped is not game time: the game goes on where it stood.
        m_paused = false;
        m_clock.reset();
        elapsed = 0;
    }
    const Ticks frame = m_director.getFrameTicks();
    const int due = m_clock.addElapsed(elapsed, frame);
    // The frames of the time that passed before the waiting events arrived run
    // first; the events then go to the last due frame, as they would had the
    // loop been awake all along.
    if (due > 1) {
        m_director.stepFrames(static_cast<std::uint64_t>(due - 1));
    }
    handleEvents();
    if ((due > 0 || m_router.isQuitRequested()) && !m_director.hasEnded()) {
        m_director.stepFrame();
    }
    if (m_director.hasEnded()) {
        return std::nullopt;
    }
    if (m_director.needsRedraw() && m_director.getRunningScene() != nullptr) {
        draw();
    }
    return soundSleepTime(timeToNextPass());
}

std::optional<Ticks> WindowLoop::soundSleepTime(std::optional<Ticks> wait) {
    if (m_mixer == nullptr) {
        return wait;
    }
    const Uint64 nowMs = SDL_GetTicks64();
    // Closing the device holds this thread for a frame or two: not while the
    // player's hand is on the game or something moves.
    constexpr Ticks kBusy = kTicksPerSecond / 10;
    if (m_inputSeen || (wait && *wait < kBusy)) {
        m_mixer->postponeClose(nowMs);
    }
    m_inputSeen = false;
    m_mixer->sleepIfSilent(nowMs);
    // A paused device is closed a moment later: the loop wakes for that too.
    const std::optional<Uint64> closeIn = m_mixer->getTimeToClose(nowMs);
    if (!closeIn) {
        return wait;
    }
    const Ticks close = static_cast<Ticks>(*closeIn) * (kTicksPerSecond / 1000);
    return wait ? std::min(*wait, close) : close;
}

std::optional<Ticks> WindowLoop::timeToNextPass() {
    const Ticks frame = m_director.getFrameTicks();
    if (m_router.isQuitRequested()) {
        return 0;
    }
    const std::optional<Ticks> next = m_director.getTimeToNextUpdate();
    if (!next) {
        m_clock.noteSleep();
        return std::nullopt;
    }
    if (*next > frame) {
        m_clock.noteSleep();
    } else {
        m_nextFrameDue = true;
    }
    // The clock already holds the part of the next frame that has passed.
    return std::max<Ticks>(0, *next - frame + m_clock.getTimeToNextFrame(frame));
}

void WindowLoop::waitForEvent(std::optional<Ticks> wait) {
    if (!wait) {
        SDL_WaitEvent(nullptr);
        return;
    }
    if (*wait <= 0) {
        return;
    }
    // Rounded up: waking a little early would only make a pass with nothing due.
    const Ticks perMs = kTicksPerSecond / 1000;
    SDL_WaitEventTimeout(nullptr, static_cast<int>((*wait + perMs - 1) / perMs));
}

}  // namespace engine::sdl
