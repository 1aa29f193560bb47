// The least an SDL program for Windows does to show one picture: SDL's video,
// a window, the software renderer, a BMP (no decoder) copied into it, and the
// event wait. Under Wine, the time it takes to be on screen is the floor under
// the game's start there (tools/windows-test --measure --floor).
// Usage: tindlebrook_first_frame PICTURE.bmp

#include <SDL.h>

#include <cstdio>

namespace {

void draw(SDL_Renderer* renderer, SDL_Texture* picture) {
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tindlebrook_first_frame PICTURE.bmp\n");
        return 2;
    }
    // As the game's software renderer: straight into the window's memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "first frame: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* surface = SDL_LoadBMP(argv[1]);
    SDL_Window* window = surface != nullptr ? SDL_CreateWindow("first frame", SDL_WINDOWPOS_CENTERED,
                                                               SDL_WINDOWPOS_CENTERED, surface->w, surface->h, 0)
                                            : nullptr;
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* picture = renderer != nullptr ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (picture == nullptr) {
        std::fprintf(stderr, "first frame: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FreeSurface(surface);
    draw(renderer, picture);
    for (SDL_Event e; SDL_WaitEvent(&e) != 0 && e.type != SDL_QUIT;) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            draw(renderer, picture);
        }
    }
    SDL_Quit();
    return 0;
}
