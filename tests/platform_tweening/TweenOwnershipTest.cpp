/*
 * Checks who owns a running tween and what ends it: a newer tween of the same target and property,
 * a kill, the loss of its target, scene or runtime, or an exception in its setter. Tests start
 * tweens, advance a TestWorld by whole frames, and compare the driven values, the callbacks and
 * the handles with what those frames should give. A Tween handle does not keep its tween running,
 * so handles are held past the end of tweens to show that they turn inactive. Many tests step well
 * beyond the planned end to catch a late write or callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/tweening/Tweens.h"
#include "platform_math/MathAssertions.h"
#include "support/TestWorld.h"

namespace {

// A component with one plain float, for tweens driven through a getter and setter instead of a
// transform.
class Dial : public Component {
public:
    float value = 0.0f;

    // The property name is only the key for take-over: tweens named "a" and "b" both write the
    // same value and still run side by side. The lambdas capture this, so they must not be called
    // once the component is gone.
    Tween To(float end, float duration, const std::string& property = "value") {
        return Tweens::Float(
            *this, property, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

class TweenOwnershipTest : public ::testing::Test {
protected:
    // Must come first, since the references below are taken from it. A second is 64 frames.
    TestWorld world{1.0 / 64};  // binary frame times keep the expected values exact
    SceneObject& object = world.create("Object");
    Transform& transform = object.transform();
};

// The first tween goes from 1 to 3 in 64 frames and stands at 2 after 32. The second starts from
// that 2, not from 1 or 3, and reaches 0 in 32 frames.
TEST_F(TweenOwnershipTest, ANewerTweenOfTheSamePropertyTakesOverFromTheCurrentValue) {
    bool olderCompleted = false, newerCompleted = false;
    Tween older = Tweens::LocalScale(transform, Vector3::one() * 3.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { olderCompleted = true; });
    world.step(32);
    ASSERT_TRUE(VectorNear(transform.localScale(), Vector3::one() * 2.0f));

    Tween newer = Tweens::LocalScale(transform, Vector3::zero(), 0.5f)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { newerCompleted = true; });
    // The older tween ends as soon as the newer one is created, before any frame runs.
    EXPECT_FALSE(older.IsActive());
    EXPECT_TRUE(newer.IsActive());
    world.step(16);
    EXPECT_TRUE(VectorNear(transform.localScale(), Vector3::one()));  // halfway from 2 to 0
    world.step(16);
    EXPECT_EQ(transform.localScale(), Vector3::zero());
    // Runs past the time at which the older tween would have ended, to show that it neither writes
    // nor completes.
    world.step(64);
    EXPECT_EQ(transform.localScale(), Vector3::zero());
    EXPECT_TRUE(newerCompleted);
    EXPECT_FALSE(olderCompleted);
}

// Five tweens start, each with its own pair of target and property. Two newer ones then replace
// two of them, so the count stays at five.
TEST_F(TweenOwnershipTest, TakeOverIsPerTargetAndPropertyWherePositionFormsShareOne) {
    SceneObject& other = world.create("Other");
    Dial& dial = object.AddComponent<Dial>();
    Tween scale = Tweens::LocalScale(transform, Vector3::one() * 2.0f, 1.0f);
    Tween worldPosition = Tweens::Position(transform, Vector3{5, 0, 0}, 1.0f);
    Tween otherScale = Tweens::LocalScale(other.transform(), Vector3::one() * 2.0f, 1.0f);
    Tween value = dial.To(1.0f, 1.0f, "a");
    Tween otherValue = dial.To(1.0f, 1.0f, "b");
    EXPECT_EQ(Tweens::RunningCount(), 5);

    Tween localPosition = Tweens::LocalPosition(transform, Vector3{0, 5, 0}, 1.0f);
    Tween newerValue = dial.To(0.0f, 1.0f, "a");
    EXPECT_FALSE(worldPosition.IsActive()) << "position and local position move the same data";
    EXPECT_FALSE(value.IsActive());
    for (const Tween& running : {scale, otherScale, otherValue, localPosition, newerValue})
        EXPECT_TRUE(running.IsActive());
    EXPECT_EQ(Tweens::RunningCount(), 5);
}

// After 16 of 64 frames the scale is a quarter of the way from 1 to 3, at 1.5, and the position is
// at 1 of 4. A plain kill leaves them there without callbacks; a completing kill jumps to 3 and 4
// and calls both.
TEST_F(TweenOwnershipTest, KillingATargetEndsAllItsTweensWhereTheyStandOrAtTheirEnds) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "not completing");
        SceneObject& bystander = world.create("Bystander");
        // Both rounds use the same transform, so the values left by the first must be reset.
        transform.SetLocalScale(Vector3::one());
        transform.SetLocalPosition(Vector3::zero());
        int completions = 0;
        Tweens::LocalScale(transform, Vector3::one() * 3.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
        Tweens::LocalPosition(transform, Vector3{4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
        Tween untouched = Tweens::LocalScale(bystander.transform(), Vector3::one() * 3.0f, 1.0f);
        world.step(16);

        // The result is the number of tweens ended; the bystander's tween belongs to another
        // target and is not counted.
        EXPECT_EQ(Tweens::Kill(transform, complete), 2);
        EXPECT_FALSE(Tweens::IsTweening(transform));
        const Vector3 scale = complete ? Vector3::one() * 3.0f : Vector3::one() * 1.5f;
        const Vector3 position = complete ? Vector3{4, 0, 0} : Vector3{1, 0, 0};
        EXPECT_TRUE(VectorNear(transform.localScale(), scale));
        EXPECT_TRUE(VectorNear(transform.localPosition(), position));
        EXPECT_EQ(completions, complete ? 2 : 0);

        // With the 16 before, 96 frames have run: enough for the bystander to finish, and for a
        // killed tween to show itself if it were still moving.
        world.step(80);
        EXPECT_TRUE(VectorNear(transform.localScale(), scale));
        EXPECT_TRUE(VectorNear(transform.localPosition(), position));
        EXPECT_EQ(completions, complete ? 2 : 0);
        EXPECT_FALSE(untouched.IsActive());
        EXPECT_EQ(bystander.transform().localScale(), Vector3::one() * 3.0f) << "another target runs on";
        EXPECT_EQ(Tweens::Kill(transform, complete), 0);
    }
}

// Covers three ways to lose a target: a transform whose object is destroyed, a component destroyed
// along with its object, and a component destroyed alone while its object lives on. None of them
// counts as completion.
TEST_F(TweenOwnershipTest, ATweenDiesSilentlyWithItsDestroyedTarget) {
    SceneObject& doomed = world.create("Doomed");
    Dial& dial = doomed.AddComponent<Dial>();
    SceneObject& holder = world.create("Holder");
    Dial& loose = holder.AddComponent<Dial>();
    int callbacks = 0;
    Tween ofObject = Tweens::LocalScale(doomed.transform(), Vector3::one() * 2.0f, 0.5f).OnComplete([&] {
        ++callbacks;
    });
    Tween ofDial = dial.To(1.0f, 0.5f).OnComplete([&] { ++callbacks; });
    Tween ofLooseDial = loose.To(1.0f, 0.5f).OnComplete([&] { ++callbacks; });
    // Four of 32 frames, so all three tweens are under way when their targets go.
    world.step(4);

    Object::Destroy(&doomed);             // at the end of this frame, with its component
    Object::DestroyImmediate(&loose);     // the setter's object is freed now
    world.step();
    world.step(64);                       // a setter call now would write to freed memory
    EXPECT_EQ(callbacks, 0);
    for (const Tween& dead : {ofObject, ofDial, ofLooseDial}) EXPECT_FALSE(dead.IsActive());
    EXPECT_EQ(Tweens::RunningCount(), 0);
}

TEST_F(TweenOwnershipTest, UnloadingASceneEndsTheTweensOfItsObjects) {
    Scene& other = world.runtime().CreateScene("Other");
    SceneObject& visitor = other.Adopt(std::make_unique<SceneObject>("Visitor"));
    bool completed = false;
    Tween tween = Tweens::LocalScale(visitor.transform(), Vector3::one() * 2.0f, 0.5f).OnComplete([&] {
        completed = true;
    });
    // Lets the tween take a step first, so the unload meets a running tween.
    world.step();
    world.runtime().UnloadScene(other);
    // Twice the tween's 32 frames, so a completion that was still pending would have happened by
    // now.
    world.step(64);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenOwnershipTest, HandlesStaySafeAfterTheTweenAndTheRuntimeAreGone) {
    // Declared outside the block so that the handles outlive the world in which their tweens run.
    Tween finished, outlived;
    {
        TestWorld local;
        SceneObject& target = local.create("Target");
        finished = Tweens::LocalScale(target.transform(), Vector3::one() * 2.0f, 0.1f);
        outlived = Tweens::LocalPosition(target.transform(), Vector3::one(), 10.0f);
        local.step(10);
        EXPECT_FALSE(finished.IsActive());
        // Completing a tween that has already ended does nothing, and the settings chained below
        // are ignored as well.
        finished.Kill(true);
        finished.SetEase(Ease::Linear).SetDelay(1.0f).OnComplete([] { ADD_FAILURE() << "ended tweens never call back"; });
        EXPECT_EQ(target.transform().localScale(), Vector3::one() * 2.0f);
        EXPECT_TRUE(outlived.IsActive());
    }
    // This tween had most of its 10 seconds left; the end of its world ended it.
    EXPECT_FALSE(outlived.IsActive());
    outlived.Complete();
    outlived.Kill();
    // A handle that never had a tween behaves like one whose tween has ended.
    Tween empty;
    EXPECT_FALSE(empty.IsActive());
    empty.Complete();
}

// The first tween finishes in frame 16 and its callback, run within that frame, starts another on
// the same property and kills the victim. The new tween takes its first step in the next frame, so
// the dial reads exactly 1, then 2 after 8 more frames and 3 after 16.
TEST_F(TweenOwnershipTest, OnCompleteMayChainATweenOfTheSamePropertyAndKillOthers) {
    Dial& dial = object.AddComponent<Dial>();
    Dial& other = world.create("Other").AddComponent<Dial>();
    // The callback captures these by reference, so they are declared before it; both are assigned
    // before it uses them.
    Tween second, victim;
    dial.To(1.0f, 0.25f).OnComplete([&] {
        second = dial.To(3.0f, 0.25f).SetEase(Ease::Linear);
        victim.Kill();
    });
    victim = other.To(5.0f, 1.0f).SetEase(Ease::Linear);  // stepped after the first in each frame
    world.step(16);
    EXPECT_EQ(dial.value, 1.0f);
    // The victim had 15 steps of 5/64 each, about 1.17, because the callback ran before its
    // sixteenth.
    EXPECT_FLOAT_EQ(other.value, 5.0f * 15 / 64) << "killed before its step in the frame of the kill";
    EXPECT_TRUE(second.IsActive()) << "the chained tween is not taken for the finished one";
    EXPECT_EQ(Tweens::RunningCount(), 1);
    world.step(8);
    EXPECT_NEAR(dial.value, 2.0f, 1e-5f);
    world.step(8);
    EXPECT_EQ(dial.value, 3.0f);
    EXPECT_FLOAT_EQ(other.value, 5.0f * 15 / 64);
}

// The setter throws on its third write. The exception must not leave world.step(), the setter must
// not be called again, and the other tween of the same component must go on.
TEST_F(TweenOwnershipTest, AThrowingSetterIsLoggedAndEndsOnlyItsTween) {
    Dial& dial = object.AddComponent<Dial>();
    int writes = 0;
    Tween faulty = Tweens::Float(
        dial, "faulty", [] { return 0.0f; },
        [&](float) {
            if (++writes == 3) throw std::runtime_error("the light it drives is gone");
        },
        1.0f, 1.0f);
    Tween healthy = dial.To(1.0f, 0.5f);
    world.step(10);
    EXPECT_FALSE(faulty.IsActive());
    // Ten frames ran, so a tween that had survived the exception would have written more often.
    EXPECT_EQ(writes, 3);
    EXPECT_TRUE(Log::Contains("the light it drives is gone"));
    // The log entry also names the scene object that holds the component.
    EXPECT_TRUE(Log::Contains("Object"));
    EXPECT_TRUE(healthy.IsActive());
    // 40 frames in all, past the 32 that the healthy tween needs.
    world.step(30);
    EXPECT_EQ(dial.value, 1.0f);
}

}  // namespace
