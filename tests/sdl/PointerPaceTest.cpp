// The window loop against a real X server (an Xvfb of the test's own): a
// pointer moved once a frame, just after each frame boundary, with nothing
// else going on. The loop sleeps in the event wait until each move, and the
// pass that move wakes must see it, so that it is drawn at once, one present
// per move. A loop that leaves the waking event in the queue runs the due
// frame without it and draws it a frame later. (SDL's dummy video driver
// waits another way and does not show the fault.)

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "SdlTestSupport.h"
#include "XPointer.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/sdl/WindowRun.h"

namespace {

constexpr int kMoves = 120;

// One dot that follows the mouse while its button is down; notes how long
// after being sent each move reached the screen (move k goes to x = 20 + 2k).
class DotApp : public engine::Application {
public:
    engine::SurfaceAttributes getSurfaceAttributes() override { return {}; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    bool applicationDidFinishLaunching() override {
        engine::Director& d = engine->director();
        d.setDesignResolutionSize(320, 240, engine::ResolutionPolicy::ExactFit);
        auto scene = std::make_unique<engine::Scene>(d);
        auto layer = std::make_unique<engine::Layer>(d);
        layer->init();
        engine::Layer* screen = scene->addChild(std::move(layer));
        engine::Sprite* dot = screen->addChild(engine::Sprite::create(engine->assets(), "dot.png"));
        engine::TouchListener touches;
        touches.onBegan = [](const engine::TouchBatch&) {};
        touches.onMoved = [this, dot](const engine::TouchBatch& b) {
            dot->setPosition(b[0]->getLocation());
            const auto k = static_cast<std::size_t>(std::lround((b[0]->getLocation().x - 20.0f) / 2.0f));
            if (k < sent.size() && sent[k].load() != 0) {
                delays.push_back(SDL_GetPerformanceCounter() - sent[k].load());
            }
        };
        touches.onEnded = [&d](const engine::TouchBatch&) { d.end(); };
        engine->events().addTouchListener(screen, std::move(touches));
        d.runWithScene(std::move(scene));
        return true;
    }

    /// The engine of the run, handed over before the launch.
    engine::Engine* engine = nullptr;
    std::array<std::atomic<Uint64>, kMoves + 1> sent{};
    std::vector<Uint64> delays;
    std::atomic<Uint64> firstPresent{0};
    std::atomic<std::uint64_t> presents{0};
};

// Sends move k 2 ms after the k-th frame boundary from a second after the
// first present; by then what the press started has settled and the loop sleeps
// without a timeout between moves.
void movePointer(DotApp& app, const std::atomic<bool>& ended) {
    while (app.firstPresent.load() == 0) {
        if (ended.load()) {
            return;
        }
        SDL_Delay(1);
    }
    sdltest::XPointer pointer;
    if (!pointer.isReady()) {
        ADD_FAILURE() << "cannot reach the X server or the game's window";
        return;
    }
    const Uint64 hz = SDL_GetPerformanceFrequency();
    const Uint64 start = app.firstPresent.load() + hz;
    for (int k = 1; k <= kMoves && !ended.load(); ++k) {
        const Uint64 at = start + hz * static_cast<Uint64>(k) / 60 + hz * 2 / 1000;
        for (Uint64 now = SDL_GetPerformanceCounter(); now < at; now = SDL_GetPerformanceCounter()) {
            const Uint64 leftMs = (at - now) * 1000 / hz;
            SDL_Delay(leftMs > 1 ? static_cast<Uint32>(leftMs - 1) : 0);
        }
        app.sent[static_cast<std::size_t>(k)] = SDL_GetPerformanceCounter();
        pointer.moveTo(20 + k * 2, 120);
    }
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&up);
}

TEST(PointerPace, EveryMoveIsDrawnByThePassItWakes) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X server";
    }
    const sdltest::QuitGuard guard(30);
    const sdltest::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    const sdltest::TempFolder folder;
    sdltest::writeSolidPng(folder.path() / "dot.png", 8, 8, {255, 0, 0, 255});
    DotApp app;
    engine::sdl::WindowOptions options;
    options.width = 320;
    options.height = 240;
    options.mute = true;
    options.assetDir = folder.str();
    options.onFramePresented = [&app] {
        if (app.firstPresent.load() == 0) {
            app.firstPresent = SDL_GetPerformanceCounter();
            SDL_Event down{};
            down.type = SDL_MOUSEBUTTONDOWN;
            down.button.button = SDL_BUTTON_LEFT;
            down.button.x = 20;
            down.button.y = 120;
            SDL_PushEvent(&down);
        }
        ++app.presents;
    };
    std::atomic<bool> ended{false};
    std::thread pointer([&] { movePointer(app, ended); });
    EXPECT_EQ(engine::sdl::runWindowed(options, app, [&app](engine::Engine& eng) { app.engine = &eng; }), 0);
    ended = true;
    pointer.join();
    ASSERT_GE(app.delays.size(), static_cast<std::size_t>(kMoves * 9 / 10)) << "the moves reached the screen";
    // Drawn at once, not at the next frame boundary 14.7 ms on; a busy machine
    // may hold a pass back now and then.
    const Uint64 halfFrame = SDL_GetPerformanceFrequency() / 120;
    const auto prompt = std::count_if(app.delays.begin(), app.delays.end(), [&](Uint64 d) { return d < halfFrame; });
    EXPECT_GE(prompt, static_cast<std::ptrdiff_t>(app.delays.size() * 9 / 10)) << "moves seen by the pass they woke";
    EXPECT_GE(app.presents.load(), app.delays.size()) << "one present per move";
}

}  // namespace
