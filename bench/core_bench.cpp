// The engine core against the frame budget: component dispatch, routines, scene loading.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

// Counts heap allocations so that the routine benchmark can show that a resume makes none.
// The replacement delete frees what the replacement new took from malloc; g++ cannot see
// that pairing once it inlines both and warns about it.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> allocations{0};
}
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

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
    runtime.routines().ResumeDue(runtime.frameCount() + 1, 0);  // settle the wait lists' capacity
    uint64_t frame = runtime.frameCount() + 2;
    long before = allocations.load();
    for (auto _ : state) runtime.routines().ResumeDue(frame++, 0);
    state.counters["allocs_per_resume"] =
        static_cast<double>(allocations.load() - before) / (static_cast<double>(state.iterations()) * count);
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
