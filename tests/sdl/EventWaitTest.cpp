// The window loop's sleep against a real X server (an Xvfb of the test's
// own): what ends it and what does not. A sleep that misses what should end
// it would hang; a watchman moves the pointer over the window after a while,
// which ends any sleep that watches the display, and notes that it had to.

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>

#include "SdlTestSupport.h"
#include "XPointer.h"
#include "engine/core/Time.h"
#include "engine/sdl/EventWait.h"
#include "engine/sdl/SdlHandles.h"

namespace {

constexpr Uint32 kUserEvent = SDL_USEREVENT;

void pushUserEvent() {
    SDL_Event e{};
    e.type = kUserEvent;
    SDL_PushEvent(&e);
}

// Runs `what` on a thread of its own after `ms`.
std::thread after(Uint32 ms, std::function<void()> what) {
    return std::thread([ms, what = std::move(what)] {
        SDL_Delay(ms);
        what();
    });
}

bool queueHas(Uint32 type) {
    return SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, type, type) > 0;
}

TEST(EventWait, EndsForAnEventFromTheDisplayOrAnotherThreadAndElseWhenItsTimeHasPassed) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X server";
    }
    const sdltest::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        const engine::sdl::WindowPtr window(
            SDL_CreateWindow("event wait", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 64, 64, 0));
        ASSERT_NE(window, nullptr) << SDL_GetError();
        engine::sdl::EventWait sleep(window.get());
        ASSERT_TRUE(sleep.watchesDisplay());
        const engine::Ticks ms = engine::kTicksPerSecond / 1000;

        struct Case {
            const char* what;
            std::function<std::thread()> start;  ///< what happens while it sleeps
            std::optional<engine::Ticks> wait;
            bool throughEvents;
            Uint32 ends;          ///< the event waiting in the queue after it, 0 for none
            Uint32 sleptAtLeast;  ///< ms
        };
        const Case cases[] = {
            {"an event pushed from another thread ends a sleep with no end", [] { return after(50, pushUserEvent); },
             std::nullopt, false, kUserEvent, 0},
            {"an event already in the queue ends it at once",
             [] {
                 pushUserEvent();
                 return std::thread();
             },
             std::nullopt, false, kUserEvent, 0},
            {"a pointer move over the window ends it",
             [] {
                 return after(50, [] {
                     sdltest::XPointer pointer;
                     pointer.moveTo(20, 20);
                     pointer.moveTo(30, 30);
                 });
             },
             std::nullopt, false, SDL_MOUSEMOTION, 0},
            {"with nothing coming it ends when its time has passed", [] { return std::thread(); }, 40 * ms, false, 0,
             40},
            {"sleeping through events, one pushed meanwhile does not end it early",
             [] { return after(10, pushUserEvent); }, 80 * ms, true, kUserEvent, 80},
        };
        for (const Case& c : cases) {
            // What the window's start sent is taken in first.
            SDL_Delay(100);
            SDL_PumpEvents();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            std::atomic<bool> done{false};
            std::atomic<bool> rescued{false};
            std::thread watchman([&] {
                for (int i = 0; i < 300 && !done.load(); ++i) {
                    SDL_Delay(10);
                }
                if (!done.load()) {
                    rescued = true;
                    sdltest::XPointer pointer;
                    pointer.moveTo(40, 40);
                    pointer.moveTo(10, 10);
                }
            });
            const Uint64 start = SDL_GetTicks64();
            std::thread happening = c.start();
            sleep.wait(c.wait, c.throughEvents);
            const Uint64 slept = SDL_GetTicks64() - start;
            done = true;
            if (happening.joinable()) {
                happening.join();
            }
            watchman.join();
            EXPECT_FALSE(rescued.load()) << c.what << ": it slept on";
            EXPECT_GE(slept, c.sleptAtLeast) << c.what;
            SDL_PumpEvents();
            if (c.ends != 0) {
                EXPECT_TRUE(queueHas(c.ends)) << c.what;
            } else {
                EXPECT_FALSE(queueHas(kUserEvent) || queueHas(SDL_MOUSEMOTION)) << c.what;
            }
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace
