/*
 * Checks which path transform tweens take and where they end, for rotations, world-space targets
 * and anchored positions. Each test starts tweens on a transform, steps the world and compares the
 * pose on the way or at the end. With the fixture's frames of 1/64 s, 32 steps are exactly half a
 * second and 64 a full one. The rectangle tests create their own panel, since the fixture's object
 * has a plain transform.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/RectTransform.h"
#include "platform/tweening/Tweens.h"
#include "platform_math/MathAssertions.h"
#include "support/TestWorld.h"

namespace {

class TweenTransformTest : public ::testing::Test {
protected:
    TestWorld world{1.0 / 64};
    SceneObject& object = world.create("Door");
    Transform& transform = object.transform();
};

std::string Describe(const Vector3& v) { return ::testing::PrintToString(v); }

// Each axis takes the nearer way round the circle. From 350 to 10 is +20 through 0, not −340
// through 180, and from 0 to 270 is −90, which passes 315 halfway. From 30 to 200 the direct 170
// is already the shorter way, so halfway is 115.
TEST_F(TweenTransformTest, EulerTargetsTurnTheShorterWayRoundPerAxis) {
    struct Case {
        Vector3 start, end, halfway;
    };
    const std::vector<Case> cases = {
        {{0, 350, 0}, {0, 10, 0}, {0, 0, 0}},
        {{0, 10, 0}, {0, 350, 0}, {0, 0, 0}},
        {{0, 0, 0}, {0, 270, 0}, {0, 315, 0}},
        {{0, 30, 0}, {0, 200, 0}, {0, 115, 0}},
        {{0, 0, 340}, {0, 0, 20}, {0, 0, 0}},
        {{10, 350, 340}, {350, 20, 20}, {0, 5, 0}},
    };
    for (bool local : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(Describe(c.start) + " to " + Describe(c.end) + (local ? " local" : " world"));
            // Setting and reading the local rotation serves both modes, because the object has no
            // parent in this test.
            transform.SetLocalEulerAngles(c.start);
            const Quaternion from = Quaternion::Euler(c.start), to = Quaternion::Euler(c.end);
            // The angles from both ends to a point on the short arc add up to this angle, and any
            // detour makes the sum larger. The half degree of slack allows for rounding and for
            // the last case, where three axes turn at once and the path is not exactly that arc.
            const float shortAngle = Quaternion::Angle(from, to);
            if (local) Tweens::LocalRotation(transform, c.end, 1.0f).SetEase(Ease::Linear);
            else Tweens::Rotation(transform, c.end, 1.0f).SetEase(Ease::Linear);
            for (int frame = 1; frame <= 64; ++frame) {
                world.step();
                const Quaternion now = transform.localRotation();
                if (frame == 32) {
                    EXPECT_EQ(now, Quaternion::Euler(c.halfway)) << ::testing::PrintToString(now);
                }
                // Never further from both ends than the short arc between them.
                EXPECT_LE(Quaternion::Angle(from, now) + Quaternion::Angle(now, to), shortAngle + 0.5f)
                    << "frame " << frame;
            }
            EXPECT_EQ(transform.localRotation(), to);
        }
    }
}

// A quaternion and its negation describe the same rotation, but blending towards the one with the
// opposite sign would go the long way round. Both targets must therefore pass through identity
// halfway from 350 to 10.
TEST_F(TweenTransformTest, QuaternionTargetsTakeTheShortestRotation) {
    const Quaternion end = Quaternion::Euler(0, 10, 0);
    const Quaternion sameEndNegated{-end.x, -end.y, -end.z, -end.w};
    for (const Quaternion& target : {end, sameEndNegated}) {
        transform.SetLocalRotation(Quaternion::Euler(0, 350, 0));
        Tween tween = Tweens::LocalRotation(transform, target, 1.0f).SetEase(Ease::Linear);
        world.step(32);
        EXPECT_EQ(transform.localRotation(), Quaternion::identity());
        world.step(32);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(transform.localRotation(), end);
    }
}

// The parent is moved and turned by 90, so local and world values differ and a starter that mixed
// them up would miss its target. A world rotation of identity needs a local turn of −90 to cancel
// the parent's.
TEST_F(TweenTransformTest, WorldStartersMoveInWorldSpaceUnderAMovedParent) {
    SceneObject& rig = world.create("Rig");
    rig.transform().SetLocalPosition(Vector3{10, 0, 0});
    rig.transform().SetLocalEulerAngles(Vector3{0, 90, 0});
    transform.SetParent(&rig.transform(), false);
    transform.SetLocalPosition(Vector3{0, 0, 2});

    Tweens::Position(transform, Vector3{1, 2, 3}, 0.5f);
    Tweens::Rotation(transform, Vector3{0, 0, 0}, 0.5f);
    world.step(32);
    EXPECT_TRUE(VectorNear(transform.position(), Vector3{1, 2, 3}));
    EXPECT_EQ(transform.rotation(), Quaternion::identity());
    EXPECT_EQ(transform.localRotation(), Quaternion::Euler(0, -90, 0));

    Tweens::Rotation(transform, Quaternion::Euler(0, 45, 0), 0.5f);
    world.step(32);
    EXPECT_EQ(transform.rotation(), Quaternion::Euler(0, 45, 0));
}

// The target is fractional on both axes, so rounding the last write as well would give whole
// numbers instead of 10.5 and −7.25. The smooth run shows that the same motion does pass through
// fractional positions when snapping is off.
TEST_F(TweenTransformTest, AnchoredPositionSnapsToWholePixelsOnTheWayAndEndsExactly) {
    SceneObject& panel = world.create("Panel", SceneObject::TransformKind::Rect);
    auto& rect = static_cast<RectTransform&>(panel.transform());
    for (bool snapping : {true, false}) {
        SCOPED_TRACE(snapping ? "snapping" : "smooth");
        rect.anchoredPosition = {0, 0};
        Tween tween = Tweens::AnchoredPosition(rect, Vector2{10.5f, -7.25f}, 0.5f, snapping).SetEase(Ease::Linear);
        int fractional = 0;
        while (tween.IsActive()) {
            world.step();
            const Vector2 at = rect.anchoredPosition;
            // Adds one for a frame in which either axis is fractional. The activity check leaves
            // out the final step, which writes the fractional end value even when snapping.
            if (tween.IsActive()) fractional += at.x != std::round(at.x) || at.y != std::round(at.y);
        }
        if (snapping) EXPECT_EQ(fractional, 0);
        else EXPECT_GT(fractional, 0);
        EXPECT_EQ(rect.anchoredPosition.x, 10.5f);
        EXPECT_EQ(rect.anchoredPosition.y, -7.25f);
    }
}

// Starting a tween on one property must not end those on the others, so all three are active
// together. Afterwards the anchored position is 34 while the local position's x is still 0:
// neither tween has overwritten the other's result.
TEST_F(TweenTransformTest, AnchoredPositionIsItsOwnPropertyBesideTheLocalPosition) {
    SceneObject& panel = world.create("Panel", SceneObject::TransformKind::Rect);
    auto& rect = static_cast<RectTransform&>(panel.transform());
    Tween slide = Tweens::AnchoredPosition(rect, Vector2{34, 0}, 0.5f);
    Tween lift = Tweens::LocalPosition(rect, Vector3{0, 0, 5}, 0.5f);
    Tween grow = Tweens::LocalScale(rect, Vector3::one() * 2.0f, 0.5f);
    EXPECT_TRUE(slide.IsActive() && lift.IsActive() && grow.IsActive());
    world.step(32);
    EXPECT_EQ(rect.anchoredPosition, (Vector2{34, 0}));
    EXPECT_EQ(rect.localPosition(), (Vector3{0, 0, 5}));
}

}  // namespace
