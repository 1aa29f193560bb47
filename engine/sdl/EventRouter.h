#pragma once
// SDL's events as the engine's input and the application's life cycle.

#include <SDL_events.h>

#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/Events.h"
#include "engine/core/Geometry.h"

namespace engine {
class Application;
class Engine;
}  // namespace engine

namespace engine::sdl {

/// Turns window events into engine calls. The left mouse button is a finger
/// (touch id 0, moves count only while it is held), real fingers get ids from
/// 1; points go from window pixels into layout units by exact fit. A lost focus
/// cancels the touches in progress; minimising and restoring (and the mobile
/// background and foreground events) are the application's background and
/// foreground calls; key releases are delivered with their engine codes,
/// except F11, which belongs to the window: its press asks for fullscreen to
/// be toggled; closing the window ends the engine and stops all effects.
/// @code
/// engine::sdl::EventRouter router(eng, app);
/// for (SDL_Event e; SDL_PollEvent(&e);) router.handleEvent(e);
/// @endcode
class EventRouter {
public:
    EventRouter(Engine& engine, Application& app);

    /// Sets the window's size in the units of mouse events, when it differs from
    /// the drawing surface's pixel size (high-density displays).
    void setWindowSize(Size size) { m_windowSize = size; }
    /// Handles one event.
    void handleEvent(const SDL_Event& event);
    /// Whether the window was closed.
    [[nodiscard]] bool isQuitRequested() const { return m_quit; }
    /// Whether F11 was pressed since the last call; the window loop toggles
    /// fullscreen when it was.
    [[nodiscard]] bool takeFullscreenToggle() { return std::exchange(m_fullscreenToggle, false); }
    /// Whether the application is in the background.
    [[nodiscard]] bool isInBackground() const { return m_background; }
    /// The layout point under the window position (x, y) in mouse units.
    [[nodiscard]] Vec2 toLayout(float x, float y) const;

private:
    void handleWindowEvent(const SDL_WindowEvent& event);
    void queueTouch(TouchPhase phase, int id, Vec2 point);
    void fingerTouch(const SDL_TouchFingerEvent& event);
    void releaseId(int id);
    void cancelTouches();
    void enterBackground();
    void enterForeground();
    void requestQuit();

    Engine& m_engine;
    Application& m_app;
    std::optional<Size> m_windowSize;
    std::optional<Vec2> m_mouse;                             // where the held button is
    std::map<SDL_FingerID, std::pair<int, Vec2>> m_fingers;  // id and last point of each finger down
    std::set<int> m_freeIds;                                 // ids below m_nextId no finger holds
    int m_nextId = 1;                                        // every id from here up is free
    bool m_background = false;
    bool m_quit = false;
    bool m_fullscreenToggle = false;
};

}  // namespace engine::sdl
