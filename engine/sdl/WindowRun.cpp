#include "engine/sdl/WindowRun.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/RenderList.h"
#include "engine/sdl/EventRouter.h"
#include "engine/sdl/ExactFit.h"
#include "engine/sdl/FrameClock.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlPlatform.h"

namespace engine::sdl {
namespace {

constexpr int kMaxCatchUpFrames = 5;
constexpr int kIdleWaitMs = 100;

// SDL for the length of a run. The run is the program's use of SDL, so its end
// shuts all of SDL down, with the system services SDL started on the way.
class VideoSession {
public:
    VideoSession() : m_ok(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
    ~VideoSession() { SDL_Quit(); }
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;
    [[nodiscard]] bool isOk() const { return m_ok; }

private:
    bool m_ok;
};

// Without a display SDL falls back to drivers that show nothing; a window there
// would be a game nobody sees. They count only when asked for by name.
bool hasRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return false;
    }
    const std::string name(driver);
    if (name != "offscreen" && name != "dummy" && name != "evdev") {
        return true;
    }
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    return wanted != nullptr && name == wanted;
}

int reportNoDisplay() {
    std::fprintf(stderr, "tindlebrook: no display available (%s); use --headless to run without a window\n",
                 SDL_GetError());
    return 2;
}

// Real time in engine ticks since the first call, without drift from rounding.
class RealClock {
public:
    RealClock() : m_start(SDL_GetPerformanceCounter()), m_frequency(SDL_GetPerformanceFrequency()) {}
    [[nodiscard]] Ticks now() const {
        const Uint64 elapsed = SDL_GetPerformanceCounter() - m_start;
        const Uint64 seconds = elapsed / m_frequency;
        const Uint64 rest = elapsed % m_frequency;
        return static_cast<Ticks>(seconds) * kTicksPerSecond +
               static_cast<Ticks>(rest * static_cast<Uint64>(kTicksPerSecond) / m_frequency);
    }

private:
    Uint64 m_start;
    Uint64 m_frequency;
};

void requestSurface(const SurfaceAttributes& attributes) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencil);
}

RendererPtr createRenderer(SDL_Window* window) {
    RendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) {
        // The surface asked for may not exist on this display; the defaults do.
        SDL_GL_ResetAttributes();
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    }
    if (!renderer) {
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    }
    return renderer;
}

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

// An asset folder without the icon leaves the system's own; one that has it
// but cannot be read says so.
void setWindowIcon(SDL_Window* window, const std::string& assetDir, const std::string& file) {
    if (file.empty()) {
        return;
    }
    const std::string path = assetDir.empty() ? file : assetDir + "/" + file;
    SDL_RWops* probe = SDL_RWFromFile(path.c_str(), "rb");
    if (probe == nullptr) {
        return;
    }
    SDL_RWclose(probe);
    SurfacePtr icon(IMG_Load(path.c_str()));
    if (!icon) {
        std::fprintf(stderr, "tindlebrook: cannot read the window icon %s: %s\n", path.c_str(), IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon.get());
}

// Between the window and the whole display. Leaving the display puts the
// window back at the size it had, which not every video driver does itself.
class FullscreenSwitch {
public:
    FullscreenSwitch(SDL_Window* window, int width, int height) : m_window(window), m_width(width), m_height(height) {}

    void toggle() {
        const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
        if (!full) {
            SDL_GetWindowSize(m_window, &m_width, &m_height);
        }
        if (SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            std::fprintf(stderr, "tindlebrook: cannot switch fullscreen: %s\n", SDL_GetError());
            return;
        }
        if (full) {
            SDL_SetWindowSize(m_window, m_width, m_height);
        }
    }

private:
    SDL_Window* m_window;
    int m_width;
    int m_height;
};

int waitMs(Ticks ticks) {
    const Ticks perMs = kTicksPerSecond / 1000;
    return ticks <= 0 ? 0 : static_cast<int>(std::max<Ticks>(1, ticks / perMs));
}

}  // namespace

int runWindowed(const WindowOptions& options, Application& app, const std::function<void(Engine&)>& onEngineReady) {
    // A first tap on a window without focus counts like any other.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (!options.appId.empty()) {
        // Read from the environment by SDL; a class the user set stays.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
    }
    VideoSession video;
    if (!video.isOk()) {
        return reportNoDisplay();
    }
    if (!hasRealDisplay()) {
        SDL_SetError("only the %s video driver is available", SDL_GetCurrentVideoDriver());
        return reportNoDisplay();
    }
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    WindowPtr window(SDL_CreateWindow("Tindlebrook", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                      options.height, flags));
    if (!window) {
        return reportNoDisplay();
    }
    setWindowIcon(window.get(), options.assetDir, options.iconFile);

    // Declared before the platform so that the textures it keeps go first.
    RendererPtr renderer;
    SdlPlatform platform(options.assetDir, !options.mute);
    Engine engine(platform, options.seed);
    if (onEngineReady) {
        onEngineReady(engine);
    }
    // The renderer makes the drawing surface, so the application's wishes for it
    // are set just before.
    requestSurface(app.getSurfaceAttributes());
    renderer = createRenderer(window.get());
    if (!renderer) {
        std::fprintf(stderr, "tindlebrook: cannot draw in the window: %s\n", SDL_GetError());
        return 1;
    }
    platform.attachRenderer(renderer.get());
    SceneRenderer drawer(renderer.get(), *platform.getTextures(), platform.getFonts());

    Director& director = engine.director();
    director.setFrameSize(outputSize(renderer.get()));
    std::vector<DrawItem> frame;
    bool frameReady = false;
    // The director draws inside every frame it steps; only the last of a
    // catch-up burst reaches the screen.
    director.setDrawer([&frame, &frameReady](const Scene& scene) {
        frame = collectDrawItems(scene);
        frameReady = true;
    });

    EventRouter router(engine, app);
    router.setWindowSize(windowSize(window.get()));
    app.applicationDidFinishLaunching();
    SDL_ShowWindow(window.get());

    FullscreenSwitch fullscreen(window.get(), options.width, options.height);
    RealClock realTime;
    FrameClock clock(kMaxCatchUpFrames);
    Ticks last = realTime.now();
    bool paused = false;
    while (!director.hasEnded()) {
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
            router.handleEvent(event);
            bool resized = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
            if (router.takeFullscreenToggle()) {
                fullscreen.toggle();
                // Some drivers change the size without an event of their own.
                resized = true;
            }
            if (resized) {
                director.setFrameSize(outputSize(renderer.get()));
                router.setWindowSize(windowSize(window.get()));
            }
        }
        const Ticks now = realTime.now();
        Ticks elapsed = now - last;
        last = now;
        if (router.isQuitRequested() && !director.isAnimating()) {
            // A window closed while in the background still has to run the frame that ends the engine.
            director.startAnimation();
        }
        if (!director.isAnimating()) {
            paused = true;
            SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
            continue;
        }
        if (paused) {
            // Time spent stopped is not game time: the game goes on where it stood.
            paused = false;
            clock.reset();
            elapsed = 0;
        }
        int steps = clock.addElapsed(elapsed, director.getFrameTicks());
        if (router.isQuitRequested()) {
            steps = std::max(steps, 1);
        }
        for (; steps > 0 && !director.hasEnded(); --steps) {
            director.stepFrame();
        }
        if (frameReady && !director.hasEnded()) {
            drawer.drawFrame(frame, ExactFit(director.getFrameSize(), director.getVisibleSize()));
            SDL_RenderPresent(renderer.get());
            frameReady = false;
        }
        const int wait = waitMs(clock.getTimeToNextFrame(director.getFrameTicks()));
        if (wait > 0 && !director.hasEnded()) {
            SDL_WaitEventTimeout(nullptr, wait);
        }
    }
    director.setDrawer({});
    return 0;
}

}  // namespace engine::sdl
