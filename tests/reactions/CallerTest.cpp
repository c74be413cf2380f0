/*
 * Follows a call to a locker or partition caller through its whole run: the motion out, the wait,
 * the release of the reaction and the motion back. The fixture supplies the shared hot spots, an
 * animator and a reaction, and two helpers check the state before and after the release. Both
 * motions take two seconds, and the wait is counted from the call, not from the end of the
 * opening. Steps are therefore split into one frame less than a second and a single frame, which
 * pins the release to its exact frame.
 */
#include <functional>

#include "ReactionWorld.h"
#include "platform/core/Transform.h"
#include "reactions/LockerCaller.h"
#include "reactions/PartitionCaller.h"
#include "reactions/ReactionBase.h"

namespace {

float DegreesFrom(const Transform& transform, float yDegrees) {
    // The angle to the expected yaw also grows when the object tilts about another axis, so a
    // value near 0 confirms the whole rotation.
    return Quaternion::Angle(transform.localRotation(), Quaternion::Euler(0.0f, yDegrees, 0.0f));
}

class CallerTest : public ReactionTest {
public:
    // The world comes from the base class and exists before this member is built from it.
    CallerTest() : spots(world) {
        SceneObject& object = world.create("Reaction");
        animator = &ReactionAnimator(object);
        reaction = &object.AddComponent<ReactionBase>();
        reaction->animator = animator;
    }

    /// During the motion: hot spots off, the reaction holding, no "Out" yet.
    void expectRunning() {
        EXPECT_FALSE(spots.on());
        // The flag is true while the reaction is held and false once it is idle again, so do not
        // read it by its name.
        EXPECT_TRUE(reaction->isFinished);
        EXPECT_FALSE(Took(*animator, "Out"));
    }
    /// From the start of the way back: hot spots on, idle, "Out" fired once.
    void expectReleased() {
        EXPECT_TRUE(spots.on());
        EXPECT_FALSE(reaction->isFinished);
        EXPECT_TRUE(Took(*animator, "Out"));
    }

    HotSpots spots;
    Animator* animator = nullptr;
    ReactionBase* reaction = nullptr;
};

TEST_F(CallerTest, TheLockerOpensInTwoSecondsHoldsUntilThreeAndIsClosedAtFiveWithTheHotSpotsBackFromThree) {
    SceneObject& door = world.create("Door");
    LockerCaller& caller = world.create("Locker").AddComponent<LockerCaller>();
    caller.Locker = &door;
    caller.pm = spots.registry;
    caller.reaction = reaction;
    world.step();

    caller.Call();
    expectRunning();
    // Out-quartic covers 1 - (1 - t)^4 of the way; at half time this is 1 - 0.0625 = 0.9375, or
    // 84.375 degrees.
    seconds(1);
    EXPECT_NEAR(DegreesFrom(door.transform(), 90.0f * (1.0f - 0.0625f)), 0.0f, 0.01f) << "out-quartic at half time";
    seconds(1);
    EXPECT_NEAR(DegreesFrom(door.transform(), 90.0f), 0.0f, 1e-3f);
    // Stops one frame short of 3 s, when the door is open and nothing may have been released yet.
    world.step(kFramesPerSecond - 1);
    EXPECT_NEAR(DegreesFrom(door.transform(), 90.0f), 0.0f, 1e-3f);
    expectRunning();
    world.step();  // 3 s
    expectReleased();
    EXPECT_NEAR(DegreesFrom(door.transform(), 90.0f), 0.0f, 1e-3f) << "the way back begins now";
    seconds(1);
    // The way back uses the same easing from 90 to 0, so 0.0625 of it is left at half time: 5.625
    // degrees.
    EXPECT_NEAR(DegreesFrom(door.transform(), 90.0f * 0.0625f), 0.0f, 0.01f);
    EXPECT_TRUE(spots.on()) << "the hot spots are on while the door closes";
    seconds(1);
    EXPECT_NEAR(DegreesFrom(door.transform(), 0.0f), 0.0f, 1e-3f);
    // The end of the way back must not fire "Out" a second time.
    EXPECT_FALSE(Took(*animator, "Out"));
}

TEST_F(CallerTest, TheWaitCountsFromTheStartOfTheMotionAndTheDoorTurnsTheShorterWay) {
    SceneObject& door = world.create("Door");
    door.transform().SetLocalEulerAngles({0.0f, 350.0f, 0.0f});
    LockerCaller& caller = world.create("Locker").AddComponent<LockerCaller>();
    caller.Locker = &door;
    caller.pm = spots.registry;
    caller.reaction = reaction;
    // Shorter than the two seconds of opening, so the way back has to take over from a motion
    // still in progress.
    caller.waitTime = 1.0f;
    world.step();

    caller.Call();
    world.step(kFramesPerSecond - 1);
    expectRunning();
    world.step();  // 1 s: released while the door is still opening
    expectReleased();
    seconds(2);
    // The door ends at 0 degrees and not at the 350 it began with: closing goes to a fixed angle.
    EXPECT_NEAR(DegreesFrom(door.transform(), 0.0f), 0.0f, 1e-3f);

    // From 350° the shorter way to 90° passes 0°: every step stays within the arc.
    door.transform().SetLocalEulerAngles({0.0f, 350.0f, 0.0f});
    // Keeps the release outside the two seconds observed, so only the opening is measured.
    caller.waitTime = 5.0f;
    caller.Call();
    for (int frame = 0; frame < 2 * kFramesPerSecond; ++frame) {
        world.step();
        // On the 100 degree arc between the two angles the distances to both ends add up to 100.
        // On the longer way they would exceed it, for example 80 + 180 = 260 at 270 degrees.
        EXPECT_LE(DegreesFrom(door.transform(), 350.0f) + DegreesFrom(door.transform(), 90.0f), 100.0f + 1e-2f);
    }
}

TEST_F(CallerTest, ThePartitionSlidesOutAndBackToWhereItStoodBeforeTheFirstFrame) {
    SceneObject& panel = world.create("Panel");
    panel.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    PartitionCaller& caller = world.create("Partition").AddComponent<PartitionCaller>();
    caller.Partition = &panel;
    caller.pm = spots.registry;
    caller.reaction = reaction;
    caller.StartPos = {9.0f, 9.0f, 9.0f};  // scene data that the first frame overwrites
    caller.EndPos = {1.0f, 0.0f, 2.0f};
    world.step();
    // The position to return to is taken from the panel in the first frame, so the panel has to
    // stand in its closed place by then.
    EXPECT_EQ(caller.StartPos, Vector3(1.0f, 0.0f, 0.0f));

    caller.Call();
    expectRunning();
    seconds(1);
    // With the same easing as the locker, z is 2 * 0.9375 = 1.875 after one second out, and 2 *
    // 0.0625 = 0.125 after one second back.
    EXPECT_NEAR(panel.transform().localPosition().z, 2.0f * (1.0f - 0.0625f), 1e-4f);
    seconds(1);
    EXPECT_EQ(panel.transform().localPosition(), caller.EndPos);
    world.step(kFramesPerSecond - 1);
    expectRunning();
    world.step();  // 3 s
    expectReleased();
    seconds(1);
    EXPECT_NEAR(panel.transform().localPosition().z, 2.0f * 0.0625f, 1e-4f);
    seconds(1);
    // The end is compared exactly, so repeated calls cannot make the panel drift.
    EXPECT_EQ(panel.transform().localPosition(), Vector3(1.0f, 0.0f, 0.0f));
}

TEST_F(CallerTest, CallersWithoutReferencesStillRunToTheirEnd) {
    LockerCaller& locker = world.create("Locker").AddComponent<LockerCaller>();
    PartitionCaller& partition = world.create("Partition").AddComponent<PartitionCaller>();
    world.step();
    locker.Call();
    partition.Call();
    // Five seconds cover the default wait of three and the two of the way back, so every stage
    // runs with its references unset.
    seconds(5);
    EXPECT_TRUE(Log::Texts(Log::Level::Error).empty());
    // Without a panel there is no position to take over, and the start stays at its default.
    EXPECT_EQ(partition.StartPos, Vector3{});
}

}  // namespace
