// The reference for the window benchmark: a plain SDL program with no engine
// that draws the same kind of frame as a game screen (a background, 39
// pictures, 6 text labels) in the same window size. `still` draws once and
// then sleeps in the event wait, drawing again only when the window is
// exposed; `animate` draws every frame with vsync, one picture moving. In a
// window of another size than 1024 x 768 every picture is stretched once, at
// start, to its size there, and drawn pixel for pixel after that.
// Usage: tindlebrook_bare_frame ASSET_DIR still|animate [WIDTHxHEIGHT]

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Item {
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{};
};

// A level-1 page: plates, pictures, dots and buttons, as many as the game's
// busiest screen shows.
const char* const kPictures[] = {
    "menu.png",
    "level.png",
    "Match_the_Alphabet_title_1.png",
    "bg_pic_Red.png",
    "bg_pic_Red.png",
    "bg_pic_Red.png",
    "bg_pic_Green.png",
    "bg_pic_Green.png",
    "bg_pic_Green.png",
    "bg_pic_Chocolate.png",
    "bg_pic_Chocolate.png",
    "bg_pic_Chocolate.png",
    "Apple_picture.png",
    "Cat_picture.png",
    "Bird_picture.png",
    "Ellipse.png",
    "Ellipse.png",
    "Ellipse.png",
    "Ellipse.png",
    "Ellipse.png",
    "Ellipse.png",
    "Ellipse.png",
    "Ellipse.png",
    "Ellipse.png",
    "Ellipse.png",
    "Ellipse.png",
    "Ellipse.png",
    "btn_next.png",
    "btn_prev.png",
    "Dog_picture.png",
    "Fish_picture.png",
    "Jug_picture.png",
    "Key_picture.png",
    "img_sound.png",
    "img_sound.png",
    "img_sound.png",
    "img_sound.png",
    "menu.png",
    "level.png",
};
static_assert(sizeof(kPictures) / sizeof(kPictures[0]) == 39);
const char* const kLabels[] = {"A", "B", "C", "a", "b", "c"};

bool isOpaque(SDL_Surface* s) {
    if (s->format->Amask == 0 && s->format->palette == nullptr) {
        return true;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return false;
    }
    bool opaque = true;
    for (int y = 0; y < rgba->h && opaque; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
        }
    }
    SDL_FreeSurface(rgba);
    return opaque;
}

// The window's size over the 1024 x 768 layout.
struct Stretch {
    double x = 1.0;
    double y = 1.0;
    [[nodiscard]] int w(int v) const { return static_cast<int>(v * x); }
    [[nodiscard]] int h(int v) const { return static_cast<int>(v * y); }
};

SDL_Texture* load(SDL_Renderer* r, const std::string& dir, const char* file, SDL_Rect& size, const Stretch& stretch) {
    SDL_Surface* s = IMG_Load((dir + "/" + file).c_str());
    if (s == nullptr) {
        std::fprintf(stderr, "bare: %s: %s\n", file, IMG_GetError());
        return nullptr;
    }
    const bool opaque = isOpaque(s);
    size.w = stretch.w(s->w);
    size.h = stretch.h(s->h);
    if (size.w != s->w || size.h != s->h) {
        SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(s, nullptr, stretched, nullptr);
        SDL_FreeSurface(s);
        s = stretched;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
    return t;
}

void draw(SDL_Renderer* r, const Item& background, const std::vector<Item>& items) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, background.texture, nullptr, &background.rect);
    for (const Item& i : items) {
        SDL_RenderCopy(r, i.texture, nullptr, &i.rect);
    }
    SDL_RenderPresent(r);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tindlebrook_bare_frame ASSET_DIR still|animate [WIDTHxHEIGHT]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const bool animate = std::strcmp(argv[2], "animate") == 0;
    int width = 1024;
    int height = 768;
    if (argc > 3 && std::sscanf(argv[3], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "bare: the size is WIDTHxHEIGHT\n");
        return 2;
    }
    const Stretch stretch{width / 1024.0, height / 768.0};
    // The software renderer draws straight into the window's shared memory;
    // without this SDL would first try OpenGL for the window's framebuffer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bare: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare frame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    if (window == nullptr || r == nullptr) {
        std::fprintf(stderr, "bare: %s\n", SDL_GetError());
        return 1;
    }
    Item background;
    background.texture = load(r, dir, "bg_ipad.png", background.rect, stretch);
    std::vector<Item> items;
    int n = 0;
    for (const char* file : kPictures) {
        Item i;
        i.texture = load(r, dir, file, i.rect, stretch);
        i.rect.x = stretch.w(40 + (n % 8) * 120);
        i.rect.y = stretch.h(60 + (n / 8) * 140);
        items.push_back(i);
        ++n;
    }
    TTF_Font* font = TTF_OpenFont((dir + "/Marker Felt.ttf").c_str(), stretch.h(100));
    n = 0;
    for (const char* text : kLabels) {
        SDL_Surface* s = font != nullptr ? TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255}) : nullptr;
        if (s != nullptr) {
            Item i;
            i.texture = SDL_CreateTextureFromSurface(r, s);
            i.rect = {stretch.w(110 + (n % 3) * 330), stretch.h(120 + (n / 3) * 400), s->w, s->h};
            items.push_back(i);
            SDL_FreeSurface(s);
        }
        ++n;
    }
    draw(r, background, items);
    // Vsync is not offered to the software renderer everywhere: frames are paced at 60 a second.
    const Uint64 perFrame = SDL_GetPerformanceFrequency() / 60;
    Uint64 nextFrame = SDL_GetPerformanceCounter() + perFrame;
    for (bool running = true; running;) {
        SDL_Event e;
        if (animate) {
            const Uint64 now = SDL_GetPerformanceCounter();
            if (now < nextFrame) {
                SDL_Delay(static_cast<Uint32>((nextFrame - now) * 1000 / SDL_GetPerformanceFrequency()));
            }
            nextFrame = std::max(nextFrame + perFrame, SDL_GetPerformanceCounter());
            while (SDL_PollEvent(&e) != 0) {
                running = running && e.type != SDL_QUIT;
            }
            const double t = static_cast<double>(SDL_GetTicks()) / 1000.0;
            items[15].rect.x = stretch.w(500 + static_cast<int>(300.0 * std::cos(t * 3.0)));
            items[15].rect.y = stretch.h(380 + static_cast<int>(250.0 * std::sin(t * 3.0)));
            draw(r, background, items);
        } else if (SDL_WaitEvent(&e) != 0) {
            running = e.type != SDL_QUIT;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                draw(r, background, items);
            }
        }
    }
    SDL_Quit();
    return 0;
}
