// Whole window runs on SDL's dummy video driver: the launch order, the fixed
// frame clock, input through the event queue, closing, and no display at all.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "SdlTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/TraceRecorder.h"
#include "engine/sdl/WindowRun.h"

namespace {

using Lines = std::vector<std::string>;

// SDL copies the event into its queue, so the local copy may end here and callers can change
// theirs and push it again.
void push(SDL_Event e) {
    SDL_PushEvent(&e);
}

// An application that notes its calls and runs a scene of a plain layer; what
// the layer does is up to each test.
class ProbeApp : public engine::Application {
public:
    engine::SurfaceAttributes getSurfaceAttributes() override {
        heard.push_back("surface");
        return {};
    }
    bool applicationDidFinishLaunching() override {
        engine::Director& d = engine->director();
        const engine::Size px = d.getFrameSize();
        heard.push_back("launch " + std::to_string(static_cast<int>(px.width)) + "x" +
                        std::to_string(static_cast<int>(px.height)));
        // ExactFit scales each axis on its own, so the design area fills the window even when
        // their shapes differ: 1024x768 in 960x640 is 0.9375 across and about 0.83 down.
        d.setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ExactFit);
        auto scene = std::make_unique<engine::Scene>(d);
        auto layer = std::make_unique<engine::Layer>(d);
        layer->init();
        // The scene now owns the layer and `layer` is empty, so the returned pointer is the one to
        // use from here on.
        engine::Layer* screen = scene->addChild(std::move(layer));
        // Runs before the scene does, so timers, listeners and events a test sets up here are in
        // place for the first frame.
        if (onLaunch) {
            onLaunch(*screen);
        }
        d.runWithScene(std::move(scene));
        return true;
    }
    void applicationDidEnterBackground() override {
        heard.push_back("background");
        // As the game does: the frame loop stops.
        if (stopInBackground) {
            engine->director().stopAnimation();
        }
    }
    void applicationWillEnterForeground() override { heard.push_back("foreground"); }

    /// The engine of the run, handed over by runProbe() as the game's app is handed its own.
    engine::Engine* engine = nullptr;
    engine::Size design{1024, 768};
    // When set, going to the background stops the frame loop, and the run then has to end without
    // frames to drive it.
    bool stopInBackground = false;
    // May be left empty. Timers set in it fire long after it has returned, so they must not hold
    // references to its locals.
    std::function<void(engine::Layer&)> onLaunch;
    // The app's calls in the order they came, mixed with whatever notes a test adds, so one
    // comparison checks the whole sequence.
    Lines heard;
};

// Runs the app in a window, handing it the engine the run makes before the launch.
int runProbe(const engine::sdl::WindowOptions& options, ProbeApp& app,
             const std::function<void(engine::Engine&)>& ready = {}) {
    return engine::sdl::runWindowed(options, app, [&](engine::Engine& eng) {
        // Set before `ready` and before the launch, because applicationDidFinishLaunching() uses
        // the pointer at once.
        app.engine = &eng;
        if (ready) {
            ready(eng);
        }
    });
}

// The tests' expected launch size and mouse positions are worked out from this 960x640, so a
// change here changes them too. Muting keeps the runs from opening a sound device.
engine::sdl::WindowOptions smallWindow() {
    engine::sdl::WindowOptions o;
    o.width = 960;
    o.height = 640;
    o.mute = true;
    o.assetDir = "";
    return o;
}

TEST(WindowRun, LaunchesInOrderAndStepsTheFixedClockUntilTheEngineEnds) {
    // Declared first, so it lasts through the run: a loop that fails to end gets a quit event
    // after 20 seconds and the test fails instead of hanging.
    const sdltest::QuitGuard guard;
    ProbeApp app;
    engine::Ticks endedAt = 0;
    app.onLaunch = [&](engine::Layer& screen) {
        screen.scheduleOnce(
            [&] {
                engine::Director& d = app.engine->director();
                endedAt = d.getTime();
                app.heard.push_back("frames " + std::to_string(d.getFrameCount()));
                // Ending the director is what makes the window loop, and with it runProbe(),
                // return.
                d.end();
            },
            0.1);
    };
    const int code = runProbe(smallWindow(), app, [&](engine::Engine&) { app.heard.push_back("ready"); });
    EXPECT_EQ(code, 0);
    // A timer of 0.1 s fires on the sixth 1/60 s frame, as in a headless run.
    EXPECT_EQ(app.heard, (Lines{"ready", "surface", "launch 960x640", "frames 6"}));
    // Six frames of 1/60 s are exactly 0.1 s, so game time can be compared for equality.
    EXPECT_EQ(endedAt, engine::secondsToTicks(0.1));
}

TEST(WindowRun, AStillWindowIsDrawnOnceAndAgainOnlyWhenSomethingChanges) {
    const sdltest::QuitGuard guard;
    const sdltest::TempFolder folder;
    sdltest::writeSolidPng(folder.path() / "dot.png", 8, 8, {255, 0, 0, 255});
    ProbeApp app;
    std::uint64_t presents = 0;
    Uint64 launchedAt = 0;
    Uint64 endedAt = 0;
    app.onLaunch = [&](engine::Layer& screen) {
        // A slow launch (a busy machine, big pictures) is no game time.
        SDL_Delay(150);
        // Read after the delay, so the real time measured at the end leaves the slow launch out.
        launchedAt = SDL_GetTicks64();
        screen.addChild(engine::Sprite::create(app.engine->assets(), "dot.png"))->setPosition({100, 100});
        // The timers copy this helper, since it is gone by the time they fire. What it refers to,
        // the app and the counter, lives in the test body and outlasts the run.
        const auto note = [&app, &presents](const char* when) {
            app.heard.push_back(std::string(when) + " drawn " + std::to_string(presents));
        };
        // Timers that change nothing, one that moves the screen, one that moves
        // it by less than a pixel of the window, an uncovered window.
        screen.scheduleOnce([note] { note("0.2"); }, 0.2);
        screen.scheduleOnce(
            [note, &screen] {
                note("0.3");
                // 1024 units span 960 pixels, so 5 units are about 4.7 pixels: a visible move that
                // must bring a new drawing.
                screen.setPosition({5, 0});
            },
            0.3);
        screen.scheduleOnce(
            [note, &screen] {
                note("0.35");
                // From 5 to 5.1 units is 0.1 x 0.9375, about 0.09 of a pixel, so nothing is to be
                // drawn for it.
                screen.setPosition({5.1f, 0});
            },
            0.35);
        screen.scheduleOnce(
            [note] {
                note("0.45");
                SDL_Event exposed{};
                exposed.type = SDL_WINDOWEVENT;
                // An uncovered window may have lost its contents, so it must be drawn again
                // although the scene is unchanged.
                exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
                push(exposed);
            },
            0.45);
        screen.scheduleOnce(
            [note, &endedAt, &app] {
                note("0.6");
                endedAt = SDL_GetTicks64();
                EXPECT_EQ(app.engine->director().getTime(), engine::secondsToTicks(0.6));
                app.engine->director().end();
            },
            0.6);
    };
    engine::sdl::WindowOptions options = smallWindow();
    options.assetDir = folder.str();
    // Counts the frames that reach the window, not the steps of the clock, which go on while
    // nothing is drawn.
    options.onFramePresented = [&presents] { ++presents; };
    EXPECT_EQ(runProbe(options, app, {}), 0);
    // Each note is taken before its timer changes anything, so a change shows in the next entry:
    // the move at 0.3 makes 2 by 0.35, the tiny move leaves 2 at 0.45, and the uncovering makes 3
    // by 0.6.
    EXPECT_EQ(app.heard, (Lines{"surface", "launch 960x640", "0.2 drawn 1", "0.3 drawn 1", "0.35 drawn 2",
                                "0.45 drawn 2", "0.6 drawn 3"}));
    // Game time never runs ahead of real time, asleep or not, and starts after the launch.
    EXPECT_GE(endedAt - launchedAt, 590u);
}

TEST(WindowRun, SaysWhichRendererDrawsAndWhy) {
    // The dummy display has no OpenGL, so the probe finds none.
    const struct {
        // Empty leaves the choice of renderer to the run.
        std::optional<engine::sdl::RendererKind> asked;
        const char* said;
    } cases[] = {{engine::sdl::RendererKind::Software, "software (software, asked for)"},
                 {std::nullopt, "software (software, no OpenGL)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        // Made anew for each case, so each run has its full time limit.
        const sdltest::QuitGuard guard;
        ProbeApp app;
        app.onLaunch = [&app](engine::Layer& screen) {
            screen.scheduleOnce([&app] { app.engine->director().end(); }, 0.05);
        };
        engine::sdl::WindowOptions options = smallWindow();
        options.renderer = c.asked;
        // A list and not a single string, so a choice reported twice would fail the comparison.
        std::vector<std::string> said;
        options.onRendererChosen = [&said](const std::string& line) { said.push_back(line); };
        EXPECT_EQ(runProbe(options, app, {}), 0);
        EXPECT_EQ(said, std::vector<std::string>{c.said});
    }
}

TEST(WindowRun, MouseInputReachesTheScreenInLayoutUnits) {
    const sdltest::QuitGuard guard;
    ProbeApp app;
    // Half the window's size on each axis, so one layout unit is two pixels.
    app.design = {480, 320};
    app.onLaunch = [&](engine::Layer& screen) {
        engine::TouchListener touches;
        const auto note = [&app](const char* phase, const engine::TouchBatch& b) {
            // The casts drop fractions, so the expected text holds whole units.
            app.heard.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(b[0]->getLocation().x)) +
                                "," + std::to_string(static_cast<int>(b[0]->getLocation().y)));
        };
        touches.onBegan = [note](const engine::TouchBatch& b) { note("began", b); };
        touches.onMoved = [note](const engine::TouchBatch& b) { note("moved", b); };
        touches.onEnded = [note, &app](const engine::TouchBatch& b) {
            note("ended", b);
            app.engine->director().end();
        };
        app.engine->events().addTouchListener(&screen, std::move(touches));
        // The three events are queued during the launch and taken from the queue, in this order,
        // once the loop runs.
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.x = 480;
        down.button.y = 320;
        push(down);
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = 500;
        move.motion.y = 300;
        push(move);
        // Copied from the press to keep the same button; only the type and the place change.
        SDL_Event up = down;
        up.type = SDL_MOUSEBUTTONUP;
        up.button.x = 960;
        up.button.y = 0;
        push(up);
    };
    EXPECT_EQ(runProbe(smallWindow(), app, {}), 0);
    // Window y runs down from the top and layout y runs up from the bottom. Pixel 500,300 becomes
    // 500 / 2 = 250 and (640 - 300) / 2 = 170, and the top right corner 960,0 becomes 480,320.
    EXPECT_EQ(app.heard, (Lines{"surface", "launch 960x640", "began 240,160", "moved 250,170", "ended 480,320"}));
}

// While only a timer far ahead waits, the loop sleeps until it, but an input
// (here from another thread, as the sound's end comes) wakes it at once.
TEST(WindowRun, InputWhileOnlyATimerFarAheadWaitsIsTakenInAtOnce) {
    const sdltest::QuitGuard guard;
    ProbeApp app;
    // Stays negative if no press arrives, which the check for a time above zero then catches.
    double beganAt = -1.0;
    app.onLaunch = [&](engine::Layer& screen) {
        engine::TouchListener touches;
        touches.onBegan = [&](const engine::TouchBatch&) {
            beganAt = engine::ticksToSeconds(app.engine->director().getTime());
            app.engine->director().end();
        };
        app.engine->events().addTouchListener(&screen, std::move(touches));
        // Ends the run if the press is lost, and its note in `heard` then makes the comparison
        // fail.
        screen.scheduleOnce(
            [&] {
                app.heard.push_back("timer");
                app.engine->director().end();
            },
            3.0);
    };
    // SDL calls this on its timer thread, so the event comes from outside the loop. The half
    // second counts from here, before the window exists, so starting up uses part of it.
    const SDL_TimerID press = SDL_AddTimer(
        500,
        [](Uint32, void*) -> Uint32 {
            SDL_Event down{};
            down.type = SDL_MOUSEBUTTONDOWN;
            down.button.button = SDL_BUTTON_LEFT;
            SDL_PushEvent(&down);
            return 0;
        },
        nullptr);
    EXPECT_EQ(runProbe(smallWindow(), app, {}), 0);
    // By now the timer has normally fired, and removing it again does nothing.
    SDL_RemoveTimer(press);
    EXPECT_EQ(app.heard, (Lines{"surface", "launch 960x640"})) << "the press came first";
    EXPECT_GT(beganAt, 0.0);
    // The press is due at about 0.5 s and the timer at 3 s, so 1.5 s tells the two apart with room
    // for a slow machine.
    EXPECT_LT(beganAt, 1.5) << "the press was taken in when it came, not when the timer was due";
}

TEST(WindowRun, ClosingTheWindowEndsTheRunAndStopsTheSounds) {
    const sdltest::QuitGuard guard;
    ProbeApp app;
    app.onLaunch = [](engine::Layer&) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        push(quit);
    };
    // Owned here although it is made in the callback: it needs the run's director, but its lines
    // are read after the run has returned.
    std::unique_ptr<engine::TraceRecorder> trace;
    const int code = runProbe(smallWindow(), app, [&](engine::Engine& eng) {
        trace = std::make_unique<engine::TraceRecorder>(eng.director(), nullptr);
        eng.setObserver(trace.get());
    });
    EXPECT_EQ(code, 0);
    ASSERT_NE(trace, nullptr);
    Lines events;
    for (const std::string& line : trace->getLines()) {
        // Drops the first field of each line up to the space. Without a space, npos + 1 wraps to 0
        // and the whole line is kept.
        events.push_back(line.substr(line.find(' ') + 1));
    }
    // The order counts: the sounds are stopped before the end is noted.
    EXPECT_EQ(events, (Lines{"scene Layer", "stop-sounds", "end"}));
}

TEST(WindowRun, AWindowClosedWhileMinimisedStillEnds) {
    const sdltest::QuitGuard guard;
    ProbeApp app;
    // With the frame loop stopped, the quit event has to be noticed without any frame being due.
    app.stopInBackground = true;
    app.onLaunch = [](engine::Layer&) {
        SDL_Event minimised{};
        minimised.type = SDL_WINDOWEVENT;
        minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
        push(minimised);
        // Queued behind the minimising, so the app is already in the background when the quit is
        // read.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        push(quit);
    };
    EXPECT_EQ(runProbe(smallWindow(), app, {}), 0);
    // No "foreground" follows: the run ends from the background without waking the app first.
    EXPECT_EQ(app.heard, (Lines{"surface", "launch 960x640", "background"}));
}

// Fills in only the type and the key code; the rest of the event stays zero, so no modifier is
// held and it is no repeat.
void pushKey(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    push(e);
}

TEST(WindowRun, F11TogglesFullscreenAndTheDesignAreaStillFillsTheSurface) {
    const sdltest::QuitGuard guard;
    SDL_DisplayMode display{};
    ProbeApp app;
    app.design = {480, 320};
    std::vector<engine::Size> frames;
    std::vector<engine::Vec2> taps;
    app.onLaunch = [&](engine::Layer& screen) {
        engine::TouchListener touches;
        touches.onEnded = [&taps](const engine::TouchBatch& b) { taps.push_back(b[0]->getLocation()); };
        app.engine->events().addTouchListener(&screen, std::move(touches));
        // Asked during the launch, when the run has its video up. The timers see the result
        // because they hold `display` by reference.
        SDL_GetDesktopDisplayMode(0, &display);
        // Pushes a press and a release at the same place, so each click gives one entry in `taps`.
        const auto clickAt = [](int x, int y) {
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            push(e);
            e.type = SDL_MOUSEBUTTONUP;
            push(e);
        };
        const auto note = [&frames, &app] { frames.push_back(app.engine->director().getFrameSize()); };
        // Queued before the first frame, so the window is fullscreen by the time the timer at 0.1
        // s looks at the frame size.
        pushKey(SDL_KEYDOWN, SDLK_F11);
        pushKey(SDL_KEYUP, SDLK_F11);
        screen.scheduleOnce(
            [=, &display] {
                note();
                // The top right corner of the whole display is the design area's.
                clickAt(display.w - 1, 0);
                // The second press of F11 goes back to a window; the next check comes half a
                // second later, by when the size has changed.
                pushKey(SDL_KEYDOWN, SDLK_F11);
            },
            0.1);
        screen.scheduleOnce(
            [=] {
                note();
                // The last pixel of the top row in a window 960 wide, the same corner as the click
                // made in fullscreen.
                clickAt(959, 0);
            },
            0.6);
        screen.scheduleOnce([&app] { app.engine->director().end(); }, 0.7);
    };
    ASSERT_EQ(runProbe(smallWindow(), app, {}), 0);
    ASSERT_GT(display.w, 0);
    // Checked before the entries are indexed: one size from fullscreen and one from the window.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].width, static_cast<float>(display.w));
    EXPECT_EQ(frames[0].height, static_cast<float>(display.h));
    EXPECT_EQ(frames[1].width, 960.0f);
    EXPECT_EQ(frames[1].height, 640.0f);
    ASSERT_EQ(taps.size(), 2u);
    for (const engine::Vec2& at : taps) {
        // The last pixel lies just inside the edge: 959 / 960 x 480 is 479.5, so one unit of slack
        // is needed.
        EXPECT_NEAR(at.x, 480.0f, 1.0f);
        EXPECT_NEAR(at.y, 320.0f, 1.0f);
    }
}

TEST(WindowRun, WithoutADisplayItSaysSoAndExitsWithTwo) {
    // Set before the run, since SDL reads the driver's name when its video starts; the old value
    // returns at the end of the test.
    sdltest::ScopedEnv noDisplay("SDL_VIDEODRIVER", "no-such-display");
    ProbeApp app;
    bool ready = false;
    ::testing::internal::CaptureStderr();
    const int code = runProbe(smallWindow(), app, [&](engine::Engine&) { ready = true; });
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    // The callback is not reached and the app hears nothing, so the run gives up before handing
    // over an engine.
    EXPECT_FALSE(ready);
    EXPECT_TRUE(app.heard.empty());
    // One newline means the whole message is a single line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

}  // namespace
