/*
 * Checks Quaternion's conventions and its numerical edge cases. The Euler tests fix the axis
 * senses and the order of composition, and the later tests use Euler angles as readable expected
 * values, so a failure there can make others fail too. Rotations are mostly compared by the angle
 * between them, because q and −q, or different Euler triples, can stand for the same turn. The
 * rest covers look and from-to rotations, interpolation, stepping, inversion and degenerate input
 * such as zero or parallel vectors.
 */
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform_math/MathAssertions.h"

namespace {

// A rotation in degrees, a vector to turn and where it must end up.
struct EulerCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// Single-axis rows pin the sense of each axis; the mixed rows pin the order z, then x, then y.
TEST(QuaternionEuler, RotatesTheEngineAxesAsTheConventionSays) {
    // In the row {90, 90, 0} the pitch leaves right alone and the yaw then turns it to back. With
    // the yaw first, right would become back and the pitch would lift it to up, so the wrong order
    // cannot pass.
    const std::vector<EulerCase> cases = {
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {{90, 0, 0}, Vector3::up(), Vector3::forward()},
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{0, 90, 0}, Vector3::right(), Vector3::back()},
        {{0, 180, 0}, Vector3::forward(), Vector3::back()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, 0, 90}, Vector3::up(), Vector3::left()},
        {{90, 90, 0}, Vector3::right(), Vector3::back()},    // x before y
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},    // z before y
        {{90, 0, 90}, Vector3::right(), Vector3::forward()}, // z before x
    };
    for (const EulerCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.euler));
        EXPECT_TRUE(VectorNear(Quaternion::Euler(c.euler) * c.input, c.expected));
    }
}

TEST(QuaternionEuler, EqualsYawTimesPitchTimesRollFromAngleAxis) {
    // Some angles lie beyond a half turn or a full one, so wrapping is covered as well.
    const std::vector<Vector3> angles = {{30, -50, 70}, {-120, 10, 200}, {45, 45, 45}, {0, 720, -15}};
    for (const Vector3& e : angles) {
        SCOPED_TRACE(::testing::PrintToString(e));
        // The rightmost factor acts first, so this product rolls about z, then pitches about x,
        // then yaws about y.
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                    Quaternion::AngleAxis(e.x, Vector3::right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed));
    }
}

TEST(QuaternionEulerAngles, ReadsBackInZeroTo360) {
    // Each row pairs the angles put in with those read back: −30 returns as 330 and 400 as 40. The
    // −0.001 row sits just below the seam, where the answer has to be 359.999.
    const std::vector<std::pair<Vector3, Vector3>> cases = {
        {{-30, 400, 10}, {330, 40, 10}}, {{0, 0, 0}, {0, 0, 0}},        {{10, -20, -30}, {10, 340, 330}},
        {{45, 90, 180}, {45, 90, 180}},  {{89, 179, 359}, {89, 179, 359}}, {{-89.5f, 270, 1}, {270.5f, 270, 1}},
        {{0, -0.001f, 0}, {0, 359.999f, 0}},
    };
    for (const auto& [euler, expected] : cases) {
        SCOPED_TRACE(::testing::PrintToString(euler));
        const Vector3 read = Quaternion::Euler(euler).eulerAngles();
        EXPECT_TRUE(AnglesNear(read, expected));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(read[axis], 0.0f);
            // The range excludes 360, since a full turn has to read as 0. AnglesNear cannot see
            // that difference because it ignores whole turns.
            EXPECT_LT(read[axis], 360.0f);
            // Negative zero passes the >= 0 check above, so its sign bit is tested separately.
            EXPECT_FALSE(std::signbit(read[axis]));
        }
    }
}

// A grid over all three axes, including pitch beyond ±90 (read back as the equivalent
// rotation) and the gimbal-locked pitches themselves.
TEST(QuaternionEulerAngles, AlwaysRebuildTheSameRotation) {
    // A pitch past ±90 comes back as another triple for the same turn: 135 reads as 45 with yaw
    // and roll each shifted by 180. That is why the angles themselves are not compared below.
    const float pitches[] = {-170, -90, -60, -1, 0, 30, 89.9f, 90, 135};
    const float others[] = {-200, -45, 0, 10, 90, 179, 300};
    for (float x : pitches) {
        for (float y : others) {
            for (float z : others) {
                SCOPED_TRACE(::testing::PrintToString(Vector3{x, y, z}));
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 read = q.eulerAngles();
                // Twice the default tolerance, as the error of the round trip through angles adds
                // to that of the comparison.
                EXPECT_TRUE(SameRotation(Quaternion::Euler(read), q, 2e-3f));
                for (int axis = 0; axis < 3; ++axis) {
                    EXPECT_GE(read[axis], 0.0f);
                    EXPECT_LT(read[axis], 360.0f);
                }
            }
        }
    }
}

TEST(QuaternionEulerAngles, GimbalLockReportsTheWholeTurnAsYaw) {
    // At pitch +90 yaw and roll both turn about the view axis in opposite senses, at −90 in the same.
    const std::vector<std::pair<Vector3, Vector3>> cases = {
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
        {{90, 0, 0}, {90, 0, 0}},
        {{89.9999f, 30, 20}, {89.9999f, 10, 0}},  // float noise must not pick a roll this close to the lock
    };
    for (const auto& [euler, expected] : cases) {
        SCOPED_TRACE(::testing::PrintToString(euler));
        EXPECT_TRUE(AnglesNear(Quaternion::Euler(euler).eulerAngles(), expected, 0.01f));
    }
}

TEST(QuaternionLookRotation, PointsForwardAndKeepsUpAsCloseAsPossible) {
    // Forward need not have unit length, and up need not be perpendicular to it.
    const std::vector<std::pair<Vector3, Vector3>> cases = {
        {{0, 0, 1}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}}, {{0, 0, -5}, {0, 1, 0}}, {{1, 1, 1}, {0, 1, 0}},
        {{0, 0, 1}, {1, 0, 0}},  {{3, 0, 4}, {0, 2, 2}}, {{0, -1, 0.2f}, {0, 1, 0}}, {{-2, 0.5f, -1}, {0.3f, -1, 0}},
    };
    for (const auto& [forward, up] : cases) {
        SCOPED_TRACE(::testing::PrintToString(forward) + " up " + ::testing::PrintToString(up));
        const Quaternion q = Quaternion::LookRotation(forward, up);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(VectorNear(q * Vector3::forward(), forward.normalized()));
        // Up can only be kept as far as forward allows, so the expected direction is up with its
        // part along forward removed.
        EXPECT_TRUE(VectorNear(q * Vector3::up(), Vector3::ProjectOnPlane(up, forward).normalized()));
        // Right must equal up × forward. This ties the three axes to one handedness, so a mirrored
        // basis would fail.
        EXPECT_TRUE(VectorNear(q * Vector3::right(), Vector3::Cross(q * Vector3::up(), q * Vector3::forward())));
    }
    // Without a second argument, up defaults to the world's up axis.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
}

TEST(QuaternionLookRotation, UpParallelToForwardStillLooksForward) {
    // An up along forward says nothing about roll, so only unit length and the forward direction
    // are required here.
    for (const Vector3& forward : {Vector3{0, 1, 0}, Vector3{0, -3, 0}, Vector3{2, 0, 0}}) {
        SCOPED_TRACE(::testing::PrintToString(forward));
        const Quaternion q = Quaternion::LookRotation(forward, forward);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(VectorNear(q * Vector3::forward(), forward.normalized()));
    }
    // Looking straight up is parallel to the default up, and here the chosen roll is fixed too: a
    // plain pitch of −90 without yaw.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::up()), Quaternion::Euler(-90, 0, 0));
}

TEST(QuaternionLookRotation, ZeroForwardGivesIdentity) {
    const Quaternion q = Quaternion::LookRotation(Vector3::zero());
    // Checked component by component because == also accepts −q, which would let w = −1 through.
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
}

TEST(QuaternionFromToRotation, TurnsFromOntoToByTheSmallestAngle) {
    // The table includes exactly opposite vectors, whose cross product is zero and gives no axis,
    // a pair that is only nearly opposite, and parallel vectors of different length that need no
    // turn.
    const std::vector<std::pair<Vector3, Vector3>> cases = {
        {{0, 0, 1}, {1, 0, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{0, 2, 0}, {0, -1, 0}},
        {{1, 0, 0}, {5, 0, 0}}, {{1, 2, 3}, {-2, 0.5f, 1}}, {{1, 1, 0}, {-1, -1.0001f, 0}},
    };
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(::testing::PrintToString(from) + " -> " + ::testing::PrintToString(to));
        const Quaternion q = Quaternion::FromToRotation(from, to);
        EXPECT_TRUE(VectorNear(q * from.normalized(), to.normalized(), 1e-4f));
        // Many rotations take from onto to. Only the smallest has the same angle as the one
        // between the two vectors, so this check rules out any extra twist.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(from, to), 1e-2f);
    }
    // Opposite horizontal directions turn about up, leaving up in place.
    EXPECT_TRUE(VectorNear(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()) * Vector3::up(),
                           Vector3::up()));
}

TEST(QuaternionSlerp, HitsEndpointsClampsAndMovesAtConstantAngularSpeed) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 170, 5);
    const float total = Quaternion::Angle(a, b);
    ASSERT_GT(total, 120.0f);  // wide enough that normalised lerp would visibly differ

    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1), b));
    // Values of t outside 0 to 1 stop at the nearer endpoint.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2), b));
    for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
        SCOPED_TRACE(t);
        const Quaternion q = Quaternion::Slerp(a, b, t);
        // Constant speed means the angle covered is proportional to t: at 0.25 a quarter of the
        // total lies behind and three quarters ahead. Checking both sides also keeps the result on
        // the direct arc between a and b.
        EXPECT_NEAR(Quaternion::Angle(a, q), t * total, 1e-2f);
        EXPECT_NEAR(Quaternion::Angle(q, b), (1 - t) * total, 1e-2f);
    }
}

TEST(QuaternionSlerp, MidpointAndShorterArc) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    // The same rotation with all signs flipped. Interpolating towards it without flipping it back
    // would go the long way round and put the midpoint at yaw −135 instead of 45.
    const Quaternion negatedTo{-to.x, -to.y, -to.z, -to.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, negatedTo, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, negatedTo, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Unclamped, t = 2 continues past the target by the same amount again, from 90 to 180.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(from, to, 2), Quaternion::Euler(0, 180, 0)));
    // Yaw 350 is 20 degrees from yaw 10 the short way round.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f),
                             Quaternion::identity()));
}

TEST(QuaternionAngle, MeasuresTheRelativeRotation) {
    const Quaternion q = Quaternion::Euler(20, 30, 40);
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    // For the 0.01 degree row the cosine of the half angle rounds to 1 in float, so an angle taken
    // from the arc cosine of the dot product would come out as 0. The negated row must measure 0,
    // not a full turn.
    const std::vector<std::tuple<Quaternion, Quaternion, float>> cases = {
        {Quaternion::identity(), Quaternion::Euler(0, 90, 0), 90},
        {Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 20},
        {Quaternion::identity(), Quaternion::Euler(0, 0, 180), 180},
        {q, q * Quaternion::AngleAxis(0.01f, Vector3::up()), 0.01f},
        {q, negated, 0},
        {q, q, 0},
    };
    for (const auto& [a, b, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_NEAR(Quaternion::Angle(a, b), expected, 1e-3f);
    }
    // Equality follows the rotation and not the components, so q equals −q. One degree of roll is
    // enough to make two rotations differ.
    EXPECT_EQ(q, negated);
    EXPECT_NE(q, Quaternion::Euler(20, 30, 41));
}

TEST(QuaternionRotateTowards, StepsByAtMostTheGivenAngle) {
    const Quaternion from = Quaternion::Euler(0, 10, 0);
    const Quaternion to = Quaternion::Euler(0, 100, 0);
    // The target is 90 degrees away, so a step of 30 ends at yaw 40, while a step of 200 stops on
    // the target and does not overshoot.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30), Quaternion::Euler(0, 40, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 200), to));
    // Equal inputs leave no angle to divide the step by, and the result must still be the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(to, to, 5), to));
}

TEST(QuaternionInverse, UndoesTheRotationAndCompositionAppliesRightFirst) {
    const Quaternion q = Quaternion::Euler(33, -71, 122);
    const Vector3 v{1, -2, 3};
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
    EXPECT_TRUE(VectorNear(Quaternion::Inverse(q) * (q * v), v));
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    EXPECT_TRUE(VectorNear((yaw * pitch) * Vector3::up(), yaw * (pitch * Vector3::up())));
    // Pitch turns up to forward and yaw then turns forward to right. In the other order yaw would
    // leave up alone and the result would be forward.
    EXPECT_TRUE(VectorNear((yaw * pitch) * Vector3::up(), Vector3::right()));
}

TEST(QuaternionAngleAxis, MatchesEulerAndIgnoresAxisLength) {
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, {0, 5, 0}), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(-30, Vector3::right()), Quaternion::Euler(-30, 0, 0)));
    // A zero axis names no direction and a zero quaternion has no length to divide by. Both fall
    // back to identity.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity()));
}

}  // namespace
