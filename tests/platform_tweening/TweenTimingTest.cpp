/*
 * Checks how tweens spend time by stepping a simulated world one frame at a time and reading the
 * tweened value between steps. Most tests animate the float of a small component through its
 * getter and setter; the others animate a transform. A test sets the clock's frame time first,
 * then starts the tween, then steps, because the expected values are tied to exact frame counts.
 * Many tests choose 1/64 s frames, which binary floating point holds exactly, so their time sums
 * carry no rounding error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/tweening/Tweens.h"
#include "platform_math/MathAssertions.h"
#include "support/TestWorld.h"

namespace {

/// A component with one float to tween through a getter and a setter.
class Dial : public Component {
public:
    float value = 0.0f;

    // Both lambdas capture this component, so it has to stay alive while the tween runs. The end
    // value is absolute, not an offset from the current value.
    Tween To(float end, float duration, const std::string& property = "value") {
        return Tweens::Float(
            *this, property, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

class TweenTimingTest : public ::testing::Test {
protected:
    TestWorld world;
    // Members are initialised in declaration order, so the world must stay above the object and
    // the object above its component.
    SceneObject& object = world.create("Object");
    Dial& dial = object.AddComponent<Dial>();

    /// Steps until the tween ends; returns the number of frames it took.
    int FramesUntilEnd(const Tween& tween, int limit = 1000) {
        // The limit turns a tween that never ends into a wrong frame count instead of a hanging
        // test.
        int frames = 0;
        while (tween.IsActive() && frames < limit) {
            world.step();
            ++frames;
        }
        return frames;
    }
};

// The expected count is the duration divided by the time a frame adds, which is frameTime ×
// timeScale, or frameTime alone when the scale is ignored. At 1/60 s and scale 0.5 a frame adds
// 1/120 s, so one second takes 120 frames. With scale 0 only a tween that ignores the scale can
// end: 0.5 s × 60 gives 30.
TEST_F(TweenTimingTest, DurationCountsScaledGameTimeFromTheStart) {
    struct Case {
        double frameTime;
        float timeScale;
        float duration;
        bool ignoreTimeScale;
        int frames;
    };
    const std::vector<Case> cases = {
        {1.0 / 60, 1.0f, 1.0f, false, 60},
        {1.0 / 60, 1.0f, 2.0f, false, 120},  // the frame-time sum falls short of 2 by a hair
        {1.0 / 60, 0.5f, 1.0f, false, 120},
        {1.0 / 60, 2.0f, 1.0f, false, 30},
        {1.0 / 64, 0.5f, 0.5f, false, 64},
        {1.0 / 60, 0.5f, 1.0f, true, 60},
        {1.0 / 60, 0.0f, 0.5f, true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frameTime) + " scale " + std::to_string(c.timeScale) +
                     " duration " + std::to_string(c.duration) + (c.ignoreTimeScale ? " real time" : ""));
        // The cases share one world and one dial, so each one sets the frame time, the scale and
        // the start value again.
        world.clock().frameTime = c.frameTime;
        world.runtime().timeScale = c.timeScale;
        dial.value = 0.0f;
        Tween tween = dial.To(1.0f, c.duration).SetUpdate(c.ignoreTimeScale);
        EXPECT_EQ(FramesUntilEnd(tween), c.frames);
        EXPECT_EQ(dial.value, 1.0f);
    }
}

// Half a second lasts 30 frames here, so 29 steps must leave the tween running and the next one
// must end it. The comparisons are exact because the last write has to be the end value itself,
// not a result of the elastic curve that may differ in its last bits.
TEST_F(TweenTimingTest, TheLastStepWritesTheExactEndValueBeforeOnComplete) {
    Transform& transform = object.transform();
    const Vector3 end{0.3f, 1.7f, -2.1f};
    // The callback captures this vector by reference, so it is declared before the tween and
    // outlives every step.
    std::vector<Vector3> seenByCallback;
    Tween tween = Tweens::LocalPosition(transform, end, 0.5f).SetEase(Ease::OutElastic).OnComplete([&] {
        seenByCallback.push_back(transform.localPosition());
    });
    world.step(29);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NE(transform.localPosition().x, end.x);
    world.step();
    EXPECT_FALSE(tween.IsActive());
    const Vector3 written = transform.localPosition();
    EXPECT_EQ(written.x, end.x);
    EXPECT_EQ(written.y, end.y);
    EXPECT_EQ(written.z, end.z);
    ASSERT_EQ(seenByCallback.size(), 1u);
    EXPECT_EQ(seenByCallback[0].y, end.y);
    // Another full duration passes to show that the callback does not fire again.
    world.step(30);
    EXPECT_EQ(seenByCallback.size(), 1u);
}

// The eased fraction at time t scales the distance of 4 from 2 to 6. OutQuad gives 1 − (1 − t)²,
// so a quarter of the way in it is 1 − 0.5625 = 0.4375 and the dial reads 3.75. InCubic gives t³,
// hence 0.015625 and 0.125.
TEST_F(TweenTimingTest, ValuesOnTheWayFollowTheEaseDefaultOutQuad) {
    world.clock().frameTime = 1.0 / 64;
    struct Case {
        Tween (*configure)(Tween);
        float atQuarter, atHalf;
    };
    const std::vector<Case> cases = {
        {[](Tween t) { return t; }, 0.4375f, 0.75f},
        {[](Tween t) { return t.SetEase(Ease::Linear); }, 0.25f, 0.5f},
        {[](Tween t) { return t.SetEase(Ease::InCubic); }, 0.015625f, 0.125f},
    };
    for (const Case& c : cases) {
        dial.value = 2.0f;
        // The returned handle is dropped; the tween keeps running without it.
        c.configure(dial.To(6.0f, 1.0f));
        world.step(16);
        EXPECT_NEAR(dial.value, 2.0f + 4.0f * c.atQuarter, 1e-5f);
        world.step(16);
        EXPECT_NEAR(dial.value, 2.0f + 4.0f * c.atHalf, 1e-5f);
        // 16 + 16 + 32 frames of 1/64 s make up the full second.
        world.step(32);
        EXPECT_EQ(dial.value, 6.0f);
    }
}

// A zero duration does not write inside the call: the value stays at 0 and the tween counts as
// active until the next step, which writes, completes and ends it at once.
TEST_F(TweenTimingTest, ZeroDurationWritesTheEndValueAtTheNextTweenStep) {
    int completions = 0;
    Tween tween = dial.To(4.0f, 0.0f).OnComplete([&] { ++completions; });
    EXPECT_EQ(dial.value, 0.0f);
    EXPECT_TRUE(tween.IsActive());
    world.step();
    EXPECT_EQ(dial.value, 4.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

/// Starts a tween and a Seconds wait of the same length in the same Update.
class Starter : public Component {
public:
    float seconds = 0.5f;
    // Frame numbers of the two endings; 0 means it has not happened yet.
    uint64_t routineResumed = 0, tweenCompleted = 0;
    bool tweenActiveWhenResumed = false;

protected:
    void Update() override {
        // Acting in a single frame starts the tween and the wait once each, at the same game time.
        if (Time::frameCount() != 3) return;
        tween_ = Tweens::LocalScale(transform(), Vector3::one() * 2.0f, seconds).OnComplete([this] {
            tweenCompleted = Time::frameCount();
        });
        StartRoutine(WaitAsLong());
    }

private:
    Routine WaitAsLong() {
        co_await Seconds{seconds};
        routineResumed = Time::frameCount();
        // Sampled at the moment of resuming, which reveals whether the tween has already ended in
        // this frame.
        tweenActiveWhenResumed = tween_.IsActive();
    }
    Tween tween_;
};

TEST_F(TweenTimingTest, ATweenStartedInUpdateEndsInTheFrameAWaitOfItsLengthResumes) {
    world.clock().frameTime = 1.0 / 64;
    Starter& starter = object.AddComponent<Starter>();
    world.step(40);
    EXPECT_EQ(starter.routineResumed, 35u);  // frame 3 + 32 frames of 1/64 s
    EXPECT_EQ(starter.tweenCompleted, 35u);
    EXPECT_TRUE(starter.tweenActiveWhenResumed) << "routines run before tweens within a frame";
}

// The delay takes 16 frames and the motion 32. The start value is read when the delay ends, so the
// change to 0.5 counts: halfway through, the dial is at 0.5 + 0.5 × 0.5 = 0.75.
TEST_F(TweenTimingTest, ADelayHoldsTheValueThenRunsFromTheValueOfThatMoment) {
    world.clock().frameTime = 1.0 / 64;
    Tween tween = dial.To(1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    world.step(8);
    EXPECT_EQ(dial.value, 0.0f);
    dial.value = 0.5f;  // someone else moves it during the delay
    world.step(8);      // the delay is over; the tween reads 0.5 as its start
    EXPECT_NEAR(dial.value, 0.5f, 1e-6f);
    world.step(16);
    EXPECT_NEAR(dial.value, 0.75f, 1e-6f);
    EXPECT_TRUE(tween.IsActive());
    world.step(16);
    EXPECT_EQ(dial.value, 1.0f);
    EXPECT_FALSE(tween.IsActive());
}

// A sample every 16 frames falls on the middle and the end of each 0.5 s cycle. At the end of an
// inner Restart cycle the value is already back at 0, while the last cycle stops on 1. A Yoyo with
// an even number of loops ends where it started.
TEST_F(TweenTimingTest, LoopsRestartOrSwingBackAndEndOnTheirLastCycle) {
    world.clock().frameTime = 1.0 / 64;
    struct Case {
        LoopType type;
        int loops;
        // Holds loops × 2 − 1 samples; the one at the very end is `final`, which is compared
        // exactly.
        std::vector<float> everyQuarterSecond;  // of a 0.5 s tween from 0 to 1
        float final;
    };
    const std::vector<Case> cases = {
        {LoopType::Restart, 3, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f}, 1.0f},
        {LoopType::Yoyo, 2, {0.5f, 1.0f, 0.5f}, 0.0f},
        {LoopType::Yoyo, 3, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
        dial.value = 0.0f;
        int completions = 0;
        Tween tween =
            dial.To(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        for (float expected : c.everyQuarterSecond) {
            world.step(16);
            EXPECT_NEAR(dial.value, expected, 1e-5f);
        }
        // Completion belongs to the whole run of loops, so the ends of the inner cycles must not
        // have reported it.
        EXPECT_EQ(completions, 0);
        world.step(16);
        EXPECT_EQ(dial.value, c.final);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

// A loop count of −1 never completes: ten seconds cover about a hundred cycles of 0.1 s. Kill
// takes effect in the call itself, with no step needed before the handle and the running count
// show it.
TEST_F(TweenTimingTest, EndlessLoopsRunUntilKilled) {
    Tween tween = dial.To(1.0f, 0.1f).SetLoops(-1, LoopType::Yoyo);
    world.stepSeconds(10.0);
    EXPECT_TRUE(tween.IsActive());
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::RunningCount(), 0);
}

}  // namespace
