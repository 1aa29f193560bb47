/*
 * Translates SDL events into queued touches and keys for the engine, or into life-cycle calls on
 * the application and the director. Positions pass through the exact-fit mapping before they are
 * queued. The held mouse point and the finger table record the touches in progress, so a move or
 * release without a recorded start is dropped, and a cancel can end whatever is still down. The
 * background and quit flags make repeated SDL notices act once.
 */
#include "engine/sdl/EventRouter.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/sdl/ExactFit.h"
#include "engine/sdl/KeyMapping.h"

namespace engine::sdl {
namespace {

// Finger ids start one above this, at first and after a cancel, so a finger never shares the
// mouse's id.
constexpr int kMouseTouchId = 0;

}  // namespace

// Only references are kept, so both objects must outlive the router.
EventRouter::EventRouter(Engine& engine, Application& app) : m_engine(engine), m_app(app) {}

Vec2 EventRouter::toLayout(float x, float y) const {
    Director& director = m_engine.director();
    const Size pixels = director.getFrameSize();
    // Mouse units become surface pixels first. With a 480x320 window, a 960x640 surface and a
    // 480x320 layout, mouse (120, 80) is pixel (240, 160) and layout point (120, 240).
    if (m_windowSize && m_windowSize->width > 0.0f && m_windowSize->height > 0.0f) {
        x *= pixels.width / m_windowSize->width;
        y *= pixels.height / m_windowSize->height;
    }
    return ExactFit(pixels, director.getVisibleSize()).toLayout(x, y);
}

void EventRouter::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            requestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also send made-up mouse events; their finger events count.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && !m_mouse) {
                m_mouse = toLayout(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                queueTouch(TouchPhase::Began, kMouseTouchId, *m_mouse);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && m_mouse) {
                m_mouse = toLayout(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                queueTouch(TouchPhase::Moved, kMouseTouchId, *m_mouse);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // After a cancel m_mouse is empty, so the late release of the button queues nothing
            // and the touch does not end twice.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && m_mouse) {
                const Vec2 at = toLayout(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                m_mouse.reset();
                queueTouch(TouchPhase::Ended, kMouseTouchId, at);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            fingerTouch(event.tfinger);
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so a held key gives one press, and holding F11 toggles once.
            if (event.key.repeat != 0) {
                break;
            }
            if (event.key.keysym.sym == SDLK_F11) {
                m_fullscreenToggle = true;
            } else {
                m_engine.events().queueKeyPressed(keyCodeFor(event.key.keysym.sym));
            }
            break;
        case SDL_KEYUP:
            if (event.key.keysym.sym != SDLK_F11) {
                m_engine.events().queueKeyReleased(keyCodeFor(event.key.keysym.sym));
            }
            break;
        default:
            break;
    }
}

void EventRouter::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            requestQuit();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelTouches();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The cancellation is queued before the application hears that it goes to the
            // background.
            cancelTouches();
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            enterForeground();
            break;
        default:
            break;
    }
}

void EventRouter::queueTouch(TouchPhase phase, int id, Vec2 point) {
    m_engine.events().queueTouches(phase, {Touch{id, point}});
}

void EventRouter::fingerTouch(const SDL_TouchFingerEvent& event) {
    // Finger positions are fractions of the window.
    const Size pixels = m_engine.director().getFrameSize();
    // Fractions are scaled by the surface size directly; toLayout would apply the
    // window-to-surface ratio on top.
    const Vec2 point = ExactFit(pixels, m_engine.director().getVisibleSize())
                           .toLayout(event.x * pixels.width, event.y * pixels.height);
    auto it = m_fingers.find(event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        // A second press of a finger already down is ignored, so it keeps its id and no other id
        // is used up.
        if (it != m_fingers.end()) {
            return;
        }
        // The smallest id no finger holds, found in logarithmic time however
        // many fingers are down.
        int id = m_nextId;
        if (!m_freeIds.empty()) {
            id = *m_freeIds.begin();
            m_freeIds.erase(m_freeIds.begin());
        } else {
            ++m_nextId;
        }
        m_fingers.emplace(event.fingerId, std::make_pair(id, point));
        queueTouch(TouchPhase::Began, id, point);
        return;
    }
    if (it == m_fingers.end()) {
        return;
    }
    // Copied out because the erase below invalidates the iterator.
    const int id = it->second.first;
    if (event.type == SDL_FINGERMOTION) {
        // Kept so that a later cancel can report where the finger last was.
        it->second.second = point;
        queueTouch(TouchPhase::Moved, id, point);
    } else {
        m_fingers.erase(it);
        releaseId(id);
        queueTouch(TouchPhase::Ended, id, point);
    }
}

// Keeps the highest id below m_nextId in use, so the free set holds only gaps. With fingers on 1
// and 3, 2 free and m_nextId 4, releasing 3 lowers m_nextId to 3, then takes 2 out of the set and
// lowers it to 2.
void EventRouter::releaseId(int id) {
    if (id == m_nextId - 1) {
        // Give the top back, with every free id right below it.
        --m_nextId;
        while (!m_freeIds.empty() && *m_freeIds.rbegin() == m_nextId - 1) {
            m_freeIds.erase(std::prev(m_freeIds.end()));
            --m_nextId;
        }
        return;
    }
    m_freeIds.insert(id);
}

void EventRouter::cancelTouches() {
    std::vector<Touch> touches;
    if (m_mouse) {
        touches.emplace_back(kMouseTouchId, *m_mouse);
        m_mouse.reset();
    }
    for (const auto& [finger, entry] : m_fingers) {
        touches.emplace_back(entry.first, entry.second);
    }
    m_fingers.clear();
    m_freeIds.clear();
    m_nextId = kMouseTouchId + 1;
    // The map is ordered by SDL's finger id, not the touch id, so the batch is sorted to go out in
    // touch id order.
    std::sort(touches.begin(), touches.end(), [](const Touch& a, const Touch& b) { return a.getId() < b.getId(); });
    if (!touches.empty()) {
        m_engine.events().queueTouches(TouchPhase::Cancelled, std::move(touches));
    }
}

void EventRouter::enterBackground() {
    if (m_background) {
        return;
    }
    m_background = true;
    m_app.applicationDidEnterBackground();
}

void EventRouter::enterForeground() {
    // SDL also reports a restore when a maximised window returns to normal size; without this test
    // the application would get a foreground call with no background before it.
    if (!m_background) {
        return;
    }
    m_background = false;
    m_app.applicationWillEnterForeground();
}

void EventRouter::requestQuit() {
    // Closing the last window can bring both a close and a quit event; the director is ended only
    // for the first.
    if (m_quit) {
        return;
    }
    m_quit = true;
    m_engine.director().end();
    m_engine.audio().stopAllEffects();
}

}  // namespace engine::sdl
