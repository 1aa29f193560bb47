// Preloaded into a program under measurement: counts the frames it presents
// (through SDL_RenderPresent, or as window surface updates straight from a
// software renderer) and notes when each one reached the window. All goes into
// a small file named by TB_PRESENT_FILE, which the benchmark script reads while
// the program runs: 64-bit numbers, the CLOCK_MONOTONIC time of the first
// present in nanoseconds, the number of presents so far, then a ring of the
// last kRing presents' times (present n at slot n % kRing).

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace {

constexpr std::size_t kRing = 8192;
constexpr std::size_t kWords = 2 + kRing;

using PresentFn = void (*)(SDL_Renderer*);
using UpdateRectsFn = int (*)(SDL_Window*, const SDL_Rect*, int);

std::uint64_t* counters() {
    static std::uint64_t* mapped = [] {
        const char* file = std::getenv("TB_PRESENT_FILE");
        if (file == nullptr) {
            return static_cast<std::uint64_t*>(nullptr);
        }
        const int fd = open(file, O_RDWR | O_CREAT, 0644);
        if (fd < 0 || ftruncate(fd, kWords * sizeof(std::uint64_t)) != 0) {
            return static_cast<std::uint64_t*>(nullptr);
        }
        void* p = mmap(nullptr, kWords * sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        return p == MAP_FAILED ? nullptr : static_cast<std::uint64_t*>(p);
    }();
    return mapped;
}

void notePresent() {
    std::uint64_t* c = counters();
    if (c == nullptr) {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t ns =
        static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
    if (c[0] == 0) {
        c[0] = ns;
    }
    const std::uint64_t n = std::atomic_ref<std::uint64_t>(c[1]).load(std::memory_order_relaxed);
    std::atomic_ref<std::uint64_t>(c[2 + n % kRing]).store(ns, std::memory_order_relaxed);
    std::atomic_ref<std::uint64_t>(c[1]).store(n + 1, std::memory_order_release);
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = reinterpret_cast<PresentFn>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    real(renderer);
    notePresent();
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static const auto real = reinterpret_cast<UpdateRectsFn>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects"));
    const int result = real(window, rects, count);
    if (result == 0) {
        notePresent();
    }
    return result;
}
