#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "PhysicsTestWorld.h"
#include "platform/physics/LayerMask.h"

namespace {

/// The exact answer, by brute force in double precision: the distance at which `ray`
/// meets `box` (0 from inside), or a negative number for a miss.
double ExactDistance(const BoxCollider& box, const Ray& ray) {
    const Matrix4x4& m = box.transform().localToWorldMatrix();
    double a[3][3], inverse[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) a[r][c] = m.elements[static_cast<size_t>(r + 4 * c)];
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                       a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                       a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            inverse[r][c] = (a[r1][c1] * a[r2][c2] - a[r1][c2] * a[r2][c1]) / det;
        }
    const double offset[3] = {ray.origin.x - m.elements[12], ray.origin.y - m.elements[13],
                              ray.origin.z - m.elements[14]};
    const double direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    double t0 = -std::numeric_limits<double>::infinity(), t1 = std::numeric_limits<double>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        double o = 0, d = 0;
        for (int c = 0; c < 3; ++c) {
            o += inverse[axis][c] * offset[c];
            d += inverse[axis][c] * direction[c];
        }
        const double low = box.center[axis] - box.size[axis] / 2, high = box.center[axis] + box.size[axis] / 2;
        if (d == 0) {
            if (o < low || o > high) return -1;
            continue;
        }
        double near = (low - o) / d, far = (high - o) / d;
        if (near > far) std::swap(near, far);
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
    }
    if (t0 > t1 || t1 < 0) return -1;
    return std::max(t0, 0.0);
}

/// Hundreds of turned, stretched boxes (some triggers, some on another layer) and rays
/// from inside and outside the field: every query must give what testing each box alone
/// gives, also right after boxes moved, grew or were switched off within the frame.
class ManyBoxesTest : public PhysicsTest {
protected:
    static constexpr int kOtherLayer = 9;

    void SetUp() override {
        PhysicsTest::SetUp();
        std::uniform_real_distribution<float> place(-15.0f, 15.0f), extent(0.1f, 3.0f), angle(0.0f, 360.0f),
            stretch(0.5f, 2.0f);
        for (int i = 0; i < 400; ++i) {
            BoxCollider& b = box("box " + std::to_string(i), {place(random), place(random), place(random)},
                                 {extent(random), extent(random), extent(random)}, i % 7 == 0 ? kOtherLayer : 0);
            b.transform().SetEulerAngles({angle(random), angle(random), angle(random)});
            if (i % 5 == 0) b.transform().SetLocalScale({stretch(random), stretch(random), stretch(random)});
            b.center = {0, i % 3 == 0 ? 0.25f : 0.0f, 0};
            b.isTrigger = i % 11 == 0;
            boxes.push_back(&b);
        }
        world.step();
    }

    Ray randomRay() {
        std::uniform_real_distribution<float> place(-20.0f, 20.0f);
        std::normal_distribution<float> axis(0.0f, 1.0f);
        return Ray({place(random), place(random), place(random)}, {axis(random), axis(random), axis(random)});
    }

    /// Casts `count` random rays with each query option and compares with the exact answer.
    void ExpectExactAnswers(int count) {
        struct Query {
            float maxDistance;
            int mask;
            QueryTriggerInteraction triggers;
        };
        const Query queries[] = {{Mathf::Infinity, Physics::AllLayers, QueryTriggerInteraction::Collide},
                                 {12.0f, 1 << 0, QueryTriggerInteraction::Ignore},
                                 {Mathf::Infinity, 1 << kOtherLayer, QueryTriggerInteraction::UseGlobal}};
        for (int i = 0; i < count; ++i) {
            const Ray ray = randomRay();
            for (const Query& q : queries) {
                // The nearest and the second nearest exact distance among the boxes the query sees.
                double best = -1, second = -1;
                const BoxCollider* expected = nullptr;
                size_t expectedAll = 0;
                for (const BoxCollider* b : boxes) {
                    if (!b->isActiveAndEnabled() || !LayerMask(q.mask).Contains(b->sceneObject().layer)) continue;
                    if (b->isTrigger && q.triggers == QueryTriggerInteraction::Ignore) continue;
                    const double d = ExactDistance(*b, ray);
                    if (d < 0 || d > q.maxDistance) continue;
                    ++expectedAll;
                    if (best < 0 || d < best) {
                        second = best;
                        best = d;
                        expected = b;
                    } else if (second < 0 || d < second) {
                        second = d;
                    }
                }
                RaycastHit hit;
                const bool found = Physics::Raycast(ray, hit, q.maxDistance, q.mask, q.triggers);
                SCOPED_TRACE(testing::Message() << "ray " << i << ", mask " << q.mask);
                // Rays that graze a box within rounding may go either way; none here does.
                ASSERT_EQ(found, expected != nullptr);
                EXPECT_EQ(Physics::RaycastAll(ray, q.maxDistance, q.mask, q.triggers).size(), expectedAll);
                if (!found) continue;
                EXPECT_NEAR(hit.distance, best, 1e-3);
                if (second < 0 || second - best > 1e-3) {
                    EXPECT_EQ(hit.collider, expected);
                }
            }
        }
    }

    std::mt19937 random{77u};
    std::vector<BoxCollider*> boxes;
};

TEST_F(ManyBoxesTest, EveryQueryFindsWhatTestingEachBoxAloneFinds) { ExpectExactAnswers(150); }

TEST_F(ManyBoxesTest, ChangesWithinAFrameAreSeenByTheNextQuery) {
    ExpectExactAnswers(10);  // the tree is built here
    std::uniform_real_distribution<float> place(-15.0f, 15.0f);
    for (size_t i = 0; i < boxes.size(); i += 9) boxes[i]->transform().SetPosition({place(random), place(random), place(random)});
    for (size_t i = 4; i < boxes.size(); i += 13) boxes[i]->size = boxes[i]->size * 3.0f;
    for (size_t i = 2; i < boxes.size(); i += 17) boxes[i]->SetEnabled(false);
    ExpectExactAnswers(40);

    // Colliders switched on again and others off take over the places they left.
    for (size_t i = 2; i < boxes.size(); i += 17) boxes[i]->SetEnabled(true);
    for (size_t i = 3; i < boxes.size(); i += 19) boxes[i]->sceneObject().SetActive(false);
    boxes[1]->transform().SetPosition({0, 0, 0});
    ExpectExactAnswers(40);

    // Moving every box, again and again, also rebuilds the tree on the way.
    for (int round = 0; round < 3; ++round) {
        for (BoxCollider* b : boxes) b->transform().Translate({place(random) * 0.1f, 0, place(random) * 0.1f});
        ExpectExactAnswers(20);
    }
}

}  // namespace
