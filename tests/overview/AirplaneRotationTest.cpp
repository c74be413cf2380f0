/*
 * Drives the model's spin with a simulated pointer and checks how drag travel becomes a wanted
 * yaw, moveY, which the rotation approaches by a tenth of the remaining angle per frame. A press
 * stores the reference point, a drag past the dead zone starts Rolling and changes moveY, and a
 * release ends Rolling while the smoothing goes on. The last test covers the pitch, which comes
 * from the RotationX curve at the heading phase t.
 */
#include <cmath>

#include "OverviewTest.h"
#include "overview/AirplaneRotation.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"

namespace {

/// A model at yaw 90 (heading phase 0) on a 1000 px wide screen: the dead zone is 50 px;
/// with Speed 60 and the fixed step 0.02 every pixel of travel is 1.2 degrees.
class SpinTest : public OverviewTest {
protected:
    SpinTest() : model(make("Model").AddComponent<AirplaneRotation>()) {
        // Set before the first step, because the model takes its starting moveY from the rotation
        // it finds then. The high maxSpeed keeps the clamp out of tests that set none of their
        // own, where the longest drag makes 72 degrees.
        model.transform().SetRotation(Quaternion::Euler(0, 90, 0));
        model.maxSpeed = 1000;
        world.step();
    }

    void press(float x) {
        act([&] { input.PressPointer({x, 400}); });
    }
    void drag(float x) {
        act([&] { input.MovePointer({x, 400}); });
    }
    void release() {
        act([&] { input.ReleasePointer(); });
    }
    template <class F>
    void act(F&& f) {
        // Input goes first so that the frame run here already sees it; one call is one frame of
        // input.
        f();
        world.step();
    }

    float yaw() const { return model.transform().eulerAngles().y; }
    // The pitch is 0 because the test that uses this leaves RotationX unset.
    Quaternion wanted() const { return Quaternion::Euler(0, model.moveY, 0); }

    AirplaneRotation& model;
};

TEST_F(SpinTest, TheDeadZoneIsStrictlyMoreThanFivePercentOfTheScreenWidthFromThePress) {
    struct Case {
        float travel;
        bool rolls;
    };
    for (const Case c : {Case{50, false}, Case{-50, false}, Case{50.5f, true}, Case{-50.5f, true}}) {
        SCOPED_TRACE(c.travel);
        press(500);
        // Half the travel is at most 25.25 px and stays in the dead zone, so it must not move the
        // reference. The full 50.5 px then gives 60.6 degrees in one step, not the 30.3 of the
        // second half.
        drag(500 + c.travel / 2);
        drag(500 + c.travel);
        EXPECT_EQ(model.Rolling, c.rolls);
        if (c.rolls) {
            EXPECT_NEAR(model.endSpeed, c.travel * 1.2f, 1e-3f)
                << "the first step covers the whole travel since the press";
            EXPECT_EQ(model.lastTouchPos.x, 500 + c.travel);
        } else {
            EXPECT_EQ(model.lastTouchPos.x, 500) << "inside the dead zone the press point stays the reference";
        }
        release();
        EXPECT_FALSE(model.Rolling);
    }
}

TEST_F(SpinTest, ARightDragLowersTheYawAndEveryLaterFrameAppliesItsOwnTravel) {
    press(500);
    drag(560);  // 60 px: 72 degrees
    EXPECT_NEAR(model.moveY, 90 - 72, 1e-3f);
    EXPECT_NEAR(yaw(), 90 - 7.2f, 1e-3f) << "the model turns a tenth of the way in the same frame";
    // Steps add up in moveY: 72 + 1.2 = 73.2 degrees from the start, and the 20 px back then take
    // off 24 and leave 49.2.
    drag(561);
    EXPECT_NEAR(model.endSpeed, 1.2f, 1e-3f) << "past the dead zone even one pixel turns";
    EXPECT_NEAR(model.moveY, 90 - 73.2f, 1e-3f);
    drag(541);  // back left by 20 px
    EXPECT_NEAR(model.endSpeed, -24, 1e-3f);
    EXPECT_NEAR(model.moveY, 90 - 49.2f, 1e-3f);
}

TEST_F(SpinTest, EveryStepIsClampedToMaxSpeed) {
    model.maxSpeed = 5;
    press(100);
    // 300 px would be 360 degrees and is cut to 5, as are the 500 px that follow, so moveY goes
    // 90, 85, 80. The 800 px back would be -960 and count as -5.
    drag(400);
    EXPECT_EQ(model.endSpeed, 5);
    EXPECT_NEAR(model.moveY, 85, 1e-3f);
    drag(900);
    EXPECT_NEAR(model.moveY, 80, 1e-3f);
    drag(100);
    EXPECT_EQ(model.endSpeed, -5);
    EXPECT_NEAR(model.moveY, 85, 1e-3f);
}

TEST_F(SpinTest, AtMaxSpeedZeroADragRollsButNeverTurns) {
    model.maxSpeed = 0;
    press(100);
    drag(600);
    drag(900);
    EXPECT_TRUE(model.Rolling);
    // Twenty frames give the smoothing time to bring out a changed moveY, of which one frame would
    // show just a tenth.
    world.step(20);
    EXPECT_NEAR(yaw(), 90, 1e-3f);
}

TEST_F(SpinTest, AfterReleaseTheModelGlidesATenthOfTheRemainingAnglePerFrameToTheLastWantedYaw) {
    press(500);
    drag(560);
    release();
    const float restYaw = model.moveY;
    EXPECT_NEAR(restYaw, 18, 1e-3f);
    // Measured rather than worked out, because the model has already turned part of the way before
    // the loop starts.
    float remaining = Quaternion::Angle(model.transform().rotation(), wanted());
    for (int frame = 0; frame < 10; ++frame) {
        // The phase is taken before the frame's own turn, so it belongs to the yaw read ahead of
        // the step. A yaw of 54 would give 36 / 360 = 0.1.
        const float yawBefore = yaw();
        world.step();
        const float now = Quaternion::Angle(model.transform().rotation(), wanted());
        EXPECT_NEAR(now, remaining * 0.9f, 2e-3f) << "frame " << frame;
        EXPECT_NEAR(model.t, std::fabs(yawBefore - 90) / 360, 1e-5f) << "t comes from the smoothed rotation";
        EXPECT_NEAR(model.moveY, restYaw, 1e-3f) << "no speed is carried over after release";
        remaining = now;
    }
    world.step(200);
    EXPECT_NEAR(yaw(), restYaw, 1e-2f);
}

TEST_F(SpinTest, APressWithoutMovementLeavesTheModelAndRollingAlone) {
    press(300);
    world.step(3);
    release();
    EXPECT_FALSE(model.Rolling);
    EXPECT_NEAR(yaw(), 90, 1e-3f);
    EXPECT_EQ(model.lastTouchPos.x, 300);
}

TEST_F(SpinTest, ClearingCanRollFreezesTheWantedYawAndLeavesRollingAsItWas) {
    press(500);
    drag(560);
    ASSERT_TRUE(model.Rolling);
    const float frozen = model.moveY;
    // From here the pointer goes unread: the long drag leaves moveY alone and the release cannot
    // end Rolling, which is why SetRolling has to.
    model.setRoll(false);
    drag(800);
    release();
    EXPECT_NEAR(model.moveY, frozen, 1e-3f);
    EXPECT_TRUE(model.Rolling) << "no pointer handling at all while canRoll is clear";
    model.SetRolling(false);
    EXPECT_FALSE(model.Rolling);
}

TEST_F(SpinTest, ThePitchFollowsRotationXAtTheHeadingPhase) {
    AirplaneRotation& tilted = make("Tilted").AddComponent<AirplaneRotation>();
    tilted.RotationX = AnimationCurve::Linear(0, 0, 0.75f, 30);  // 40 degrees per unit of t
    // Yaw 180 lies 90 degrees past phase 0, so t = 90 / 360 = 0.25 and the curve gives 0.25 × 40 =
    // 10 degrees of pitch. The first frame covers 1 degree of it.
    tilted.transform().SetRotation(Quaternion::Euler(0, 180, 0));
    world.step();
    EXPECT_NEAR(Quaternion::Angle(tilted.transform().rotation(), Quaternion::Euler(1, 180, 0)), 0, 1e-2f)
        << "a tenth of the way to the pitch of t = 0.25";
    world.step(200);
    EXPECT_NEAR(tilted.t, 0.25f, 1e-4f);
    ExpectNear(tilted.transform().eulerAngles(), {10, 180, 0}, 1e-2f);
}

}  // namespace
