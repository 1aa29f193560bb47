// A bare SDL2 program in a web page: the yardstick the page's load times are
// measured against (tests/web/budgets.mjs). It is built by the same compiler
// against the same libraries with the same data file, loaded the way
// Emscripten loads one by itself, and does nothing of the game: it fills the
// canvas with one colour, presents that first frame and says so. It marks
// the moments the game's page marks too (web/BrowserRun.cpp): main called,
// the renderer made, the first frame presented.

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <cstdio>

namespace {

SDL_Renderer* g_renderer = nullptr;

void firstFrame() {
    SDL_SetRenderDrawColor(g_renderer, 0x2f, 0x8f, 0xd8, 0xff);
    SDL_RenderClear(g_renderer);
    SDL_RenderPresent(g_renderer);
    EM_ASM({ performance.mark("tindlebrook-frame"); });
    std::puts("bare drawn");
    std::fflush(stdout);
    emscripten_cancel_main_loop();
}

}  // namespace

int main() {
    EM_ASM({ performance.mark("tindlebrook-start"); });
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare: %s\n", SDL_GetError());
        return 1;
    }
    // The surface the game asks for (app/AppDelegate.cpp), so that both
    // pages wait for the same kind of drawing context.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1024, 768,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    g_renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (g_renderer == nullptr) {
        std::fprintf(stderr, "bare: %s\n", SDL_GetError());
        return 1;
    }
    EM_ASM({ performance.mark("tindlebrook-surface"); });
    emscripten_set_main_loop(firstFrame, 0, EM_FALSE);
    return 0;
}
