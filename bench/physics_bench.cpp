// Ray casts against many boxes: one gaze ray per iteration, as the focus ray casts once
// per frame in a cabin full of hot spots and seats.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"

namespace {

/// A runtime holding `count` boxes of random size, place and turn in a 40 m cube around
/// the origin (fixed seed), and a fixed set of rays from the origin.
class BoxField {
public:
    explicit BoxField(int count) : runtime_(std::make_unique<ManualClock>(1.0 / 60.0)) {
        RegisterPhysicsTypes();
        Scene& scene = runtime_.CreateScene("Boxes");
        std::mt19937 random(20240611u);
        std::uniform_real_distribution<float> place(-20.0f, 20.0f), extent(0.2f, 2.0f), angle(0.0f, 360.0f);
        for (int i = 0; i < count; ++i) {
            SceneObject& object = scene.Adopt(std::make_unique<SceneObject>("box"));
            object.transform().SetPosition({place(random), place(random), place(random)});
            object.transform().SetEulerAngles({angle(random), angle(random), angle(random)});
            object.AddComponent<BoxCollider>().size = {extent(random), extent(random), extent(random)};
            transforms_.push_back(&object.transform());
        }
        std::normal_distribution<float> axis(0.0f, 1.0f);
        for (int i = 0; i < 256; ++i) rays_.emplace_back(Vector3::zero(), Vector3{axis(random), axis(random), axis(random)});
        runtime_.Step();
    }

    const Ray& ray(size_t i) const { return rays_[i % rays_.size()]; }
    std::vector<Transform*>& transforms() { return transforms_; }

private:
    Runtime runtime_;
    std::vector<Transform*> transforms_;
    std::vector<Ray> rays_;
};

void BM_RaycastNearest(benchmark::State& state) {
    BoxField field(static_cast<int>(state.range(0)));
    size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        hits += Physics::Raycast(field.ray(i++), hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(i));
}
BENCHMARK(BM_RaycastNearest)->Arg(500)->Arg(5000)->Unit(benchmark::kNanosecond);

// The worst case for the pose caches: every box moved since the last ray.
void BM_RaycastAfterEveryBoxMoved(benchmark::State& state) {
    BoxField field(static_cast<int>(state.range(0)));
    size_t i = 0;
    RaycastHit hit;
    float offset = 0.001f;
    for (auto _ : state) {
        for (Transform* transform : field.transforms()) transform->Translate({offset, 0, 0});
        offset = -offset;
        benchmark::DoNotOptimize(Physics::Raycast(field.ray(i++), hit));
    }
}
BENCHMARK(BM_RaycastAfterEveryBoxMoved)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
