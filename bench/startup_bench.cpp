// Cold start: from the first line of a main-like set-up (asset root, every reflected type,
// the file store, the runtime and its build list) to the end of the first frame of the
// Start scene. Its own program, so that the type registry, the asset cache and the
// allocator are as cold as at a launch; only the process's own start (exec, dynamic
// linking) is outside the figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "BenchSupport.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"

namespace {

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    bench::TempFolder folder("start");
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        bench::PrepareProcess();
        bench::ScopedFileSettings settings(folder.path());
        Runtime runtime(std::make_unique<ManualClock>(1.0 / 60.0));
        SceneManager& scenes = runtime.Service<SceneManager>();
        bench::UseShippedSceneList(scenes);
        if (!scenes.LoadScene("Start")) {
            state.SkipWithError("the Start scene did not load");
            return;
        }
        runtime.Step();
        state.SetIterationTime(bench::SecondsSince(began));
    }
}
// One iteration: a second one would find the types registered and the assets cached.
BENCHMARK(BM_ColdStartToFirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
