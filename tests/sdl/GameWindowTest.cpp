// The real game in a window on SDL's dummy video driver: a click on the main
// menu's play button opens the level selection, which shows the advert.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "SdlTestSupport.h"
#include "app/AppDelegate.h"
#include "engine/core/Engine.h"
#include "engine/core/TraceRecorder.h"
#include "engine/sdl/WindowRun.h"

namespace {

// Closes the window as soon as the level selection runs.
class ClosingTrace : public engine::TraceRecorder {
public:
    using TraceRecorder::TraceRecorder;
    // The base class records the scene first, so its line is in the trace before the quit is asked
    // for. SDL_PushEvent only queues the quit; the run ends once the queue is read, not inside
    // this callback.
    void onSceneStarted(std::string_view screen) override {
        TraceRecorder::onSceneStarted(screen);
        if (screen == "LevelScreen") {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
};

// Takes window pixels, with y counted down from the top. One event serves for press and release,
// since SDL_PushEvent copies it: only the type changes, so both land on the same point with the
// same button.
void pushClick(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
}

// Compares what follows a line's first space, as a whole: in "0.5 end" the space is at 3, so
// substr(4) gives "end". A line without a space is compared entire, because npos + 1 wraps to 0.
bool hasEvent(const std::vector<std::string>& lines, const std::string& event) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.substr(l.find(' ') + 1) == event; });
}

struct SurfaceCase {
    int width;
    int height;
    int playX;  // the play button's centre in window pixels
    // Counted down from the top edge, while the layout counts up: 768 - 274 = 494. On 1136x640 the
    // height shrinks first, 274 * 640 / 768 = 228.3, which gives 640 - 228 = 412.
    int playY;
};

TEST(GameWindow, ClickingPlayOpensTheLevelSelectionAndShowsTheAdvert) {
    const char* assets = std::getenv("TB_ASSETS");
    // The button sits at (468, 274) on the 1024x768 canvas, scaled to the design size.
    const SurfaceCase cases[] = {{1024, 768, 468, 768 - 274}, {1136, 640, 519, 640 - 228}};
    for (const SurfaceCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        AppDelegate app;
        // Declared outside the run because its lines are read after runWindowed returns. It stays
        // null if the setup callback is never called.
        std::unique_ptr<ClosingTrace> trace;
        const sdltest::QuitGuard guard;
        engine::sdl::WindowOptions options;
        options.width = c.width;
        options.height = c.height;
        options.mute = true;
        options.assetDir = assets != nullptr ? assets : "assets";
        const int code = engine::sdl::runWindowed(options, app, [&](engine::Engine& eng) {
            app.makeContext(eng, Settings{});
            eng.log().setWarningsToStderr(false);
            trace = std::make_unique<ClosingTrace>(eng.director(), nullptr);
            // The observer has to be attached before the main menu starts, or "scene MainScreen"
            // would be missing from the trace.
            eng.setObserver(trace.get());
            pushClick(c.playX, c.playY);
        });
        EXPECT_EQ(code, 0);
        // Stops the test here, the remaining sizes included, since the checks below dereference
        // the trace.
        ASSERT_NE(trace, nullptr);
        const auto& lines = trace->getLines();
        EXPECT_TRUE(hasEvent(lines, "scene MainScreen")) << ::testing::PrintToString(lines);
        EXPECT_TRUE(hasEvent(lines, "sound play_btn_click.mp3")) << ::testing::PrintToString(lines);
        EXPECT_TRUE(hasEvent(lines, "scene LevelScreen")) << ::testing::PrintToString(lines);
        EXPECT_TRUE(hasEvent(lines, "host showInterstitial")) << ::testing::PrintToString(lines);
        EXPECT_TRUE(hasEvent(lines, "end")) << ::testing::PrintToString(lines);
        EXPECT_TRUE(trace->getWarnings().empty()) << ::testing::PrintToString(trace->getWarnings());
    }
}

TEST(GameWindow, TabAndEnterOnTheKeyboardPressThePlayButton) {
    const char* assets = std::getenv("TB_ASSETS");
    AppDelegate app;
    std::unique_ptr<ClosingTrace> trace;
    const sdltest::QuitGuard guard;
    engine::sdl::WindowOptions options;
    options.mute = true;
    options.assetDir = assets != nullptr ? assets : "assets";
    SDL_TimerID fallbackQuit = 0;
    const int code = engine::sdl::runWindowed(options, app, [&](engine::Engine& eng) {
        app.makeContext(eng, Settings{});
        eng.log().setWarningsToStderr(false);
        trace = std::make_unique<ClosingTrace>(eng.director(), nullptr);
        eng.setObserver(trace.get());
        // Should the keys do nothing, the window still closes, and the test fails.
        fallbackQuit = SDL_AddTimer(
            10000,
            [](Uint32, void*) -> Uint32 {
                // If this quit is what ends the run, the checks for the click sound and the level
                // selection fail. Returning 0 keeps the timer from firing again.
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                return 0;
            },
            nullptr);
        // The first key shows the ring on the play button, the second presses it.
        for (SDL_Keycode key : {SDLK_TAB, SDLK_RETURN}) {
            // Only releases are queued, with no key-down before them, so the test passes only if
            // the menu acts on key-up.
            SDL_Event e{};
            e.type = SDL_KEYUP;
            e.key.keysym.sym = key;
            SDL_PushEvent(&e);
        }
    });
    // When the keys work, the run ends well before the ten seconds; a timer still pending could
    // otherwise post its quit into a later test.
    SDL_RemoveTimer(fallbackQuit);
    EXPECT_EQ(code, 0);
    ASSERT_NE(trace, nullptr);
    const auto& lines = trace->getLines();
    EXPECT_TRUE(hasEvent(lines, "sound play_btn_click.mp3")) << ::testing::PrintToString(lines);
    // The key press reports the same layout point the click test aims at, with y counted upward.
    EXPECT_TRUE(hasEvent(lines, "log locationX:468 locationY:274")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(hasEvent(lines, "scene LevelScreen")) << ::testing::PrintToString(lines);
}

}  // namespace
