/*
 * Checks the vector types against values worked out by hand: products, lengths, angles,
 * interpolation, geometry helpers, operators, indexing and conversions. Where one function has
 * many inputs, the test lists them as tuples and loops over them; elsewhere a line holds one
 * expectation. Results that pass through rounding are mostly compared with VectorNear,
 * EXPECT_FLOAT_EQ or EXPECT_NEAR, while EXPECT_EQ on a Vector3 goes through its operator==, which
 * itself forgives tiny differences. The tests share no variables, so they do not depend on their
 * order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform_math/MathAssertions.h"

namespace {

TEST(Vector3Axes, CrossFollowsRightUpForward) {
    // The first three rows go round the cycle right, up, forward; the fourth swaps the operands of
    // the first, which must flip the sign. The last row leaves the axes: x = 2·6 − 3·5 = −3, y =
    // 3·4 − 1·6 = 6, z = 1·5 − 2·4 = −3.
    const std::vector<std::tuple<Vector3, Vector3, Vector3>> cases = {
        {Vector3::right(), Vector3::up(), Vector3::forward()},
        {Vector3::up(), Vector3::forward(), Vector3::right()},
        {Vector3::forward(), Vector3::right(), Vector3::up()},
        {Vector3::up(), Vector3::right(), Vector3::back()},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
    };
    for (const auto& [a, b, expected] : cases) {
        EXPECT_TRUE(VectorNear(Vector3::Cross(a, b), expected));
    }
    EXPECT_TRUE(VectorNear(Vector3::left(), -Vector3::right()));
    EXPECT_TRUE(VectorNear(Vector3::down(), -Vector3::up()));
    EXPECT_TRUE(VectorNear(Vector3::back(), -Vector3::forward()));
}

TEST(Vector3Length, NormalizedKeepsDirectionAndZeroStaysZero) {
    EXPECT_FLOAT_EQ((Vector3{3, 4, 12}).magnitude(), 13.0f);
    EXPECT_FLOAT_EQ((Vector3{3, 4, 12}).sqrMagnitude(), 169.0f);
    EXPECT_TRUE(VectorNear((Vector3{0, 3, 4}).normalized(), {0, 0.6f, 0.8f}));
    EXPECT_EQ((Vector3{0, 0, 0}).normalized().sqrMagnitude(), 0.0f);
    // A vector 1e-6 long counts as zero too, so a direction is not made out of what may be
    // rounding noise.
    EXPECT_EQ((Vector3{1e-6f, 0, 0}).normalized().sqrMagnitude(), 0.0f);
    Vector3 v{0, -7, 0};
    v.Normalize();
    EXPECT_TRUE(VectorNear(v, Vector3::down()));
}

TEST(Vector3Angle, IsUnsignedDegreesAndPreciseForSmallAngles) {
    // The last row rules out a plain float acos: for 0.0001745329 radians the cosine is about 1 −
    // 1.5e-8, which rounds to 1 and would give 0 instead of 0.01 degrees. A zero vector has no
    // direction, and its angle is defined as 0.
    const std::vector<std::tuple<Vector3, Vector3, float>> cases = {
        {Vector3::forward(), Vector3::right(), 90},      {Vector3::forward(), {0, 0, -3}, 180},
        {{1, 1, 0}, {1, 0, 0}, 45},                      {{2, 0, 0}, {2, 0, 0}, 0},
        {Vector3::zero(), Vector3::up(), 0},             {{1, 0, 0}, {1, 0.0001745329f, 0}, 0.01f},
    };
    for (const auto& [from, to, expected] : cases) {
        EXPECT_NEAR(Vector3::Angle(from, to), expected, 1e-4f);
    }
    // The sign agrees with rotations: a positive yaw turns forward to the right.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90, 1e-4f);
}

TEST(Vector3Interpolation, LerpClampsAndMoveTowardsNeverOvershoots) {
    const Vector3 a{0, 0, 0};
    const Vector3 b{10, -20, 30};
    const std::vector<std::tuple<float, Vector3, Vector3>> cases = {
        {-1, a, {-10, 20, -30}}, {0, a, a}, {0.25f, {2.5f, -5, 7.5f}, {2.5f, -5, 7.5f}}, {1, b, b}, {2, b, {20, -40, 60}},
    };
    // Values of t outside 0 … 1 tell the two functions apart: at t = 2 Lerp stays at b, while
    // LerpUnclamped goes on to (20, -40, 60).
    for (const auto& [t, clamped, unclamped] : cases) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(VectorNear(Vector3::Lerp(a, b, t), clamped));
        EXPECT_TRUE(VectorNear(Vector3::LerpUnclamped(a, b, t), unclamped));
    }
    EXPECT_TRUE(VectorNear(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4), {0, 0, 4}));
    EXPECT_TRUE(VectorNear(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 40), {0, 0, 10}));
    // Start and target are equal, so there is no direction to move in; scaling by one over the
    // distance would divide by zero here.
    EXPECT_TRUE(VectorNear(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 1), {1, 1, 1}));
}

TEST(Vector3Geometry, ProjectReflectScaleAndClamp) {
    const Vector3 v{3, 4, 5};
    // The axis need not have unit length: the dot product is 40, the squared length 100, and 40 /
    // 100 · 10 = 4. A zero axis gives the zero vector, not NaN.
    EXPECT_TRUE(VectorNear(Vector3::Project(v, {0, 10, 0}), {0, 4, 0}));
    EXPECT_TRUE(VectorNear(Vector3::Project(v, Vector3::zero()), Vector3::zero()));
    EXPECT_TRUE(VectorNear(Vector3::ProjectOnPlane(v, {0, 10, 0}), {3, 0, 5}));
    EXPECT_TRUE(VectorNear(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
    EXPECT_TRUE(VectorNear(Vector3::Scale(v, {2, -1, 0}), {6, -4, 0}));
    // The length is 50, so a limit of 5 scales by 0.1; the next line's vector is shorter than its
    // limit and must stay as it is.
    EXPECT_TRUE(VectorNear(Vector3::ClampMagnitude({0, 30, 40}, 5), {0, 3, 4}));
    EXPECT_TRUE(VectorNear(Vector3::ClampMagnitude({0, 3, 4}, 50), {0, 3, 4}));
    EXPECT_TRUE(VectorNear(Vector3::Min({1, 5, -2}, {3, 2, -1}), {1, 2, -2}));
    EXPECT_TRUE(VectorNear(Vector3::Max({1, 5, -2}, {3, 2, -1}), {3, 5, -1}));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {-4, 5, 6}), 24.0f);
}

TEST(Vector3Operators, EqualityToleratesFloatNoiseOnly) {
    const Vector3 v{1, 2, 3};
    // A difference of about 1e-6 in one component still counts as equal, one of 1e-4 does not.
    EXPECT_TRUE(v == (Vector3{1, 2, 3.000001f}));
    EXPECT_FALSE(v == (Vector3{1, 2, 3.0001f}));
    EXPECT_TRUE(v != (Vector3{1.0001f, 2, 3}));
    EXPECT_TRUE(VectorNear(v * 2 - v / 2 + -v, {0.5f, 1, 1.5f}));
    EXPECT_TRUE(VectorNear(2 * v, {2, 4, 6}));
    Vector3 w = v;
    w += Vector3::one();
    w *= 3;
    EXPECT_TRUE(VectorNear(w, {6, 9, 12}));
}

TEST(VectorIndexing, ReadsWritesAndRejectsOutOfRange) {
    Vector3 v3{1, 2, 3};
    v3[2] = 9;
    EXPECT_EQ(v3.z, 9);
    EXPECT_EQ(v3[0], 1);
    EXPECT_THROW(v3[3], std::out_of_range);
    EXPECT_THROW(v3[-1], std::out_of_range);
    Vector2 v2{4, 5};
    EXPECT_EQ(v2[1], 5);
    EXPECT_THROW(v2[2], std::out_of_range);
    const Vector4 v4{6, 7, 8, 9};
    EXPECT_EQ(v4[3], 9);
    EXPECT_THROW(v4[4], std::out_of_range);
}

TEST(VectorConversions, DropOrZeroTheMissingComponents) {
    const Vector3 v3{1, 2, 3};
    const Vector2 fromV3 = v3;
    const Vector4 widened = v3;
    const Vector3 fromV2 = Vector2{4, 5};
    // Going from four components to three drops w without dividing by it: (6, 7, 8, 9) becomes (6,
    // 7, 8).
    const Vector3 fromV4 = Vector4{6, 7, 8, 9};
    EXPECT_EQ(fromV3, (Vector2{1, 2}));
    EXPECT_EQ(widened, (Vector4{1, 2, 3, 0}));
    EXPECT_EQ(fromV2, (Vector3{4, 5, 0}));
    EXPECT_EQ(fromV4, (Vector3{6, 7, 8}));
    EXPECT_TRUE(VectorNear(Vector3::FromGlm((Vector3{1, -2, 3}).ToGlm()), {1, -2, 3}));
}

TEST(Vector2And4, ShareTheVectorBasics) {
    EXPECT_FLOAT_EQ((Vector2{3, 4}).magnitude(), 5.0f);
    EXPECT_EQ((Vector2{0, 3}).normalized(), Vector2::up());
    EXPECT_EQ(Vector2{}.normalized(), Vector2::zero());
    EXPECT_FLOAT_EQ(Vector2::Dot({1, 2}, {3, -4}), -5.0f);
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 5), (Vector2{2, 4}));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 0.5f), (Vector2{1, 2}));
    EXPECT_FLOAT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5.0f);
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), {-1, 1}), 135.0f, 1e-4f);

    EXPECT_FLOAT_EQ((Vector4{1, 2, 2, 4}).magnitude(), 5.0f);
    EXPECT_TRUE(VectorNear((Vector4{0, 0, 0, 2}).normalized(), {0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 1, 1, -1}), 2.0f);
    // Lerp clamps below as well, so t = -2 gives the start; without clamping, 1.5 · 4 = 6.
    EXPECT_TRUE(VectorNear(Vector4::Lerp({0, 0, 0, 0}, {4, 4, 4, 4}, -2), Vector4::zero()));
    EXPECT_TRUE(VectorNear(Vector4::LerpUnclamped({0, 0, 0, 0}, {4, 4, 4, 4}, 1.5f), {6, 6, 6, 6}));
}

}  // namespace
