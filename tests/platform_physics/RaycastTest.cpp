/*
 * Checks what a single ray query returns: which box is nearest, where and at what distance it is
 * met, and the normal there, for plain, turned, stretched and skewed boxes. Further tests cover
 * what narrows a query, namely layer mask, ray length and trigger handling, and which world
 * answers it. Tests with many rays keep them in a local Case table with the expected result, where
 * an empty name stands for a miss. The placed boxes are 1 wide unless a size is given, so faces
 * lie half a unit from the centers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsTestWorld.h"
#include "platform/physics/LayerMask.h"

namespace {

class RaycastTest : public PhysicsTest {};

// Compares by component, so a failure names the axis that is off; the tolerance absorbs float
// rounding from rotations.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The boxes are created out of order, so the first one created is not the right answer. "aside" is
// closer in z but 3 off the ray's line, and "behind" lies opposite to its direction; neither may
// appear in any result.
TEST_F(RaycastTest, NearestOfSeveralBoxesWinsWhateverTheirOrder) {
    box("far", {0, 0, 20});
    box("near", {0, 0, 5});
    box("middle", {0, 0, 10});
    box("aside", {3, 0, 2});
    box("behind", {0, 0, -3});
    world.step();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.sceneObject()->name(), "near");
    EXPECT_EQ(hit.transform(), &hit.collider->transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    ExpectNear(hit.point, {0, 0, 4.5f});
    ExpectNear(hit.normal, {0, 0, -1});

    std::vector<std::string> order;
    for (const RaycastHit& each : Physics::RaycastAll(forwardFrom(Vector3::zero())))
        order.push_back(each.sceneObject()->name());
    // The order is compared without sorting first, so RaycastAll itself has to return its hits
    // from near to far.
    EXPECT_EQ(order, (std::vector<std::string>{"near", "middle", "far"}));
}

TEST_F(RaycastTest, LayerMaskDecidesWhichLayersTheRaySees) {
    // The name has to exist before the table below is built, because GetMask resolves names at
    // once and an unknown one contributes no bit.
    ASSERT_TRUE(LayerMask::SetLayerName(8, "Hotspots"));
    const int hotspots = 8, ignoreRaycast = 2, water = 4;
    struct Case {
        int nearLayer;
        int mask;
        const char* expected;
    };
    const Case cases[] = {
        {hotspots, Physics::DefaultRaycastLayers, "near"},
        {hotspots, LayerMask::GetMask({"Default"}), "far"},  // the nearer object is passed through
        {hotspots, LayerMask::GetMask({"Hotspots"}), "near"},
        {hotspots, LayerMask::GetMask({"Water", "UI"}), ""},
        {hotspots, 0, ""},
        {ignoreRaycast, Physics::DefaultRaycastLayers, "far"},
        {ignoreRaycast, Physics::AllLayers, "near"},
        {water, LayerMask::GetMask({"Default", "Water"}), "near"},
    };
    BoxCollider& nearBox = box("near", {0, 0, 3});
    box("far", {0, 0, 9});
    for (const Case& c : cases) {
        // The layer changes between queries with no step, so a query must go by the layer the
        // object has at that moment.
        nearBox.sceneObject().layer = c.nearLayer;
        EXPECT_EQ(firstHit(forwardFrom(Vector3::zero()), Mathf::Infinity, c.mask), c.expected)
            << "near layer " << c.nearLayer << ", mask " << c.mask;
    }
}

TEST_F(RaycastTest, RotatedScaledAndOffsetBoxesAreTestedInTheirOwnSpace) {
    // 4 long on its local x, turned so that local x runs along world z: it spans z -2 … 2
    // and x -0.5 … 0.5.
    BoxCollider& turned = box("turned", Vector3::zero(), Vector3::one());
    turned.transform().SetLocalScale({4, 1, 1});
    turned.transform().SetEulerAngles({0, 90, 0});
    // A flat box (zero depth) whose center lies off its object: a panel at z = 11 spanning
    // x -1 … 1 and y 9 … 11.
    BoxCollider& flat = box("flat", {0, 10, 10}, {2, 2, 0});
    // The offset is in the object's own space: z = 10 + 1 = 11, which is why a ray from z = 5
    // travels 6 and one from z = 20 travels 9.
    flat.center = {0, 0, 1};
    world.step();

    struct Case {
        Vector3 origin, direction;
        const char* expected;
        float distance;
        Vector3 normal;
    };
    // For the turned box, the ray from z = -10 meets the end at z = -2 after 8, and the ray from x
    // = -10 meets the side at x = -0.5 after 9.5. The normals are in world space, although the box
    // is tested in its own.
    const Case cases[] = {
        {{0, 0, -10}, {0, 0, 1}, "turned", 8.0f, {0, 0, -1}},
        {{-10, 0, 1.5f}, {1, 0, 0}, "turned", 9.5f, {-1, 0, 0}},
        {{10, 0, -1.9f}, {-1, 0, 0}, "turned", 9.5f, {1, 0, 0}},
        {{0.7f, 0, -10}, {0, 0, 1}, "", 0, {}},    // beside the thin side
        {{-10, 0, 2.2f}, {1, 0, 0}, "", 0, {}},     // past the long end
        {{0.9f, 10.9f, 5}, {0, 0, 1}, "flat", 6.0f, {0, 0, -1}},
        {{0, 10, 20}, {0, 0, -1}, "flat", 9.0f, {0, 0, 1}},
        {{1.1f, 10, 5}, {0, 0, 1}, "", 0, {}},
        {{0, 15, 11}, {0, -1, 0}, "flat", 4.0f, {0, 1, 0}},  // grazing along the panel's plane
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, hit);
        SCOPED_TRACE(testing::Message() << "ray from (" << c.origin.x << ", " << c.origin.y << ", " << c.origin.z
                                        << ") along (" << c.direction.x << ", " << c.direction.y << ", "
                                        << c.direction.z << ")");
        EXPECT_EQ(found ? hit.sceneObject()->name() : "", c.expected);
        // After a miss there is no hit data to compare, so the loop moves on to the next ray.
        if (!found || std::string(c.expected).empty()) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        ExpectNear(hit.point, c.origin + c.direction.normalized() * c.distance);
        if (c.normal != Vector3::zero()) ExpectNear(hit.normal, c.normal);
    }

    // The bounds are aligned to the world axes, and extents are half sizes: the box measures 1 by
    // 1 by 4 in the world, which gives 0.5, 0.5 and 2.
    const Bounds bounds = turned.bounds();
    ExpectNear(bounds.center, Vector3::zero());
    ExpectNear(bounds.extents, {0.5f, 0.5f, 2.0f});
}

TEST_F(RaycastTest, BoxUnderARotatedStretchedParentKeepsItsSkewedShape) {
    // The parent stretches x by 4 and the child is turned by 45 degrees, so the child's
    // box becomes a parallelogram in the xz plane with corners at x = ±4·√2 … .
    SceneObject& parent = world.create("parent");
    parent.transform().SetLocalScale({4, 1, 1});
    BoxCollider& child = box("child", Vector3::zero());
    // Passing false keeps the child's local values, so the parent's stretch acts on it; keeping
    // its world shape instead would cancel the skew this test is about.
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalEulerAngles({0, 45, 0});
    world.step();

    // The point (x, z) is inside when |x/4 ± z| ≤ √2 / 2 for both signs.
    const float h = 0.70710678f;
    struct Case {
        Vector3 origin;
        bool hits;
    };
    // Pairs of rays straddle the corners by 0.05: 4 · h is about 2.83 on x, and h about 0.71 on z.
    // The last point is just inside, as 2/4 + 0.2 = 0.7 stays below 0.7071.
    const Case cases[] = {{{0, 5, 0}, true}, {{4 * h - 0.05f, 5, 0}, true}, {{4 * h + 0.05f, 5, 0}, false},
                          {{0, 5, h - 0.05f}, true}, {{0, 5, h + 0.05f}, false}, {{2, 5, 0.2f}, true}};
    for (const Case& c : cases) {
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast(c.origin, Vector3::down(), hit), c.hits) << c.origin.x << ", " << c.origin.z;
        if (c.hits) {
            EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
        }
    }
}

TEST_F(RaycastTest, LengthOfTheRayLimitsTheHits) {
    box("box", {0, 0, 5});  // front face at z = 4.5
    world.step();
    struct Case {
        float maxDistance;
        bool hits;
    };
    // The limit is inclusive: 4.5 reaches the face exactly and counts as a hit. Zero and negative
    // lengths give a miss here, not an error.
    for (const Case& c : {Case{4.4f, false}, Case{4.5f, true}, Case{4.6f, true}, Case{0.0f, false},
                          Case{-1.0f, false}}) {
        EXPECT_EQ(Physics::Raycast(forwardFrom(Vector3::zero()), c.maxDistance), c.hits) << c.maxDistance;
    }
    EXPECT_FALSE(Physics::Raycast(forwardFrom({0, 0, 6}))) << "a box behind the origin";
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::zero())) << "a ray without a direction";
}

TEST_F(RaycastTest, RayStartingInsideABoxHitsItAtItsOrigin) {
    box("room", Vector3::zero(), {10, 10, 10});
    box("wall", {0, 0, 3});
    world.step();
    RaycastHit hit;
    // The origin is inside the room, which spans -5 … 5, so the distance is 0. No face is crossed
    // there, and the normal is the reversed ray direction. The wall's face at z = 2.5 is 1.5 away,
    // beyond the limit of 1.
    ASSERT_TRUE(Physics::Raycast(forwardFrom({0, 0, 1}), hit, 1.0f));
    EXPECT_EQ(hit.sceneObject()->name(), "room");
    EXPECT_EQ(hit.distance, 0.0f);
    ExpectNear(hit.point, {0, 0, 1});
    ExpectNear(hit.normal, {0, 0, -1});
    EXPECT_EQ(Physics::RaycastAll(forwardFrom({0, 0, 1})).size(), 2u);
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheQueryOrTheWorldSaysOtherwise) {
    box("trigger", {0, 0, 2}).isTrigger = true;
    box("solid", {0, 0, 6});
    world.step();
    auto nearest = [](QueryTriggerInteraction triggers) {
        RaycastHit hit;
        Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, Mathf::Infinity, Physics::DefaultRaycastLayers,
                         triggers);
        // A hit that was not filled in has no object, so a miss yields an empty name instead of a
        // null access.
        return hit.sceneObject() ? hit.sceneObject()->name() : "";
    };
    EXPECT_EQ(nearest(QueryTriggerInteraction::UseGlobal), "trigger");
    EXPECT_EQ(nearest(QueryTriggerInteraction::Ignore), "solid");
    // The world setting decides for UseGlobal alone; Collide still finds the trigger afterwards.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(nearest(QueryTriggerInteraction::UseGlobal), "solid");
    EXPECT_EQ(nearest(QueryTriggerInteraction::Collide), "trigger");
}

TEST_F(RaycastTest, EachRuntimeQueriesOnlyItsOwnColliders) {
    // While the second world lives, the static queries go to it, so its box is found though the
    // fixture's world is empty. Destroying it must hand the queries back to the first world.
    std::unique_ptr<TestWorld> other = std::make_unique<TestWorld>();
    other->create("box").AddComponent<BoxCollider>().transform().SetPosition({0, 0, 5});
    EXPECT_TRUE(Physics::Raycast(forwardFrom(Vector3::zero())));
    other.reset();
    EXPECT_FALSE(Physics::Raycast(forwardFrom(Vector3::zero()))) << "the first world has no box";
}

}  // namespace
