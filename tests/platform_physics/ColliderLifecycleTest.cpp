/*
 * Checks that ray queries keep up with colliders that are disabled, deactivated, destroyed, moved,
 * resized or flattened. The boxes mostly stand in a row along z, so the name of the first one hit
 * tells which of them the physics world still knows. Some changes are followed by world.step() and
 * some are queried at once, because both paths must give the current state.
 */
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

class ColliderLifecycleTest : public PhysicsTest {
protected:
    // Casts along +z from the origin; the result is an empty string when nothing is hit.
    std::string hitFromOrigin() { return firstHit(forwardFrom(Vector3::zero())); }
};

TEST_F(ColliderLifecycleTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
    BoxCollider& near = box("near", {0, 0, 2});
    BoxCollider& middle = box("middle", {0, 0, 4});
    SceneObject& holder = world.create("holder");
    BoxCollider& inHolder = box("in holder", {0, 0, 6});
    inHolder.transform().SetParent(&holder.transform());
    box("far", {0, 0, 8});
    world.step();
    ASSERT_EQ(hitFromOrigin(), "near");

    // Three ways to take a box out of play: its own enabled flag, its object's active flag, and an
    // inactive parent.
    near.SetEnabled(false);
    middle.sceneObject().SetActive(false);
    holder.SetActive(false);  // inactive in the hierarchy through its parent
    world.step();
    EXPECT_EQ(hitFromOrigin(), "far");
    // Counting all hits shows that the three boxes are gone from the query, not merely sorted
    // behind "far".
    EXPECT_EQ(Physics::RaycastAll(forwardFrom(Vector3::zero())).size(), 1u);

    // No step follows, so reactivating the parent must bring the child's collider back for the
    // very next query.
    holder.SetActive(true);
    EXPECT_EQ(hitFromOrigin(), "in holder");
}

TEST_F(ColliderLifecycleTest, ColliderSwitchedOffAndOnAgainIsHitAgain) {
    BoxCollider& spot = box("spot", {0, 0, 3});
    box("backdrop", {0, 0, 10});
    world.step();
    EXPECT_EQ(hitFromOrigin(), "spot");
    spot.SetEnabled(false);
    world.step();
    EXPECT_EQ(hitFromOrigin(), "backdrop");
    spot.SetEnabled(true);
    world.step();
    EXPECT_EQ(hitFromOrigin(), "spot");
    EXPECT_EQ(Physics::world()->colliderCount(), 2u) << "switching on twice does not register twice";
}

TEST_F(ColliderLifecycleTest, DestroyedCollidersLeaveTheWorld) {
    BoxCollider& doomed = box("doomed", {0, 0, 2});
    BoxCollider& lost = box("lost", {0, 0, 4});
    box("survivor", {0, 0, 6});
    world.step();
    // One call destroys the whole object, the other just the collider component; after the step
    // both must be out of the count.
    Object::Destroy(&doomed.sceneObject());
    Object::Destroy(&lost);
    world.step();
    EXPECT_EQ(hitFromOrigin(), "survivor");
    EXPECT_EQ(Physics::world()->colliderCount(), 1u);
}

TEST_F(ColliderLifecycleTest, MovedOrResizedBoxIsHitWhereItIsNow) {
    BoxCollider& mover = box("mover", {0, 0, 5});
    SceneObject& rig = world.create("rig");
    BoxCollider& carried = box("carried", {0, 3, 5});
    carried.transform().SetParent(&rig.transform());
    world.step();
    ASSERT_EQ(hitFromOrigin(), "mover");  // the caches are filled here

    mover.transform().SetPosition({0, 0, 9});
    world.step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forwardFrom(Vector3::zero()), hit));
    // The box is 1 deep and centred at z = 9, so its front face is at 8.5.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-5f);
    // A stale box at z = 5 would be met at 4.5, inside this limit of 6; the empty result proves
    // the old place is free.
    EXPECT_EQ(firstHit(forwardFrom({0, 0, 0}), 6.0f), "");

    // Moving within one frame is seen by the next query of the same frame.
    mover.transform().SetPosition({5, 0, 5});
    EXPECT_EQ(hitFromOrigin(), "");
    EXPECT_EQ(firstHit(forwardFrom({5, 0, 0})), "mover");

    // A parent's move carries its child's collider along.
    EXPECT_EQ(firstHit(forwardFrom({0, 3, 0})), "carried");
    // Lowering the rig by 3 brings the child from y = 3 to y = 0, into the line of the origin ray,
    // which "mover" left for x = 5.
    rig.transform().SetPosition({0, -3, 0});
    world.step();
    EXPECT_EQ(firstHit(forwardFrom({0, 3, 0})), "");
    EXPECT_EQ(hitFromOrigin(), "carried");

    // Editing the box itself counts as a change too.
    mover.size = {1, 1, 4};  // now spans z 3 … 7 at x = 5
    ASSERT_TRUE(Physics::Raycast(forwardFrom({5, 0, 0}), hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-5f);
    // The offset shifts the span from z 3 … 7 to 1 … 5, again without a step between the edit and
    // the query.
    mover.center = {0, 0, -2};
    ASSERT_TRUE(Physics::Raycast(forwardFrom({5, 0, 0}), hit));
    EXPECT_NEAR(hit.distance, 1.0f, 1e-5f);
}

TEST_F(ColliderLifecycleTest, BoxFlattenedByAZeroScaleIsNotHit) {
    BoxCollider& squashed = box("squashed", {0, 0, 5});
    box("backdrop", {0, 0, 10});
    // A zero scale leaves the object's matrix without an inverse, so a ray cannot be brought into
    // the box's own space. The ray has to pass on to the backdrop, and restoring the scale must
    // make the box hittable without a step.
    squashed.transform().SetLocalScale({1, 1, 0});
    world.step();
    EXPECT_EQ(hitFromOrigin(), "backdrop");
    squashed.transform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(hitFromOrigin(), "squashed");
}

}  // namespace
