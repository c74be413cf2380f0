/*
 * Follows the scale of a point while the gaze arrives, leaves or completes a dwell. The arrival
 * starts a tween from the point's own scale to that scale times a factor, and a leave or finish
 * starts one back. A tween makes no progress in the frame that starts it, so the tests step one
 * frame more than its length to reach the end.
 */
#include "GazeWorld.h"
#include "gaze/FocusPoint_ScaleEffect.h"
#include "platform/tweening/Tweens.h"

namespace {

using Lines = EventJournal::Lines;

/// Scale tweens last 0.5 s: 16 frames. A tween started by the ray in frame 0 reaches its
/// end in frame 16.
class FocusPointScaleEffectTest : public GazeTest {
public:
    static constexpr int kTweenFrames = 16;

    // With the gaze away, the step in seat() cannot begin a look before the test has set the point
    // up.
    FocusPointScaleEffectTest() { lookAway(); }

    FocusPoint_ScaleEffect& seat() {
        auto& spot = point<FocusPoint_ScaleEffect>("Seat", {0, 0, 10});
        // The scale must be set before the first step, which takes it as the base; a look then
        // grows it from 2 to 3.
        spot.transform().SetLocalScale({2, 2, 2});
        world.step();  // takes its own scale
        return spot;
    }
    static float scale(const Component& spot) { return spot.transform().localScale().x; }
};

TEST_F(FocusPointScaleEffectTest, ALookGrowsByTheFactorAndTheLeaveOrTheFinishShrinksBack) {
    struct Case {
        const char* name;
        bool finishes;  // else the gaze leaves
    };
    for (const Case& c : {Case{"leave", false}, Case{"finish", true}}) {
        SCOPED_TRACE(c.name);
        FocusPoint_ScaleEffect& spot = seat();
        EXPECT_EQ(spot.TweenType, Ease::OutBounce);
        spot.focusType = FocusPoint::FocusType::Triggerable;
        // The leave case gets 100 s so that no finish can start the shrink before the gaze moves
        // away.
        spot.RequireTime = c.finishes ? 1.0f : 100.0f;
        lookAt(spot);
        // Frame 0 starts the tween and 15 frames advance it. The bounds hold throughout because
        // OutBounce bounces below its end value and does not overshoot it.
        for (int k = 0; k < kTweenFrames; ++k) {
            world.step();
            ASSERT_GE(scale(spot), 2.0f);
            ASSERT_LE(scale(spot), 3.0f);
        }
        EXPECT_LT(scale(spot), 3.0f) << "still on the way after 15 frames";
        world.step();
        EXPECT_EQ(spot.transform().localScale(), Vector3(3, 3, 3));

        if (c.finishes) {
            world.step(16);  // the dwell of 32 frames ends in frame 32
            EXPECT_EQ(journal.take().back(), "Seat finished");
        } else {
            lookAway();
            world.step();
            EXPECT_EQ(journal.take().back(), "Seat leave");
        }
        // Both branches stop in the frame that started the shrink, so the same 15 + 1 frames bring
        // either case back to 2.
        world.step(kTweenFrames - 1);
        EXPECT_GT(scale(spot), 2.0f);
        world.step();
        EXPECT_EQ(spot.transform().localScale(), Vector3(2, 2, 2));
        lookAway();
        world.step();
        Object::DestroyImmediate(&spot.sceneObject());
    }
}

TEST_F(FocusPointScaleEffectTest, TheEasingKindShapesTheWay) {
    for (Ease ease : {Ease::OutBounce, Ease::Linear, Ease::InQuad}) {
        SCOPED_TRACE(static_cast<int>(ease));
        FocusPoint_ScaleEffect& spot = seat();
        spot.TweenType = ease;
        lookAt(spot);
        // One frame for the arrival and 8 of 16 for the tween put it at 0.5. The distance is 1, so
        // InQuad, for example, gives 2 + 0.25.
        world.step(1 + kTweenFrames / 2);
        EXPECT_FLOAT_EQ(scale(spot), 2.0f + EaseEvaluate(ease, 0.5f));
        lookAway();
        world.step();
        Object::DestroyImmediate(&spot.sceneObject());
    }
}

TEST_F(FocusPointScaleEffectTest, AShrinkStartedMidGrowthTakesOverFromWhereTheGrowthWas) {
    FocusPoint_ScaleEffect& spot = seat();
    spot.TweenType = Ease::Linear;
    lookAt(spot);
    // Frame 0 starts the growth and 4 of 16 frames advance it: 2 + 4/16 = 2.25.
    world.step(5);  // a quarter of the way
    EXPECT_EQ(scale(spot), 2.25f);
    lookAway();
    world.step();
    EXPECT_EQ(Tweens::RunningCount(), 1) << "the growth ended";
    EXPECT_EQ(scale(spot), 2.25f);
    for (int k = 1; k < kTweenFrames; ++k) {
        world.step();
        // The shrink takes its full 16 frames though only 0.25 is left to cover; after 8 frames
        // the scale is 2.125.
        EXPECT_FLOAT_EQ(scale(spot), 2.25f - 0.25f * static_cast<float>(k) / kTweenFrames) << "frame " << k;
    }
    world.step();
    EXPECT_EQ(scale(spot), 2.0f);
    world.step(10);
    EXPECT_EQ(scale(spot), 2.0f) << "nothing grows it again";
}

// The factor of 0.5 makes the look shrink the point from 2 to 1, in 0.25 s or 8 frames. Both
// values are set after the first step, so they must be read when the tween starts.
TEST_F(FocusPointScaleEffectTest, ASwitchedOffPointStillGrowsAndShrinksThoughTheLookIsIgnored) {
    FocusPoint_ScaleEffect& spot = seat();
    spot.Activate = false;
    spot.scalefactor = 0.5f;
    spot.duration = 0.25f;
    lookAt(spot);
    world.step(1 + 8);
    EXPECT_EQ(spot.transform().localScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(journal.take().empty());
    lookAway();
    world.step(1 + 8);
    EXPECT_EQ(spot.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(journal.take(), (Lines{"Seat leave"}));
}

}  // namespace
