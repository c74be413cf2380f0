// The Business cabin against the frame budget: one headless frame with every component,
// and the largest main-thread frame while the scene manager loads the cabin in the background.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "BenchSupport.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"

namespace {

/// One frame of the loaded cabin, headless, after it started and settled.
void BM_BusinessFrame(benchmark::State& state) {
    bench::PrepareProcess();
    bench::TempFolder folder("frame");
    bench::ScopedFileSettings settings(folder.path());
    Runtime runtime(std::make_unique<ManualClock>(1.0 / 60.0));
    if (!bench::LoadBusiness(runtime)) {
        state.SkipWithError("the Business scene did not load");
        return;
    }
    runtime.Step(120);  // past Start and the first tweens
    for (auto _ : state) runtime.Step();
}
BENCHMARK(BM_BusinessFrame)->Unit(benchmark::kMicrosecond);

/// Loads the cabin through the scene manager while the frames keep coming; the figure is
/// the longest frame from the request to the first frame after the switch.
void BM_BackgroundLoadStall(benchmark::State& state) {
    bench::PrepareProcess();
    bench::TempFolder folder("load");
    bench::ScopedFileSettings settings(folder.path());
    double worst = 0.0, switchFrame = 0.0;
    long frames = 0;
    for (auto _ : state) {
        Runtime runtime(std::make_unique<ManualClock>(1.0 / 60.0));
        SceneManager& scenes = runtime.Service<SceneManager>();
        bench::UseShippedSceneList(scenes);
        bool switched = false;
        scenes.sceneLoaded.push_back([&switched](Scene&) { switched = true; });
        runtime.Step();
        auto operation = scenes.LoadSceneAsync("Business");
        if (!operation) {
            state.SkipWithError("the Business scene is not in the build list");
            return;
        }
        double longest = 0.0;
        for (int frame = 0; frame < 100000 && !switched; ++frame) {
            const auto began = std::chrono::steady_clock::now();
            runtime.Step();
            const double took = bench::SecondsSince(began);
            longest = std::max(longest, took);
            if (switched) switchFrame = std::max(switchFrame, took);
            ++frames;
            // Frames at the phone's pace would leave the worker the rest of 16.7 ms; a
            // short sleep keeps the main thread from starving it on few cores.
            if (!switched) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const auto began = std::chrono::steady_clock::now();
        runtime.Step();  // the first frame of the new scene (its Start calls)
        longest = std::max(longest, bench::SecondsSince(began));
        if (!switched) {
            state.SkipWithError("the Business scene did not switch in");
            return;
        }
        worst = std::max(worst, longest);
    }
    state.counters["max_frame_ms"] = worst * 1e3;
    state.counters["switch_frame_ms"] = switchFrame * 1e3;
    state.counters["frames_per_load"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BackgroundLoadStall)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
