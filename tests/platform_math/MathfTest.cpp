/*
 * Checks Mathf's scalar helpers against small tables and single values: angle differences,
 * wrapping, interpolation, rounding, clamping and approximate equality. Most of the cases sit on a
 * boundary, such as half a turn, a full period, equal bounds or a tie in rounding.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Two arguments and the result. The arguments are from and to for DeltaAngle, value and length for
// Repeat and PingPong.
struct Case {
    float a, b, expected;
};

TEST(MathfAngles, DeltaAngleTakesTheShortWayRound) {
    // An exact half turn comes out as +180, also from 0 to 540. From 0 to −181 the short way is
    // forwards: −181 + 360 = 179.
    const std::vector<Case> cases = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 540, 180}, {-720, 90, 90}, {45, 45, 0}, {0, -181, 179},
    };
    for (const Case& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
    // The result is not wrapped: 350 plus half of the 20 degree difference gives 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // A step larger than the remaining 20 degrees returns the target as it was passed, 10 and not
    // 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f, 1e-4f);
}

TEST(MathfWrapping, RepeatAndPingPong) {
    // The length itself wraps to 0, and negative values count back from the length: −1 with length
    // 3 gives 2.
    const std::vector<Case> repeats = {{7, 3, 1}, {-1, 3, 2}, {3, 3, 0}, {-360, 360, 0}, {0.5f, 1, 0.5f}};
    for (const Case& c : repeats) EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.expected, 1e-5f) << c.a;
    // PingPong runs up and back down over twice the length, so with length 2 the value 3 is on its
    // way back at 1 and 5 is on its way up at 1.
    const std::vector<Case> pingPongs = {{0, 2, 0}, {1.5f, 2, 1.5f}, {3, 2, 1}, {4, 2, 0}, {5, 2, 1}, {-1, 2, 1}};
    for (const Case& c : pingPongs) EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-5f) << c.a;
}

TEST(MathfInterpolation, LerpInverseLerpSmoothStepAndMoveTowards) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3.5f), 0.75f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 10), 1);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
    // Equal bounds leave no range to divide by, and the agreed answer is 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3, 3, 3), 0);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10, 20, 0.5f), 15);
    // At t = 0.25 the curve 3t² − 2t³ gives 0.15625, hence 10 + 10 × 0.15625.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10, 20, 0.25f), 11.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10, 20, 2), 20);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 2, 3), 2);
}

TEST(MathfRounding, HalvesRoundToEvenAndSignOfZeroIsPositive) {
    // Ties go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    const std::vector<std::pair<float, int>> rounds = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.4f, 2}, {-2.6f, -3}};
    for (const auto& [value, expected] : rounds) EXPECT_EQ(Mathf::RoundToInt(value), expected) << value;
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
    EXPECT_EQ(Mathf::Sign(0), 1);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1);
}

TEST(MathfComparison, ApproximatelyIsRelativeAndClampHoldsBounds) {
    // The allowed gap grows with the operands: 0.5 is negligible beside a million, whereas 1e-10
    // is not close to an exact zero.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-10f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, -1.0f, 1.0f), 1);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg * Mathf::PI, 180);
}

}  // namespace
