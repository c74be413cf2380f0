// The engine core against the frame budget: component dispatch, routines, scene loading.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace {

class Empty : public Component {
protected:
    void Update() override { benchmark::DoNotOptimize(this); }
};

class Ticker : public Component {
public:
    long ticks = 0;
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    Routine Once() { co_return; }
};

/// Per-component cost of one frame with many components whose Update does nothing.
void BM_FrameDispatch(benchmark::State& state) {
    Log::SetEcho(false);
    Runtime runtime;
    Scene& scene = runtime.CreateScene("bench");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) scene.Adopt(std::make_unique<SceneObject>("o")).AddComponent<Empty>();
    runtime.Step();
    for (auto _ : state) runtime.Step();
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// Resuming routines that wait one frame: the frame's routine step over many routines.
void BM_RoutineResume(benchmark::State& state) {
    Log::SetEcho(false);
    Runtime runtime;
    Scene& scene = runtime.CreateScene("bench");
    Ticker& ticker = scene.Adopt(std::make_unique<SceneObject>("t")).AddComponent<Ticker>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) ticker.StartRoutine(ticker.Tick());
    runtime.Step();
    for (auto _ : state) runtime.routines().ResumeDue(runtime.frameCount() + state.iterations(), 0);
    state.counters["ns_per_resume"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// Starting a routine (its frame and slot) that ends in its first step.
void BM_RoutineStart(benchmark::State& state) {
    Log::SetEcho(false);
    Runtime runtime;
    Scene& scene = runtime.CreateScene("bench");
    Ticker& ticker = scene.Adopt(std::make_unique<SceneObject>("t")).AddComponent<Ticker>();
    for (auto _ : state) benchmark::DoNotOptimize(ticker.StartRoutine(ticker.Once()));
}
BENCHMARK(BM_RoutineStart);

std::string SceneOf(int objects) {
    std::string json = R"({"name": "Big", "objects": [)";
    for (int i = 0; i < objects; ++i) {
        if (i) json += ",";
        json += R"({"name": "Seat )" + std::to_string(i) + R"(", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
                 "children": [{"name": "Label", "rect": {"sizeDelta": [10, 4]}}]})";
    }
    return json + "]}";
}

/// Parsing and building a scene of many objects (each with one child).
void BM_LoadScene(benchmark::State& state) {
    Log::SetEcho(false);
    const std::string json = SceneOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SceneLoader::Result result = SceneLoader::LoadText(json, "big.json");
        benchmark::DoNotOptimize(result.scene.get());
    }
}
BENCHMARK(BM_LoadScene)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
