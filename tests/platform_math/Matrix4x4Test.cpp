/*
 * Checks Matrix4x4 from its storage layout up to the transforms built on it: TRS, point and
 * direction multiplication, inverse, projections and LookAt. Expected values are mostly worked out
 * by hand from simple turns and boxes, so they show the axis and sign conventions as well as the
 * arithmetic. Float results are compared with the tolerant helpers from MathAssertions.h.
 */
#include "platform/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform_math/MathAssertions.h"

namespace {

TEST(Matrix4x4Layout, SingleIndexIsRowPlusFourTimesColumn) {
    Matrix4x4 m;
    // Each cell holds 10 × row + column, so all sixteen differ and swapped indices show up: m[1]
    // must be 10, from row 1, column 0, and not 1.
    for (int row = 0; row < 4; ++row) m.SetRow(row, {row * 10.0f, row * 10.0f + 1, row * 10.0f + 2, row * 10.0f + 3});
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(m(row, column), row * 10.0f + column);
            EXPECT_EQ(m[row + 4 * column], m(row, column));
            EXPECT_EQ(m.elements[row + 4 * column], m(row, column));
            EXPECT_EQ(m.GetColumn(column)[row], m(row, column));
        }
    }
    // Our storage matches glm's column-major layout element for element.
    const Vector4 v{1, -2, 3, 0.5f};
    EXPECT_TRUE(VectorNear(Vector4::FromGlm(m.ToGlm() * v.ToGlm()), m * v));
    // Bad indices throw in all three forms of access, negative ones included.
    EXPECT_THROW(m[16], std::out_of_range);
    EXPECT_THROW(m(0, 4), std::out_of_range);
    EXPECT_THROW(m.GetRow(-1), std::out_of_range);
}

TEST(Matrix4x4Trs, TranslationSitsInTheLastColumn) {
    const Matrix4x4 m = Matrix4x4::TRS({7, -8, 9}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    // Elements 12 to 14 are rows 0 to 2 of column 3. They are compared exactly, since rotation and
    // scale must leave the translation untouched.
    EXPECT_EQ(m[12], 7);
    EXPECT_EQ(m[13], -8);
    EXPECT_EQ(m[14], 9);
    EXPECT_TRUE(VectorNear(m.GetRow(3), {0, 0, 0, 1}));
    EXPECT_TRUE(VectorNear(m.GetPosition(), {7, -8, 9}));
    EXPECT_EQ(Matrix4x4::Translate({1, 2, 3})[13], 2);
}

TEST(Matrix4x4Trs, ScalesThenRotatesThenTranslates) {
    const Vector3 position{1, 2, 3};
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Matrix4x4 m = Matrix4x4::TRS(position, yaw, {2, 1, 1});
    // Right is first scaled to {2, 0, 0}, then yawed to {0, 0, -2}, then moved. Rotating first
    // would turn the vector out of the reach of the x scale and give {0, 0, -1}.
    EXPECT_TRUE(VectorNear(m.MultiplyPoint3x4(Vector3::right()), position + Vector3{0, 0, -2}));
    EXPECT_TRUE(MatrixNear(m, Matrix4x4::Translate(position) * Matrix4x4::Rotate(yaw) * Matrix4x4::Scale({2, 1, 1})));
    EXPECT_TRUE(SameRotation(m.rotation(), yaw));
    EXPECT_TRUE(VectorNear(m.lossyScale(), {2, 1, 1}));
    // A rotation has determinant 1, so what remains is the product of the scales, 2 × 1 × 1.
    EXPECT_NEAR(m.determinant(), 2.0f, 1e-5f);
}

TEST(Matrix4x4Multiply, PointsMoveDirectionsDoNot) {
    const Matrix4x4 m = Matrix4x4::TRS({5, 0, 0}, Quaternion::Euler(0, 0, 90), Vector3::one());
    const Vector3 v = Vector3::right();
    // The roll of 90 turns right into up. Only the two point versions then add the translation of
    // 5 along x.
    EXPECT_TRUE(VectorNear(m.MultiplyVector(v), Vector3::up()));
    EXPECT_TRUE(VectorNear(m.MultiplyPoint3x4(v), {5, 1, 0}));
    EXPECT_TRUE(VectorNear(m.MultiplyPoint(v), {5, 1, 0}));
    // Only MultiplyPoint divides by w.
    Matrix4x4 projective = Matrix4x4::identity();
    // Element 15 is the lower right corner, so each point gets w = 2 and MultiplyPoint halves it.
    // MultiplyPoint3x4 leaves the bottom row out.
    projective[15] = 2;
    EXPECT_TRUE(VectorNear(projective.MultiplyPoint({2, 4, 6}), {1, 2, 3}));
    EXPECT_TRUE(VectorNear(projective.MultiplyPoint3x4({2, 4, 6}), {2, 4, 6}));
}

TEST(Matrix4x4Inverse, UndoesTheMatrixBothWays) {
    const std::vector<Matrix4x4> matrices = {
        Matrix4x4::identity(),
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(30, 60, 90), {1, 1, 1}),
        Matrix4x4::TRS({-4, 0.5f, 10}, Quaternion::Euler(-15, 200, 5), {0.5f, 2, 3}),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Matrix4x4::Ortho(-2, 3, -1, 1, 0.1f, 50),
    };
    for (size_t i = 0; i < matrices.size(); ++i) {
        SCOPED_TRACE(i);
        const Matrix4x4& m = matrices[i];
        // Both orders are checked, with a wider tolerance than the default because rounding errors
        // add up over the inverse and the product.
        EXPECT_TRUE(MatrixNear(m.inverse() * m, Matrix4x4::identity(), 1e-4f));
        EXPECT_TRUE(MatrixNear(m * m.inverse(), Matrix4x4::identity(), 1e-4f));
    }
    // A scale of 0 on one axis cannot be undone. The inverse is then the zero matrix, not an
    // exception or NaN.
    EXPECT_TRUE(MatrixNear(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero()));
}

TEST(Matrix4x4Inverse, TransposeAndDeterminant) {
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    const Matrix4x4 t = m.transpose();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(t(i % 4, i / 4), m(i / 4, i % 4));
    EXPECT_NEAR(m.determinant(), 8.0f, 1e-4f);
    EXPECT_NEAR(Matrix4x4::Scale({-1, 1, 1}).determinant(), -1.0f, 1e-6f);
    // A mirrored axis keeps its sign. Column lengths alone would report 2 instead of −2.
    EXPECT_TRUE(VectorNear(Matrix4x4::Scale({-2, 3, 4}).lossyScale(), {-2, 3, 4}));
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    EXPECT_FALSE(m.isIdentity());
}

TEST(Matrix4x4Projection, PerspectiveMapsNearAndFarToMinusOneAndOne) {
    const float nearPlane = 0.3f, farPlane = 100.0f, aspect = 2.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(90, aspect, nearPlane, farPlane);
    // The projection looks down −z, so points in front of the camera have a negative z.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -nearPlane}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -farPlane}).z, 1.0f, 1e-4f);
    // At 90 degrees the frustum edge at depth d is d away vertically and aspect × d horizontally.
    EXPECT_TRUE(VectorNear(p.MultiplyPoint({aspect * 10, -10, -10}), {1, -1, p.MultiplyPoint({0, 0, -10}).z}));
    // Multiplying by a Vector4 does not divide: w stays at 5, the depth in front of the camera,
    // which MultiplyPoint would divide by.
    EXPECT_TRUE(VectorNear(p * Vector4{0, 0, -5, 1}, {0, 0, p(2, 2) * -5 + p(2, 3), 5}));
    EXPECT_TRUE(MatrixNear(Matrix4x4::FromGlm(p.ToGlm()), p));
}

TEST(Matrix4x4Projection, OrthoMapsTheBoxToTheUnitCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 6, -1, 3, 1, 11);
    // Near and far are distances, so the box spans z from −1 to −11. Its centre {2, 1, -6} has to
    // land on the origin.
    EXPECT_TRUE(VectorNear(o.MultiplyPoint({-2, -1, -1}), {-1, -1, -1}));
    EXPECT_TRUE(VectorNear(o.MultiplyPoint({6, 3, -11}), {1, 1, 1}));
    EXPECT_TRUE(VectorNear(o.MultiplyPoint({2, 1, -6}), {0, 0, 0}));
}

TEST(Matrix4x4LookAt, PlacesAnObjectFacingTheTarget) {
    // This builds an object's transform and not a view matrix. The target lies straight along +z,
    // so no rotation is needed and only the translation remains. Forward is +z here, whereas the
    // projections look down −z.
    const Matrix4x4 m = Matrix4x4::LookAt({1, 1, 1}, {1, 1, 5}, Vector3::up());
    EXPECT_TRUE(MatrixNear(m, Matrix4x4::Translate({1, 1, 1})));
    const Matrix4x4 side = Matrix4x4::LookAt(Vector3::zero(), {-3, 0, 0}, Vector3::up());
    EXPECT_TRUE(VectorNear(side.MultiplyVector(Vector3::forward()), Vector3::left()));
}

}  // namespace
