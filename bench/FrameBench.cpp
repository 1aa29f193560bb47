// What a run costs: launching to the main menu, building a screen, one frame,
// and flattening a screen for drawing.

#include <benchmark/benchmark.h>

#include "app/HeadlessSession.h"
#include "engine/core/RenderList.h"
#include "framework/Navigation.h"

#ifdef TB_BENCH_WINDOW
#include "engine/sdl/EventRouter.h"
#endif

namespace {

SessionOptions options() {
    SessionOptions o;
    o.assetDir = TB_ASSETS_DIR;
    return o;
}

void quiet(HeadlessSession& s) {
    s.getEngine().log().setWarningsToStderr(false);
}

// From nothing to the main menu on screen: engine, app, first screen built.
void BM_LaunchToMainMenu(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessSession s(options());
        quiet(s);
        s.launch();
        s.runner().frames(1);
        benchmark::DoNotOptimize(s.getEngine().director().getRunningScene());
    }
}
BENCHMARK(BM_LaunchToMainMenu)->Unit(benchmark::kMicrosecond);

// Building the level selection, as a tap on the play button does.
void BM_BuildLevelScreen(benchmark::State& state) {
    HeadlessSession s(options());
    quiet(s);
    s.launch();
    for (auto _ : state) {
        auto scene = s.context().makeScene(Destination::LevelSelection);
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_BuildLevelScreen)->Unit(benchmark::kMicrosecond);

// One frame of the level selection with its press pulse running.
void BM_FrameOnLevelScreen(benchmark::State& state) {
    HeadlessSession s(options());
    quiet(s);
    s.launch();
    s.runner().tap({468, 274});
    s.runner().frames(30);
    for (auto _ : state) {
        s.getEngine().director().stepFrame();
    }
}
BENCHMARK(BM_FrameOnLevelScreen)->Unit(benchmark::kNanosecond);

// The draw list of the level selection, which the window builds every frame.
void BM_CollectDrawItems(benchmark::State& state) {
    HeadlessSession s(options());
    quiet(s);
    s.launch();
    s.runner().tap({468, 274});
    s.runner().frames(30);
    const engine::Scene* scene = s.getEngine().director().getRunningScene();
    for (auto _ : state) {
        auto items = engine::collectDrawItems(*scene);
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_CollectDrawItems)->Unit(benchmark::kNanosecond);

// Touches queued in one frame and delivered by it: the cost per touch must not
// grow with their number.
void BM_TouchesQueuedInOneFrame(benchmark::State& state) {
    HeadlessSession s(options());
    quiet(s);
    s.launch();
    s.runner().frames(40);
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            s.runner().touch(i % 2 == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Ended, {10, 10});
        }
        s.getEngine().director().stepFrame();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_TouchesQueuedInOneFrame)
    ->RangeMultiplier(4)
    ->Range(1000, 16000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

#ifdef TB_BENCH_WINDOW
// Fingers going down together in the window backend, each taking a free id.
void BM_FingersDownInOneFrame(benchmark::State& state) {
    HeadlessSession s(options());
    quiet(s);
    s.launch();
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::sdl::EventRouter router(s.getEngine(), s.getApp());
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        for (int i = 0; i < n; ++i) {
            e.tfinger.fingerId = i + 100;
            e.tfinger.x = 0.01f;
            e.tfinger.y = 0.99f;
            router.handleEvent(e);
        }
        s.getEngine().director().stepFrame();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_FingersDownInOneFrame)
    ->RangeMultiplier(4)
    ->Range(1000, 16000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
