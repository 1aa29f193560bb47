// Preloaded into a program under measurement: counts the frames it presents
// and notes when the first one reached the window. Both go into a small file
// named by TB_PRESENT_FILE, which the benchmark script reads while the program
// runs: two 64-bit numbers, the CLOCK_MONOTONIC time of the first present in
// nanoseconds and the number of presents so far.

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

using PresentFn = void (*)(SDL_Renderer*);

std::uint64_t* counters() {
    static std::uint64_t* mapped = [] {
        const char* file = std::getenv("TB_PRESENT_FILE");
        if (file == nullptr) {
            return static_cast<std::uint64_t*>(nullptr);
        }
        const int fd = open(file, O_RDWR | O_CREAT, 0644);
        if (fd < 0 || ftruncate(fd, 2 * sizeof(std::uint64_t)) != 0) {
            return static_cast<std::uint64_t*>(nullptr);
        }
        void* p = mmap(nullptr, 2 * sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        return p == MAP_FAILED ? nullptr : static_cast<std::uint64_t*>(p);
    }();
    return mapped;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = reinterpret_cast<PresentFn>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    real(renderer);
    if (std::uint64_t* c = counters()) {
        if (c[0] == 0) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            c[0] = static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
        }
        std::atomic_ref<std::uint64_t>(c[1]).fetch_add(1, std::memory_order_relaxed);
    }
}
