// What a run costs: launching to the main menu, building a screen, one frame,
// and flattening a screen for drawing.

#include <benchmark/benchmark.h>

#include "app/HeadlessSession.h"
#include "engine/core/RenderList.h"
#include "menus/LevelScreen.h"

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
        auto scene = LevelScreen::createScene();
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

}  // namespace
