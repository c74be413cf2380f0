// The tween facility against the frame budget: a frame of running tweens, and restarts.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/tweening/Tweens.h"

// Counts heap allocations, to show that advancing running tweens makes none.
namespace {
std::atomic<long> allocations{0};
}
// Out of line, so that the compiler does not pair an inlined malloc with a delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

constexpr int kTweens = 200;

/// A runtime with 200 scene objects; every third one tweens its scale, its position or
/// a float of its own.
class TweenFrame {
public:
    TweenFrame() : scene_(runtime_.CreateScene("Bench")), values_(kTweens, 0.0f) {
        for (int i = 0; i < kTweens; ++i)
            objects_.push_back(&scene_.Adopt(std::make_unique<SceneObject>("Object " + std::to_string(i))));
    }

    /// Starts one tween per object; endless yoyo loops keep them running.
    void StartTweens() {
        for (int i = 0; i < kTweens; ++i) {
            Transform& transform = objects_[i]->transform();
            Tween tween;
            switch (i % 3) {
                case 0: tween = Tweens::LocalScale(transform, Vector3::one() * 2.0f, 1.5f); break;
                case 1: tween = Tweens::Position(transform, Vector3{1.0f, 2.0f, 3.0f}, 2.0f); break;
                default: {
                    float& value = values_[i];
                    tween = Tweens::Float(
                        *objects_[i], "value", [&value] { return value; }, [&value](float v) { value = v; }, 1.0f,
                        1.0f);
                }
            }
            tween.SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
        }
    }

    Runtime& runtime() { return runtime_; }
    float value(int i) const { return values_[i]; }

private:
    Runtime runtime_;
    Scene& scene_;
    std::vector<SceneObject*> objects_;
    std::vector<float> values_;
};

void BM_FrameWith200Tweens(benchmark::State& state) {
    TweenFrame frame;
    frame.StartTweens();
    const long before = allocations.load();
    for (auto _ : state) {
        frame.runtime().Step();
        benchmark::DoNotOptimize(frame.value(2));
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    state.SetLabel("whole frame, 200 objects, 200 running tweens");
}
BENCHMARK(BM_FrameWith200Tweens);

// The same frame without tweens: the difference to the one above is the tweens' share.
void BM_FrameWithoutTweens(benchmark::State& state) {
    TweenFrame frame;
    for (auto _ : state) frame.runtime().Step();
    state.SetLabel("whole frame, 200 objects, no tweens");
}
BENCHMARK(BM_FrameWithoutTweens);

// Starting 200 tweens that each take over a running one, then the frame that sweeps the
// replaced ones.
void BM_Restart200TweensAndStep(benchmark::State& state) {
    TweenFrame frame;
    frame.StartTweens();
    for (auto _ : state) {
        frame.StartTweens();
        frame.runtime().Step();
    }
}
BENCHMARK(BM_Restart200TweensAndStep);

}  // namespace

BENCHMARK_MAIN();
