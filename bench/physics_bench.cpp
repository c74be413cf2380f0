// Ray casts against many boxes: one gaze ray per iteration, as the focus ray casts once
// per frame in a cabin full of hot spots and seats.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"

#ifdef CABIN_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#endif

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
            BoxCollider& box = object.AddComponent<BoxCollider>();
            box.size = {extent(random), extent(random), extent(random)};
            transforms_.push_back(&object.transform());
            boxes_.push_back(&box);
        }
        std::normal_distribution<float> axis(0.0f, 1.0f);
        for (int i = 0; i < 256; ++i) rays_.emplace_back(Vector3::zero(), Vector3{axis(random), axis(random), axis(random)});
        runtime_.Step();
    }

    const Ray& ray(size_t i) const { return rays_[i % rays_.size()]; }
    std::vector<Transform*>& transforms() { return transforms_; }
    const std::vector<BoxCollider*>& boxes() const { return boxes_; }
    size_t rayCount() const { return rays_.size(); }

private:
    Runtime runtime_;
    std::vector<Transform*> transforms_;
    std::vector<BoxCollider*> boxes_;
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

// A collider switched off or on between rays, as hot spots are: the world's tree is rebuilt.
void BM_RaycastAfterAColliderToggled(benchmark::State& state) {
    BoxField field(static_cast<int>(state.range(0)));
    size_t i = 0;
    RaycastHit hit;
    BoxCollider& toggled = *field.boxes().front();
    for (auto _ : state) {
        toggled.SetEnabled(!toggled.enabled());
        benchmark::DoNotOptimize(Physics::Raycast(field.ray(i++), hit));
    }
}
BENCHMARK(BM_RaycastAfterAColliderToggled)->Arg(500)->Unit(benchmark::kMicrosecond);

/// The exact nearest distance by brute force in double precision, or -1 for a miss: each
/// box tested alone in its own space.
double ExactNearest(const BoxField& field, const Ray& ray) {
    double nearest = -1;
    for (const BoxCollider* box : field.boxes()) {
        const Matrix4x4& m = box->transform().localToWorldMatrix();
        // The matrix is a rotation and a translation here: its inverse is the transpose.
        double t0 = -std::numeric_limits<double>::infinity(), t1 = std::numeric_limits<double>::infinity();
        bool missed = false;
        for (int axis = 0; axis < 3 && !missed; ++axis) {
            double o = 0, d = 0, length2 = 0;
            for (int row = 0; row < 3; ++row) {
                const double e = m.elements[static_cast<size_t>(row + 4 * axis)];
                o += e * (static_cast<double>(ray.origin[row]) - m.elements[static_cast<size_t>(12 + row)]);
                d += e * ray.direction[row];
                length2 += e * e;
            }
            o /= length2;
            d /= length2;
            const double half = box->size[axis] / 2.0;
            if (d == 0) {
                missed = o < -half || o > half;
                continue;
            }
            double near = (-half - o) / d, far = (half - o) / d;
            if (near > far) std::swap(near, far);
            t0 = std::max(t0, near);
            t1 = std::min(t1, far);
        }
        if (missed || t0 > t1 || t1 < 0) continue;
        const double distance = std::max(t0, 0.0);
        if (nearest < 0 || distance < nearest) nearest = distance;
    }
    return nearest;
}

#ifdef CABIN_BENCH_BULLET
/// The same boxes as a BoxField in the peer's collision world (no dynamics), queried
/// with its closest-hit ray test.
class BulletBoxes {
public:
    explicit BulletBoxes(const BoxField& field)
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &configuration_) {
        for (const BoxCollider* box : field.boxes()) {
            const Transform& transform = box->transform();
            const Vector3 half = box->size * 0.5f;
            shapes_.push_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
            shapes_.back()->setMargin(0.0f);  // sharp corners, as our boxes have
            const Quaternion q = transform.rotation();
            const Vector3 p = transform.position();
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shapes_.back().get());
            object->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)));
            world_.addCollisionObject(object.get());
            objects_.push_back(std::move(object));
        }
        world_.updateAabbs();
    }
    ~BulletBoxes() {
        for (auto& object : objects_) world_.removeCollisionObject(object.get());
    }

    bool Raycast(const Ray& ray, float& distance) {
        const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
        const Vector3 end = ray.GetPoint(kLength);
        const btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        world_.rayTest(from, to, result);
        distance = result.m_closestHitFraction * kLength;
        return result.hasHit();
    }

private:
    static constexpr float kLength = 1000.0f;  // far past the 40 m field
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    std::vector<std::unique_ptr<btBoxShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

void BM_BulletRayTest(benchmark::State& state) {
    BoxField field(static_cast<int>(state.range(0)));
    BulletBoxes peer(field);
    size_t i = 0, hits = 0;
    float distance = 0.0f;
    for (auto _ : state) {
        hits += peer.Raycast(field.ray(i++), distance) ? 1 : 0;
        benchmark::DoNotOptimize(distance);
    }
    state.counters["hit_rate"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(i));
}
BENCHMARK(BM_BulletRayTest)->Arg(500)->Arg(5000)->Unit(benchmark::kNanosecond);

/// Whether both answer the field's rays alike, so that the times compare the same work:
/// rays that one hits and the other misses, and the largest distance gap where both hit;
/// and which of the two is right, against the exact answer.
void BM_RaycastAgreement(benchmark::State& state) {
    BoxField field(static_cast<int>(state.range(0)));
    BulletBoxes peer(field);
    int hitMismatches = 0, oursWrong = 0, peerWrong = 0;
    double largestGap = 0, oursError = 0, peerError = 0;
    for (auto _ : state) {
        hitMismatches = oursWrong = peerWrong = 0;
        largestGap = oursError = peerError = 0;
        for (size_t i = 0; i < field.rayCount(); ++i) {
            RaycastHit hit;
            float distance = 0.0f;
            const bool ours = Physics::Raycast(field.ray(i), hit);
            const bool theirs = peer.Raycast(field.ray(i), distance);
            const double exact = ExactNearest(field, field.ray(i));
            if (ours != theirs) ++hitMismatches;
            if (ours && theirs) largestGap = std::max(largestGap, static_cast<double>(std::abs(hit.distance - distance)));
            oursWrong += ours != (exact >= 0);
            peerWrong += theirs != (exact >= 0);
            if (ours && exact >= 0) oursError = std::max(oursError, std::abs(hit.distance - exact));
            if (theirs && exact >= 0) peerError = std::max(peerError, std::abs(distance - exact));
        }
    }
    state.counters["hit_mismatches"] = hitMismatches;
    state.counters["largest_gap_m"] = largestGap;
    state.counters["ours_wrong"] = oursWrong;
    state.counters["ours_error_m"] = oursError;
    state.counters["peer_wrong"] = peerWrong;
    state.counters["peer_error_m"] = peerError;
}
BENCHMARK(BM_RaycastAgreement)->Arg(500)->Iterations(1);
#endif

}  // namespace

BENCHMARK_MAIN();
