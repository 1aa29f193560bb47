#include "engine/sdl/WindowRun.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/HostApp.h"
#include "engine/core/Sprite.h"
#include "engine/sdl/DirectRendering.h"
#include "engine/sdl/EventRouter.h"
#include "engine/sdl/EventWait.h"
#include "engine/sdl/RendererChoice.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/WindowLoop.h"

namespace engine::sdl {
namespace {

#ifdef __GLIBC__
constexpr int kMapThreshold = 256 * 1024;
#endif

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

// A 2D renderer draws with neither a depth nor a stencil buffer: of the
// application's wishes only the colour depths are asked for, so the surface
// costs no memory and no start-up time for buffers nobody reads.
void requestSurface(const SurfaceAttributes& attributes) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

RendererPtr createSoftwareRenderer(SDL_Window* window) {
    // Straight into the window's shared memory; without this hint SDL would try
    // OpenGL once more for the window's framebuffer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return RendererPtr(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC));
}

RendererPtr createRenderer(SDL_Window* window, RendererKind kind) {
    if (kind == RendererKind::Software) {
        return createSoftwareRenderer(window);
    }
    RendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) {
        // The surface asked for may not exist on this display; the defaults do.
        SDL_GL_ResetAttributes();
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    }
    if (!renderer) {
        renderer = createSoftwareRenderer(window);
    }
    return renderer;
}

// What the renderer choice went by: the flag, the display, the display
// adapter's name, or OpenGL's own word.
struct ChoiceBasis {
    bool noDirectRendering = false;
    std::optional<DisplayAdapter> adapter;
    bool adapterIsNoGpu = false;
    std::string gl;
};

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    return (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Whether SDL draws through OpenGL, whose renderer string then says what it
// is; Direct3D's renderers are a GPU's wherever they are made.
bool drawsWithOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    return info.name != nullptr && std::string_view(info.name).starts_with("opengl");
}

std::string describeChoice(SDL_Renderer* renderer, const WindowOptions& options, const ChoiceBasis& basis) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::string line = isSoftware(renderer) ? "software" : "accelerated";
    line += std::string(" (") + (info.name != nullptr ? info.name : "?");
    if (options.renderer) {
        return line + ", asked for)";
    }
    if (basis.adapterIsNoGpu) {
        return line + ", the display adapter " + basis.adapter->name + " draws on the processor)";
    }
    if (basis.adapter) {
        line += ", the display adapter is " + basis.adapter->name;
        if (!drawsWithOpenGl(renderer)) {
            return line + ")";
        }
    }
    if (basis.noDirectRendering) {
        line += ", the display offers no direct rendering";
    } else {
        line += basis.gl.empty() ? ", no OpenGL" : ", OpenGL is " + basis.gl;
    }
    return line + ")";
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

// What the process sets before SDL starts its video: the allocator's threshold
// and the hints and window class SDL reads at start.
void prepareProcess(const WindowOptions& options) {
#ifdef __GLIBC__
    // Pictures come and go with the screens. Large blocks always mapped on
    // their own go back to the system when freed; the allocator would otherwise
    // raise this threshold after the first free and keep them in its heap.
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
#endif
    // A first tap on a window without focus counts like any other.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (!options.appId.empty()) {
        // Read from the environment by SDL; a class the user set stays.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
    }
}

// The game's window, hidden until the game has started; null without one.
WindowPtr openWindow(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    WindowPtr window(SDL_CreateWindow("Tindlebrook", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                      options.height, flags));
    if (window) {
        setWindowIcon(window.get(), options.assetDir, options.iconFile);
    }
    return window;
}

// The renderer asked for, or the one that draws this window for less: the
// GPU's unless there is none, as the display adapter's name or the display
// tells before any context is made, or OpenGL's name once it runs. `basis`
// records why.
RendererPtr chooseWindowRenderer(SDL_Window* window, const WindowOptions& options, ChoiceBasis& basis) {
    std::optional<RendererKind> kind = options.renderer;
    if (!kind) {
        basis.adapter = displayAdapter();
    }
    if (!kind && basis.adapter && chooseRendererForAdapter(std::nullopt, *basis.adapter) == RendererKind::Software) {
        // No GPU to try: neither Direct3D nor OpenGL is even loaded.
        basis.adapterIsNoGpu = true;
        kind = RendererKind::Software;
    } else if (!kind && offersDirectRendering(window) == false) {
        // OpenGL could only be a software rasteriser here: it is not even loaded.
        basis.noDirectRendering = true;
        kind = RendererKind::Software;
    }
    RendererPtr renderer = createRenderer(window, kind.value_or(RendererKind::Accelerated));
    if (!kind && renderer && drawsWithOpenGl(renderer.get())) {
        // OpenGL says what it is once it runs; a software rasteriser gives way
        // to the software renderer, which draws a 2D frame for less.
        basis.gl = currentGlRenderer();
        if (chooseRenderer(std::nullopt, basis.gl) == RendererKind::Software) {
            renderer.reset();
            renderer = createSoftwareRenderer(window);
        }
    }
    return renderer;
}

// Runs frames until the game ends, sleeping between them while nothing moves.
void runUntilEnd(Director& director, WindowLoop& loop, SDL_Window* window, const WindowOptions& options) {
    FullscreenSwitch fullscreen(window, options.width, options.height);
    loop.setFullscreenToggle([&fullscreen] { fullscreen.toggle(); });
    EventWait sleep(window);
    while (!director.hasEnded()) {
        const std::optional<Ticks> wait = loop.runPass();
        if (!director.hasEnded()) {
            sleep.wait(wait, loop.canSleepThroughEvents());
        }
    }
}

}  // namespace

std::set<std::string, std::less<>> picturesShown(const Node& root) {
    std::set<std::string, std::less<>> names;
    std::vector<const Node*> stack{&root};
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        if (const auto* s = dynamic_cast<const Sprite*>(n); s != nullptr && !s->getTextureName().empty()) {
            names.insert(s->getTextureName());
        }
        for (const auto& c : n->getChildren()) {
            stack.push_back(c.get());
        }
    }
    return names;
}

void letMemoryFollowTheScreen(Director& director, SdlPlatform& platform) {
    director.setSceneChangeHook([&director, &platform] {
        if (Mixer* mixer = platform.getMixer()) {
            mixer->releaseSilent();
        }
        if (const Scene* running = director.getRunningScene()) {
            platform.getTextures()->keepOnly(picturesShown(*running));
        }
    });
}

int runWindowed(const WindowOptions& options, Application& app, const std::function<void(Engine&)>& onEngineReady) {
    prepareProcess(options);
    VideoSession video;
    if (!video.isOk()) {
        return reportNoDisplay();
    }
    if (!hasRealDisplay()) {
        SDL_SetError("only the %s video driver is available", SDL_GetCurrentVideoDriver());
        return reportNoDisplay();
    }
    WindowPtr window = openWindow(options);
    if (!window) {
        return reportNoDisplay();
    }

    // Declared before the platform so that the textures it keeps go first.
    RendererPtr renderer;
    SdlPlatform platform(options.assetDir, !options.mute);
    platform.setHost(options.host);
    Engine engine(platform, options.seed);
    const HostLogLink hostLog(options.host, engine.log());
    if (onEngineReady) {
        onEngineReady(engine);
    }
    // The renderer makes the drawing surface, so the application's wishes for it
    // are set just before.
    requestSurface(app.getSurfaceAttributes());
    ChoiceBasis basis;
    renderer = chooseWindowRenderer(window.get(), options, basis);
    if (!renderer) {
        std::fprintf(stderr, "tindlebrook: cannot draw in the window: %s\n", SDL_GetError());
        return 1;
    }
    if (options.onRendererChosen) {
        options.onRendererChosen(describeChoice(renderer.get(), options, basis));
    }
    platform.attachRenderer(renderer.get());
    SceneRenderer drawer(renderer.get(), *platform.getTextures(), platform.getFonts());
    // The software renderer draws into the window's own pixels, which stay as
    // they are between frames: a frame need only draw where it changed.
    drawer.setPartialRedraw(isSoftware(renderer.get()));
    // It also stretches pictures on the processor, each time it draws them.
    drawer.setStretchedCopies(isSoftware(renderer.get()));

    // The window keeps showing the last frame: one that looks the same is not drawn.
    drawer.setSkipUnchanged(true);

    Director& director = engine.director();
    EventRouter router(engine, app);
    WindowLoop loop(director, router, drawer, renderer.get(), window.get());
    loop.setUpdateOnlyDrawnArea(isSoftware(renderer.get()));
    if (Mixer* mixer = platform.getMixer()) {
        // Not even the audio thread wakes for a still screen.
        mixer->setCloseWhenSilent(true);
        loop.setMixer(mixer);
    }
    loop.setPresentHook(options.onFramePresented);
    letMemoryFollowTheScreen(director, platform);
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "tindlebrook: the game could not start\n");
        return 1;
    }
    SDL_ShowWindow(window.get());
    runUntilEnd(director, loop, window.get(), options);
    director.setSceneChangeHook({});
    return 0;
}

}  // namespace engine::sdl
