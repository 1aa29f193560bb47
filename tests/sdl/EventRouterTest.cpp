// SDL events turned into the engine's touches, keys and life-cycle calls.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/TraceRecorder.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/EventRouter.h"

namespace {

using Lines = std::vector<std::string>;

// One list takes the life-cycle calls here as well as the touch and key lines from the fixture's
// listeners, so comparing it also checks the order between the two kinds.
class RecordingApp : public engine::Application {
public:
    engine::SurfaceAttributes getSurfaceAttributes() override { return {}; }
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { heard.push_back("background"); }
    void applicationWillEnterForeground() override { heard.push_back("foreground"); }
    Lines heard;
};

// A 960x640 window over a 480x320 design: every layout unit is two pixels.
class EventRouterTest : public ::testing::Test {
protected:
    // The observer is set before the scene is run, so tests that read the trace clear it first to
    // leave the set-up out.
    EventRouterTest() : m_platform(""), m_engine(m_platform, 1), m_trace(m_engine.director(), nullptr) {
        m_engine.log().setWarningsToStderr(false);
        m_engine.setObserver(&m_trace);
        m_engine.director().setFrameSize({960, 640});
        m_engine.director().setDesignResolutionSize(480, 320, engine::ResolutionPolicy::ExactFit);
        auto scene = std::make_unique<engine::Scene>(m_engine.director());
        auto layer = std::make_unique<engine::Layer>(m_engine.director());
        layer->init();
        // The layer's ownership moves into the scene; the pointer that comes back is what the
        // listeners are tied to.
        engine::Layer* screen = scene->addChild(std::move(layer));
        engine::TouchListener touches;
        touches.onBegan = [this](const engine::TouchBatch& b) { note("began", b); };
        touches.onMoved = [this](const engine::TouchBatch& b) { note("moved", b); };
        touches.onEnded = [this](const engine::TouchBatch& b) { note("ended", b); };
        touches.onCancelled = [this](const engine::TouchBatch& b) { note("cancelled", b); };
        m_engine.events().addTouchListener(screen, std::move(touches));
        // The engine's own key code is written as a number, so a test sees the result of the
        // translation from SDL's code.
        m_engine.events().addKeyListener(screen, {[this](engine::KeyCode k) {
                                             m_app.heard.push_back("key " + std::to_string(static_cast<int>(k)));
                                         }});
        m_engine.director().runWithScene(std::move(scene));
    }
    // The trace is declared after the engine and so is destroyed before it; without this the
    // engine would be left with a pointer to a dead observer.
    ~EventRouterTest() override { m_engine.setObserver(nullptr); }

    // Writes one line per batch, not per touch: two fingers cancelled together read "cancelled
    // 1@0,0 2@480,320", while two moves delivered apart make two lines.
    void note(const char* phase, const engine::TouchBatch& batch) {
        std::ostringstream line;
        line << phase;
        for (const engine::Touch* t : batch) {
            line << " " << t->getId() << "@" << t->getLocation().x << "," << t->getLocation().y;
        }
        m_app.heard.push_back(line.str());
    }

    // Hands the events to the router, runs a frame to deliver what they queued,
    // and returns what the screen and the app heard.
    Lines feed(const std::vector<SDL_Event>& events) {
        // Only the list starts afresh. The router and engine keep their state between calls, so a
        // touch begun in one feed can be moved or ended in a later one, and the order of a test's
        // steps matters.
        m_app.heard.clear();
        for (const SDL_Event& e : events) {
            m_router.handleEvent(e);
        }
        m_engine.director().stepFrame();
        return m_app.heard;
    }

    // Positions are in window units with y down. The defaults describe the left button of an
    // ordinary mouse; SDL_TOUCH_MOUSEID as `which` marks a mouse event that SDL made from a touch.
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // Takes x and y as fractions of the window from 0 to 1, y down, so 0.25, 0.5 is layout point
    // 120,160.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    static SDL_Event plain(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }
    // The repeat count stays zero, which makes a key-down a fresh press; a test that wants a held
    // key sets it afterwards.
    static SDL_Event key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }

    // Members are built in this order and destroyed in reverse: the engine needs the platform, the
    // trace needs the engine's director, and the router needs both engine and app. Moving one
    // ahead of what it needs would hand it an object not yet built.
    engine::headless::HeadlessPlatform m_platform;
    engine::Engine m_engine;
    engine::TraceRecorder m_trace;
    RecordingApp m_app;
    engine::sdl::EventRouter m_router{m_engine, m_app};
};

TEST_F(EventRouterTest, TheMouseIsAFingerWhileItsButtonIsHeld) {
    struct Step {
        std::vector<SDL_Event> events;
        Lines heard;
    };
    // The steps run on one router. Pixel 500,300 is layout 250,170: half of 500, and 320 less half
    // of 300. A second press while the touch is down neither restarts nor moves it, and two moves
    // in one frame are both heard. The last step shows that the ignored presses left nothing down,
    // and that a press and release within one frame both arrive, in order.
    const Step steps[] = {
        {{mouseMove(100, 100)}, {}},  // hovering is no touch
        {{mouseButton(SDL_MOUSEBUTTONDOWN, 480, 320)}, {"began 0@240,160"}},
        {{mouseMove(500, 300), mouseMove(520, 280)}, {"moved 0@250,170", "moved 0@260,180"}},
        {{mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)}, {}},  // already down
        {{mouseButton(SDL_MOUSEBUTTONUP, 0, 640)}, {"ended 0@0,0"}},
        {{mouseMove(960, 0)}, {}},
        {{mouseButton(SDL_MOUSEBUTTONUP, 960, 0)}, {}},  // not down
        {{mouseButton(SDL_MOUSEBUTTONDOWN, 960, 0, SDL_BUTTON_RIGHT)}, {}},
        {{mouseButton(SDL_MOUSEBUTTONDOWN, 960, 0, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}, {}},
        {{mouseButton(SDL_MOUSEBUTTONDOWN, 960, 0), mouseButton(SDL_MOUSEBUTTONUP, 960, 0)},
         {"began 0@480,320", "ended 0@480,320"}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(feed(steps[i].events), steps[i].heard) << "step " << i;
    }
}

TEST_F(EventRouterTest, MouseUnitsAreScaledWhenTheWindowIsSmallerThanItsPixels) {
    // The frame stays 960x640, so each mouse unit counts as two pixels: 240,160 becomes pixel
    // 480,320 and then layout 240,160. Unscaled, it would come out as 120,240.
    m_router.setWindowSize({480, 320});  // a display with two pixels per window unit
    EXPECT_EQ(feed({mouseButton(SDL_MOUSEBUTTONDOWN, 240, 160)}), (Lines{"began 0@240,160"}));
    EXPECT_EQ(feed({mouseButton(SDL_MOUSEBUTTONUP, 480, 0)}), (Lines{"ended 0@480,320"}));
}

// Finger ids start at 1, as 0 is the mouse's. SDL's own ids, such as 77, only serve to find the
// finger again; moves and releases of an id that is not down are dropped. Losing focus cancels
// both fingers in one batch, each at its last place, and the later release of finger 12 is silent.
TEST_F(EventRouterTest, FingersGetTheirOwnIdsAtTheirPlaceOnTheWindow) {
    struct Step {
        std::vector<SDL_Event> events;
        Lines heard;
    };
    const Step steps[] = {
        {{finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f)}, {"began 1@120,160"}},
        {{finger(SDL_FINGERDOWN, 91, 1.0f, 0.0f)}, {"began 2@480,320"}},
        {{finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f)}, {"moved 1@240,160"}},
        {{finger(SDL_FINGERUP, 77, 0.5f, 1.0f)}, {"ended 1@240,0"}},
        {{finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f), finger(SDL_FINGERUP, 5, 0.0f, 0.0f)}, {}},  // not down
        {{finger(SDL_FINGERDOWN, 12, 0.0f, 1.0f)}, {"began 1@0,0"}},                            // the free id is reused
        {{window(SDL_WINDOWEVENT_FOCUS_LOST)}, {"cancelled 1@0,0 2@480,320"}},
        {{finger(SDL_FINGERUP, 12, 0.0f, 1.0f)}, {}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(feed(steps[i].events), steps[i].heard) << "step " << i;
    }
}

// Ids are handed out by looking for a gap, not by counting. When finger 70 comes down, ids 2 and 3
// are held, so it gets 1; the number of fingers down plus one would give 3, which finger 60 still
// holds. Finger 80 then finds 1 to 3 taken and gets 4.
TEST_F(EventRouterTest, ANewFingerTakesTheSmallestIdNoFingerHolds) {
    struct Step {
        SDL_Event event;
        Lines heard;
    };
    const Step steps[] = {
        {finger(SDL_FINGERDOWN, 10, 0, 1), {"began 1@0,0"}},
        {finger(SDL_FINGERDOWN, 20, 0, 1), {"began 2@0,0"}},
        {finger(SDL_FINGERDOWN, 30, 0, 1), {"began 3@0,0"}},
        {finger(SDL_FINGERDOWN, 40, 0, 1), {"began 4@0,0"}},
        {finger(SDL_FINGERUP, 20, 0, 1), {"ended 2@0,0"}},
        {finger(SDL_FINGERUP, 30, 0, 1), {"ended 3@0,0"}},
        {finger(SDL_FINGERUP, 40, 0, 1), {"ended 4@0,0"}},  // 2 to 4 all free again
        {finger(SDL_FINGERDOWN, 50, 0, 1), {"began 2@0,0"}},
        {finger(SDL_FINGERDOWN, 60, 0, 1), {"began 3@0,0"}},
        {finger(SDL_FINGERUP, 10, 0, 1), {"ended 1@0,0"}},
        {finger(SDL_FINGERDOWN, 70, 0, 1), {"began 1@0,0"}},
        {finger(SDL_FINGERDOWN, 80, 0, 1), {"began 4@0,0"}},
        {window(SDL_WINDOWEVENT_FOCUS_LOST), {"cancelled 1@0,0 2@0,0 3@0,0 4@0,0"}},
        {finger(SDL_FINGERDOWN, 90, 0, 1), {"began 1@0,0"}},  // a cancel frees every id
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(feed({steps[i].event}), steps[i].heard) << "step " << i;
    }
}

TEST_F(EventRouterTest, LosingFocusCancelsTheTouchInProgressOnly) {
    EXPECT_EQ(feed({window(SDL_WINDOWEVENT_FOCUS_LOST)}), Lines{});
    EXPECT_EQ(feed({mouseButton(SDL_MOUSEBUTTONDOWN, 480, 320), mouseMove(500, 300)}),
              (Lines{"began 0@240,160", "moved 0@250,170"}));
    // The cancel carries the place of the last move, as the window event has no position of its
    // own.
    EXPECT_EQ(feed({window(SDL_WINDOWEVENT_FOCUS_LOST)}), (Lines{"cancelled 0@250,170"}));
    // The button's release still comes after the cancel. It must not end the touch a second time,
    // and moves stay silent until a new press.
    EXPECT_EQ(feed({mouseMove(600, 300), mouseButton(SDL_MOUSEBUTTONUP, 600, 300)}), Lines{});
}

// Window events and app events drive one shared state, and the app is called only when that state
// changes. Whichever kind comes first makes the call, and the other is then silent, so the app
// never hears "background" twice in a row.
TEST_F(EventRouterTest, MinimisingAndRestoringAreBackgroundAndForegroundInPairs) {
    struct Step {
        SDL_Event event;
        Lines heard;
        bool inBackground;
    };
    const Step steps[] = {
        {window(SDL_WINDOWEVENT_RESTORED), {}, false},  // never went away
        {window(SDL_WINDOWEVENT_MINIMIZED), {"background"}, true},
        {window(SDL_WINDOWEVENT_MINIMIZED), {}, true},
        {plain(SDL_APP_WILLENTERBACKGROUND), {}, true},
        {window(SDL_WINDOWEVENT_RESTORED), {"foreground"}, false},
        {plain(SDL_APP_DIDENTERFOREGROUND), {}, false},
        {plain(SDL_APP_WILLENTERBACKGROUND), {"background"}, true},
        {plain(SDL_APP_DIDENTERFOREGROUND), {"foreground"}, false},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(feed({steps[i].event}), steps[i].heard) << "step " << i;
        EXPECT_EQ(m_router.isInBackground(), steps[i].inBackground) << "step " << i;
    }
}

// The frame after the app has gone to the background still delivers the cancel, so the screen is
// not left with a touch that never finishes. In the shared list the app's call stands ahead of it.
TEST_F(EventRouterTest, MinimisingMidTouchCancelsItFirst) {
    feed({mouseButton(SDL_MOUSEBUTTONDOWN, 480, 320)});
    EXPECT_EQ(feed({window(SDL_WINDOWEVENT_MINIMIZED)}), (Lines{"background", "cancelled 0@240,160"}));
}

// A press alone is silent; the listener hears the release. Escape and the system's back key both
// arrive as code 6, so a screen handles them alike.
TEST_F(EventRouterTest, KeyReleasesAreDeliveredWithEngineCodes) {
    EXPECT_EQ(feed({key(SDL_KEYDOWN, SDLK_ESCAPE)}), Lines{});
    EXPECT_EQ(feed({key(SDL_KEYUP, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_AC_BACK), key(SDL_KEYUP, SDLK_c),
                    key(SDL_KEYUP, SDLK_LSHIFT)}),
              (Lines{"key 6", "key 6", "key 42", "key 99"}));
}

TEST_F(EventRouterTest, F11BelongsToTheWindowAndTogglesFullscreenOncePerPress) {
    // Asking also clears the request: after one press the first call returns true and the next one
    // false.
    EXPECT_FALSE(m_router.takeFullscreenToggle());
    SDL_Event held = key(SDL_KEYDOWN, SDLK_F11);
    held.key.repeat = 1;
    // The press asks once; a held key's repeats and the release ask nothing,
    // and the game never hears the key.
    EXPECT_EQ(feed({key(SDL_KEYDOWN, SDLK_F11)}), Lines{});
    EXPECT_TRUE(m_router.takeFullscreenToggle());
    EXPECT_FALSE(m_router.takeFullscreenToggle());
    EXPECT_EQ(feed({held, key(SDL_KEYUP, SDLK_F11)}), Lines{});
    EXPECT_FALSE(m_router.takeFullscreenToggle());
    // Other function keys still reach the game, and ask for nothing.
    EXPECT_EQ(feed({key(SDL_KEYDOWN, SDLK_F10), key(SDL_KEYUP, SDLK_F10), key(SDL_KEYUP, SDLK_ESCAPE)}),
              (Lines{"key 79", "key 6"}));
    EXPECT_FALSE(m_router.takeFullscreenToggle());
}

// The events after the trace's start, without their time stamps.
Lines eventsOf(const engine::TraceRecorder& trace) {
    Lines events;
    for (const std::string& line : trace.getLines()) {
        events.push_back(line.substr(line.find(' ') + 1));
    }
    return events;
}

// SDL follows the closing of the last window with a quit event, so one click can bring both. The
// trace must still hold a single "stop-sounds" and a single "end", in that order. The events go
// straight to the router because `feed` would run the frame before the state in between could be
// checked.
TEST_F(EventRouterTest, ClosingTheWindowStopsTheSoundsAndEndsTheEngineOnce) {
    m_trace.clear();
    m_router.handleEvent(window(SDL_WINDOWEVENT_CLOSE));
    m_router.handleEvent(plain(SDL_QUIT));
    EXPECT_TRUE(m_router.isQuitRequested());
    EXPECT_FALSE(m_engine.director().hasEnded());  // at the end of the next frame
    m_engine.director().stepFrame();
    EXPECT_TRUE(m_engine.director().hasEnded());
    EXPECT_EQ(eventsOf(m_trace), (Lines{"stop-sounds", "end"}));
}

// A quit can also come with no window closed before it, so this event has to set off the same
// ending by itself.
TEST_F(EventRouterTest, TheSystemsQuitRequestEndsTheEngineToo) {
    m_trace.clear();
    m_router.handleEvent(plain(SDL_QUIT));
    m_engine.director().stepFrame();
    EXPECT_TRUE(m_engine.director().hasEnded());
    EXPECT_EQ(eventsOf(m_trace), (Lines{"stop-sounds", "end"}));
}

}  // namespace
