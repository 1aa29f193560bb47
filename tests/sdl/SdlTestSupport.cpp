/*
 * Gives tests a place to work in and a way to check pictures: a unique temporary folder, PNG
 * fixtures, a timer that queues a quit event, and tolerant colour checks. A picture goes from
 * writeSolidPng() to disk, through readPng() into an RGBA32 surface, and on to pixelAt(). A
 * fixture that cannot be made throws, while an unreadable picture comes back as null, which
 * pixelAt() refuses by throwing.
 */
#include "SdlTestSupport.h"

#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace sdltest {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tb-sdl-XXXXXX").string();
    // mkdtemp() replaces the trailing X's in place, so it needs a writable buffer with its own
    // terminator.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    m_path = buf.data();
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The overload with an error code is used because an exception leaving a destructor would end
    // the program.
    std::filesystem::remove_all(m_path, ignored);
}

QuitGuard::QuitGuard(Uint32 seconds)
    : m_timer(SDL_AddTimer(
          seconds * 1000,
          [](Uint32, void*) -> Uint32 {
              SDL_Event quit{};
              quit.type = SDL_QUIT;
              SDL_PushEvent(&quit);
              // Zero tells SDL not to repeat the timer, so at most one quit event is pushed.
              return 0;
          },
          nullptr)) {}

QuitGuard::~QuitGuard() {
    if (m_timer != 0) {
        SDL_RemoveTimer(m_timer);
    }
}

void writeSolidPng(const std::filesystem::path& file, int width, int height, SDL_Color color) {
    engine::sdl::SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!image) {
        throw std::runtime_error(SDL_GetError());
    }
    SDL_FillRect(image.get(), nullptr, SDL_MapRGBA(image->format, color.r, color.g, color.b, color.a));
    if (IMG_SavePNG(image.get(), file.string().c_str()) != 0) {
        throw std::runtime_error(IMG_GetError());
    }
}

engine::sdl::SurfacePtr readPng(const std::filesystem::path& file) {
    engine::sdl::SurfacePtr loaded(IMG_Load(file.string().c_str()));
    if (!loaded) {
        return nullptr;
    }
    return engine::sdl::SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

SDL_Color pixelAt(SDL_Surface* image, int x, int y) {
    if (image == nullptr || x < 0 || y < 0 || x >= image->w || y >= image->h) {
        throw std::out_of_range("pixel outside the image");
    }
    engine::sdl::SurfacePtr converted;
    SDL_Surface* rgba = image;
    // Four-byte pixels are read in the image's own format; others are converted first, and
    // `converted` owns that copy until the return.
    if (image->format->BytesPerPixel != 4) {
        converted.reset(SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0));
        rgba = converted.get();
    }
    Uint32 value = 0;
    // Rows lie `pitch` bytes apart, which can be more than width times four.
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
    SDL_Color c{};
    SDL_GetRGBA(value, rgba->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool isNear(SDL_Color a, SDL_Color b, int tolerance) {
    // The channels are widened to int before subtracting, so 1 - 3 gives -2 and does not wrap.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string describe(SDL_Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

}  // namespace sdltest
