/*
 * Shared helpers for the math tests: printers that let GoogleTest show the math types as numbers,
 * and tolerant comparisons for float results. The comparisons return an AssertionResult, so a test
 * wraps them in EXPECT_TRUE and a failure prints both values through the printers.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

// Readable failure output for the math types.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
// GoogleTest finds these overloads through argument-dependent lookup, so they have to live in the
// same namespace as the types they print.
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "quat(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
// Prints row by row, although a single index runs down the columns. It calls the Vector4 overload,
// which must stay declared above it.
inline void PrintTo(const Matrix4x4& m, std::ostream* os) {
    for (int row = 0; row < 4; ++row) PrintTo(m.GetRow(row), os);
}

// Measures the distance between the two points, not each component separately. A distance equal to
// the tolerance passes, and a NaN in either vector fails because the comparison is then false.
inline ::testing::AssertionResult VectorNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                         << " of " << ::testing::PrintToString(expected);
}

// As for Vector3, with w counting as a fourth component of the distance.
inline ::testing::AssertionResult VectorNear(const Vector4& actual, const Vector4& expected, float tolerance = 1e-5f) {
    if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                         << " of " << ::testing::PrintToString(expected);
}

/// Same rotation (q and −q alike), within `degrees`.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float degrees = 1e-3f) {
    if (Quaternion::Angle(actual, expected) <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " differs from "
                                         << ::testing::PrintToString(expected) << " by "
                                         << Quaternion::Angle(actual, expected) << " degrees";
}

// Compares element by element, unlike VectorNear, and stops at the first one that is too far off.
// The reported index is column-major: element 12 is row 0, column 3.
inline ::testing::AssertionResult MatrixNear(const Matrix4x4& actual, const Matrix4x4& expected,
                                             float tolerance = 1e-5f) {
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(actual[i] - expected[i]) > tolerance) {
            return ::testing::AssertionFailure() << "element " << i << ": " << actual[i] << " vs " << expected[i]
                                                 << "\n  actual   " << ::testing::PrintToString(actual)
                                                 << "\n  expected " << ::testing::PrintToString(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

/// Angles equal modulo 360, within `tolerance` degrees.
inline ::testing::AssertionResult AnglesNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    for (int axis = 0; axis < 3; ++axis) {
        // std::remainder brings the difference into −180 to 180, so 359.9995 against 0 counts as
        // −0.0005. A plain subtraction would call them almost a full turn apart.
        const float difference = std::remainder(actual[axis] - expected[axis], 360.0f);
        if (std::fabs(difference) > tolerance) {
            return ::testing::AssertionFailure() << "angles " << ::testing::PrintToString(actual) << " vs "
                                                 << ::testing::PrintToString(expected);
        }
    }
    return ::testing::AssertionSuccess();
}
