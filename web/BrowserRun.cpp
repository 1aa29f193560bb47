#include "web/BrowserRun.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/sdl/EventRouter.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/WindowLoop.h"
#include "engine/sdl/WindowRun.h"

namespace engine::sdl {
namespace {

float g_soundPeak = 0.0f;

// Runs on the mixer's output after every effect is mixed in.
void measurePeak(void* /*unused*/, Uint8* stream, int bytes) {
    // MIX_DEFAULT_FORMAT is signed 16-bit samples in the machine's order.
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    const int count = bytes / static_cast<int>(sizeof(Sint16));
    int peak = 0;
    for (int i = 0; i < count; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    g_soundPeak = std::max(g_soundPeak, static_cast<float>(peak) / 32768.0f);
}

// A named moment of the start on the page's timeline (performance marks),
// which the page's budget script (tests/web/budgets.mjs) reports phase by phase.
EM_JS(void, markTime, (const char* name), { performance.mark("tindlebrook-" + UTF8ToString(name)); });

void requestSurface(const SurfaceAttributes& attributes) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencil);
}

RendererPtr createRenderer(SDL_Window* window) {
    RendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
    if (!renderer) {
        // The surface asked for may not exist in this browser; the defaults do.
        SDL_GL_ResetAttributes();
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
    }
    if (!renderer) {
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    }
    return renderer;
}

// Everything of one run in the page. It lives from the launch until the
// engine ends; the browser calls `pass` once per animation frame.
class Run {
public:
    Run(const BrowserOptions& options, std::unique_ptr<Application> app)
        : m_app(std::move(app)),
          m_platform(options.assetDir, !options.mute),
          m_engine(m_platform, options.seed),
          m_router(m_engine, *m_app) {}
    ~Run() { m_engine.director().setSceneChangeHook({}); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    [[nodiscard]] Engine& engine() { return m_engine; }
    [[nodiscard]] Application& app() { return *m_app; }
    [[nodiscard]] SdlPlatform& platform() { return m_platform; }
    [[nodiscard]] EventRouter& router() { return m_router; }

    // Attaches the window and its renderer; false when nothing can be drawn.
    bool attach(WindowPtr window) {
        m_window = std::move(window);
        m_renderer = createRenderer(m_window.get());
        if (!m_renderer) {
            return false;
        }
        m_platform.attachRenderer(m_renderer.get());
        m_drawer = std::make_unique<SceneRenderer>(m_renderer.get(), *m_platform.getTextures(), m_platform.getFonts());
        Director& director = m_engine.director();
        m_loop = std::make_unique<WindowLoop>(director, m_router, *m_drawer, m_renderer.get(), m_window.get());
        m_loop->setMixer(m_platform.getMixer());
        letMemoryFollowTheScreen(director, m_platform);
        return true;
    }

    // One animation frame: a pass of the window's loop. Gives how long the
    // loop may sleep before the next pass (none: until an event), or
    // nothing once the engine has ended.
    [[nodiscard]] std::optional<std::optional<Ticks>> pass() {
        const std::optional<Ticks> wait = m_loop->runPass();
        if (m_engine.director().hasEnded()) {
            return std::nullopt;
        }
        return wait;
    }

private:
    std::unique_ptr<Application> m_app;
    WindowPtr m_window;
    // Declared before the platform so that the textures it keeps go first.
    RendererPtr m_renderer;
    SdlPlatform m_platform;
    Engine m_engine;
    EventRouter m_router;
    std::unique_ptr<SceneRenderer> m_drawer;
    std::unique_ptr<WindowLoop> m_loop;
};

Run* g_run = nullptr;

// The loop sleeps as the desktop's does: no animation frame is asked for
// while nothing can change. An event, the end of a timer's wait or the page
// shown again wakes it for the next animation frame.
struct Sleep {
    bool asleep = false;
    bool beenStill = false;  ///< the loop has slept with nothing due since the launch
    long timer = 0;          ///< the pending wake-up's id, 0 for none
    std::uint64_t passes = 0;
};
Sleep g_sleep;

// What hides the game: the page itself, or the page's cover over the canvas.
struct Hiding {
    bool hidden = false;
    bool covered = false;
    bool inBackground = false;
};
Hiding g_hiding;

// The browser calls the audio callback forty times a second even while the
// mixer has paused the device, to fill it with silence. While the loop
// sleeps with nothing playing, the page's audio context is suspended; it is
// resumed after any pass that leaves a sound playing.
void suspendSound(bool suspend) {
    // SDL's audio keeps its context in Module.SDL2 (none when muted). The
    // JavaScript is left as written: clang-format would split its "===".
    // clang-format off
    if (suspend) {
        EM_ASM({
            var ctx = Module["SDL2"] && Module["SDL2"].audioContext;
            if (ctx && ctx.state === "running") {
                ctx.suspend();
            }
        });
    } else {
        EM_ASM({
            var ctx = Module["SDL2"] && Module["SDL2"].audioContext;
            if (ctx && ctx.state === "suspended") {
                ctx.resume();
            }
        });
    }
    // clang-format on
}

void wake() {
    if (g_sleep.timer != 0) {
        emscripten_clear_timeout(g_sleep.timer);
        g_sleep.timer = 0;
    }
    if (g_sleep.asleep) {
        g_sleep.asleep = false;
        emscripten_resume_main_loop();
    }
}

void wakeFromTimer(void* /*unused*/) {
    g_sleep.timer = 0;
    wake();
}

// Called as each event is queued, in the browser's handler of it.
int wakeOnEvent(void* /*unused*/, SDL_Event* /*event*/) {
    wake();
    return 0;
}

// After a pass that may sleep for `wait`: stops asking for animation frames,
// and, for a wait that ends, wakes a frame before the next pass is due.
void sleepFor(std::optional<Ticks> wait) {
    const Ticks frame = kTicksPerSecond / 60;
    if (wait && *wait <= frame) {
        return;
    }
    g_sleep.asleep = true;
    emscripten_pause_main_loop();
    const bool silent = Mix_Playing(-1) == 0;
    if (silent) {
        suspendSound(true);
    }
    if (!wait && silent && !g_sleep.beenStill) {
        // Nothing plays and nothing is due: the page does now what it keeps
        // off the start (web/page/page.js).
        g_sleep.beenStill = true;
        markTime("still");
    }
    if (wait) {
        const double ms = static_cast<double>(*wait - frame) * 1000.0 / static_cast<double>(kTicksPerSecond);
        g_sleep.timer = emscripten_set_timeout(wakeFromTimer, ms, nullptr);
    }
}

void endRun() {
    SDL_DelEventWatch(wakeOnEvent, nullptr);
    g_hiding = {};
    if (g_sleep.timer != 0) {
        emscripten_clear_timeout(g_sleep.timer);
    }
    g_sleep = {};
    emscripten_cancel_main_loop();
    delete g_run;
    g_run = nullptr;
    SDL_Quit();
    emscripten_run_script("if (Module.onGameEnded) Module.onGameEnded();");
}

void onAnimationFrame() {
    if (g_run == nullptr) {
        return;
    }
    ++g_sleep.passes;
    const auto wait = g_run->pass();
    if (g_sleep.passes == 1) {
        markTime("frame");
    }
    if (!wait) {
        endRun();
        return;
    }
    if (Mix_Playing(-1) != 0) {
        suspendSound(false);
    }
    sleepFor(*wait);
}

// The page's visibility is the app's life cycle, and so is the page's cover
// (the picture asking to turn the phone): the game is in the background while
// either hides it. Handled as the change arrives: a hidden page gets no
// animation frames to notice it in.
void followHiding() {
    const bool background = g_hiding.hidden || g_hiding.covered;
    if (g_run == nullptr || background == g_hiding.inBackground) {
        return;
    }
    g_hiding.inBackground = background;
    SDL_Event lifeCycle{};
    lifeCycle.type = background ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    g_run->router().handleEvent(lifeCycle);
    wake();
}

EM_BOOL onVisibilityChange(int /*eventType*/, const EmscriptenVisibilityChangeEvent* event, void* /*unused*/) {
    g_hiding.hidden = event->hidden != 0;
    followHiding();
    return EM_FALSE;
}

}  // namespace

int startInBrowser(const BrowserOptions& options, std::unique_ptr<Application> app,
                   const std::function<void(Engine&)>& onEngineReady) {
    if (g_run != nullptr) {
        std::fprintf(stderr, "tindlebrook: the game already runs in this page\n");
        return 1;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "tindlebrook: cannot start the video: %s\n", SDL_GetError());
        return 1;
    }
    // The page's style sheet sizes the canvas; the window follows it.
    WindowPtr window(SDL_CreateWindow("Tindlebrook", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1024, 768,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        std::fprintf(stderr, "tindlebrook: cannot use the canvas: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    auto run = std::make_unique<Run>(options, std::move(app));
    markTime("engine");
    if (onEngineReady) {
        onEngineReady(run->engine());
    }
    requestSurface(run->app().getSurfaceAttributes());
    if (!run->attach(std::move(window))) {
        std::fprintf(stderr, "tindlebrook: cannot draw in the canvas: %s\n", SDL_GetError());
        run.reset();
        SDL_Quit();
        return 1;
    }
    markTime("surface");
    if (Mixer* mixer = run->platform().getMixer(); mixer != nullptr && mixer->isOpen()) {
        Mix_SetPostMix(measurePeak, nullptr);
    }
    if (!run->app().applicationDidFinishLaunching()) {
        // The page shows the line's reason in its failure message.
        std::fprintf(stderr, "tindlebrook: the first screen could not be set up\n");
        run.reset();
        SDL_Quit();
        return 1;
    }
    markTime("scene");
    g_run = run.release();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
    SDL_AddEventWatch(wakeOnEvent, nullptr);
    // Started with the phone held upright: the game waits behind the cover.
    followHiding();
    // Frame rate 0: one pass per animation frame. Returns to the caller.
    emscripten_set_main_loop(onAnimationFrame, 0, EM_FALSE);
    return 0;
}

void setPageCovered(bool covered) {
    g_hiding.covered = covered;
    followHiding();
}

BrowserLoopFacts browserLoopFacts() {
    return {g_sleep.passes, !g_sleep.asleep};
}

float takeSoundPeak() {
    const float peak = g_soundPeak;
    g_soundPeak = 0.0f;
    return peak;
}

}  // namespace engine::sdl
