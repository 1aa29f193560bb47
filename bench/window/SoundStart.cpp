// How soon the game's mixer starts a sound after a silence, and what its
// threads do in the silence. Plays a click, lets the mixer go quiet as the
// window's loop would, stays silent for SECONDS counting the context switches
// of every thread but the main one, then asks for the click again and notes
// when the mixer first mixes it (SDL_mixer's post-mix hook, on the audio
// thread). `close` is the window's way (the device closed after the silence
// began), `pause` the older one (the device paused and kept open), for the
// added latency. One line per trial: mode, wake-ups a second, milliseconds.
// Usage: tindlebrook_sound_start ASSET_DIR close|pause SECONDS TRIALS

#include <SDL.h>
#include <SDL_mixer.h>
#include <dirent.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/sdl/Mixer.h"

namespace {

std::atomic<bool> g_armed{false};
std::atomic<Uint64> g_mixedAt{0};

// Runs on the audio thread after each buffer is mixed.
void afterMix(void* /*unused*/, Uint8* /*stream*/, int /*length*/) {
    if (g_armed.load() && Mix_Playing(-1) > 0) {
        g_armed = false;
        g_mixedAt = SDL_GetPerformanceCounter();
    }
}

// Voluntary and involuntary context switches of every thread but the main one.
long otherThreadSwitches() {
    long total = 0;
    const int self = static_cast<int>(getpid());
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) {
        return 0;
    }
    while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.' || std::atoi(task->d_name) == self) {
            continue;
        }
        std::ifstream status(std::string("/proc/self/task/") + task->d_name + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.find("ctxt_switches:") != std::string::npos) {
                total += std::atol(line.substr(line.find(':') + 1).c_str());
            }
        }
    }
    closedir(tasks);
    return total;
}

// What the window's loop does between passes: puts the mixer to sleep, and
// wakes for the closing when one is due.
void stayQuiet(engine::sdl::Mixer& mixer, double seconds) {
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
    while (mixer.isDeviceOpen() && Mix_Playing(-1) > 0) {
        SDL_Delay(5);
    }
    mixer.sleepIfSilent();
    if (const std::optional<Uint64> closeIn = mixer.getTimeToClose()) {
        SDL_Delay(static_cast<Uint32>(*closeIn));
        mixer.sleepIfSilent();
    }
    const Uint64 now = SDL_GetTicks64();
    if (now < end) {
        SDL_Delay(static_cast<Uint32>(end - now));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: tindlebrook_sound_start ASSET_DIR close|pause SECONDS TRIALS\n");
        return 2;
    }
    const bool close = std::strcmp(argv[2], "close") == 0;
    const double seconds = std::atof(argv[3]);
    const int trials = std::atoi(argv[4]);
    engine::sdl::Mixer mixer(argv[1]);
    if (!mixer.isOpen()) {
        std::fprintf(stderr, "sound start: no audio device: %s\n", mixer.getSilentReason().c_str());
        return 1;
    }
    mixer.setCloseWhenSilent(close);
    Mix_SetPostMix(afterMix, nullptr);
    // Decoded once, as in the game: the measure is the device, not the decoder.
    if (mixer.play("click.mp3")) {
        std::fprintf(stderr, "sound start: cannot play click.mp3\n");
        return 1;
    }
    for (int i = 0; i < trials; ++i) {
        stayQuiet(mixer, 0.5);
        const long before = otherThreadSwitches();
        stayQuiet(mixer, seconds);
        const long wakes = otherThreadSwitches() - before;
        g_mixedAt = 0;
        g_armed = true;
        const Uint64 asked = SDL_GetPerformanceCounter();
        (void)mixer.play("click.mp3");
        while (g_mixedAt.load() == 0 && SDL_GetPerformanceCounter() - asked < SDL_GetPerformanceFrequency()) {
            SDL_Delay(1);
        }
        const double ms = g_mixedAt.load() == 0 ? -1.0
                                                : static_cast<double>(g_mixedAt.load() - asked) * 1000.0 /
                                                      static_cast<double>(SDL_GetPerformanceFrequency());
        std::printf("%s %.2f %.2f\n", argv[2], static_cast<double>(wakes) / seconds, ms);
        std::fflush(stdout);
    }
    return 0;
}
