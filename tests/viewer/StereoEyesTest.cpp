/*
 * Checks the geometry of StereoEyes without drawing: where the two eyes sit, how wide a cone each
 * one sees, and which part of an eye's picture a point of the screen shows. The fixture supplies a
 * posed camera and the default viewer profile; expected values are worked out from those two, so
 * most of the tests follow the profile if it changes. The distortion test is the exception and has
 * its coefficients written out.
 */
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "support/TestWorld.h"
#include "viewer/StereoEyes.h"

namespace {

class StereoEyesTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera_ = &world_.create("Camera").AddComponent<Camera>();
        camera_->transform().SetPosition({1, 2, 3});
        // With this turn the camera's right is −z, so eyes set apart along the world's x instead
        // of the camera's right would fail the tests.
        camera_->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // looking along +x
    }

    TestWorld world_;
    Camera* camera_ = nullptr;
    const ViewerProfile& profile_ = ViewerProfile::Default();
};

TEST_F(StereoEyesTest, TheEyesSitHalfTheLensDistanceEitherSideAlongTheCamerasRight) {
    const StereoEyes eyes(profile_, 1280, 720);
    const Vector3 right = camera_->transform().right();
    const Vector3 left = eyes.EyePosition(*camera_, Eye::Left), rightEye = eyes.EyePosition(*camera_, Eye::Right);
    EXPECT_NEAR(Vector3::Distance(left, rightEye), profile_.interLensDistance, 1e-5f);
    // The distance above is the same if the eyes are swapped; the sign of this product is what
    // tells right from left.
    EXPECT_GT(Vector3::Dot(rightEye - left, right), 0.0f);
    // Each eye's view matrix puts its own position at the view's origin.
    for (Eye eye : {Eye::Left, Eye::Right}) {
        const Vector3 origin = eyes.WorldToEye(*camera_, eye).MultiplyPoint3x4(eyes.EyePosition(*camera_, eye));
        EXPECT_NEAR(origin.magnitude(), 0.0f, 1e-4f) << static_cast<int>(eye);
    }
    // The eyes share the screen's width, 1280 / 2 = 640, and both have its full height.
    EXPECT_EQ(eyes.eyeWidth(), 640);
    EXPECT_EQ(eyes.eyeHeight(), 720);
}

TEST_F(StereoEyesTest, TheEyesConeStaysInsideTheLensesAndTheCamerasOwn) {
    const StereoEyes eyes(profile_, 1280, 720);
    struct Case {
        float fieldOfView, aspect;
    };
    const float lensLimit = std::tan(profile_.fieldOfViewLimit * Mathf::Deg2Rad);
    // The limit applies to each axis by itself. At 60 degrees and 16:9 the camera's own tangents
    // are tan 30° ≈ 0.577 upwards and 0.577 × 16 / 9 ≈ 1.026 sideways, so one axis can be cut by
    // the lens while the other is not.
    for (const Case& c : {Case{60, 16.0f / 9}, Case{100, 2}, Case{20, 1}}) {
        camera_->fieldOfView = c.fieldOfView;
        camera_->SetAspect(c.aspect);
        const Vector2 extent = eyes.TangentExtent(*camera_);
        const float up = std::tan(c.fieldOfView * 0.5f * Mathf::Deg2Rad);
        EXPECT_FLOAT_EQ(extent.y, std::min(lensLimit, up)) << c.fieldOfView;
        EXPECT_FLOAT_EQ(extent.x, std::min(lensLimit, up * c.aspect)) << c.fieldOfView;
        // The projection maps the cone's edges to the picture's edges.
        const Vector3 corner = eyes.Projection(*camera_).MultiplyPoint({extent.x, extent.y, -1});
        // The corner was taken at z = −1, one unit ahead in view space, where a tangent equals a
        // coordinate; the cone's edge must therefore land on 1.
        EXPECT_NEAR(corner.x, 1.0f, 1e-4f);
        EXPECT_NEAR(corner.y, 1.0f, 1e-4f);
    }
}

TEST_F(StereoEyesTest, TheLensCentreShowsThePicturesMiddleAndFarOutPointsShowNothing) {
    const StereoEyes eyes(profile_, 1280, 720);
    for (Eye eye : {Eye::Left, Eye::Right}) {
        const Vector2 middle = eyes.PictureCoordinate(*camera_, eye, eyes.LensCentre(eye));
        EXPECT_NEAR(middle.x, 0.5f, 1e-5f);
        EXPECT_NEAR(middle.y, 0.5f, 1e-5f);
    }
    const Vector2 screen = eyes.screenSize();
    // Picture coordinates run from 0 to 1, so a value beyond that on either axis falls off the
    // eye's picture.
    auto outside = [](const Vector2& uv) { return uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1; };
    // These are the outer corners of each eye's half, the points far out from its lens centre.
    EXPECT_TRUE(outside(eyes.PictureCoordinate(*camera_, Eye::Left, {0, 0})));
    EXPECT_TRUE(outside(eyes.PictureCoordinate(*camera_, Eye::Left, {0, screen.y})));
    EXPECT_TRUE(outside(eyes.PictureCoordinate(*camera_, Eye::Right, {screen.x, screen.y})));
    EXPECT_TRUE(outside(eyes.PictureCoordinate(*camera_, Eye::Right, {screen.x, 0})));
}

TEST(ViewerProfile, BarrelDistortionGrowsWithTheDistanceFromTheAxis) {
    const ViewerProfile& profile = ViewerProfile::Default();
    struct Case {
        Vector2 in;
        float factor;
    };
    // The factor is 1 + 0.34 r² + 0.55 r⁴. Both (0.5, 0) and (0.3, −0.4) have r² = 0.25 and so
    // share 1 + 0.085 + 0.034375 = 1.119375, which shows that direction plays no part; (0, 1)
    // gives 1.89.
    for (const Case& c : {Case{{0, 0}, 1.0f}, Case{{0.5f, 0}, 1 + 0.34f * 0.25f + 0.55f * 0.0625f},
                          Case{{0.3f, -0.4f}, 1 + 0.34f * 0.25f + 0.55f * 0.0625f}, Case{{0, 1}, 1 + 0.34f + 0.55f}}) {
        const Vector2 out = profile.Distort(c.in);
        EXPECT_NEAR(out.x, c.in.x * c.factor, 1e-5f);
        EXPECT_NEAR(out.y, c.in.y * c.factor, 1e-5f);
    }
}

TEST(StereoEyesMask, EachTargetEyeSettingDrawsItsEyes) {
    EXPECT_TRUE(StereoEyes::Draws(StereoTargetEyeMask::Both, Eye::Left));
    EXPECT_TRUE(StereoEyes::Draws(StereoTargetEyeMask::Both, Eye::Right));
    EXPECT_TRUE(StereoEyes::Draws(StereoTargetEyeMask::Left, Eye::Left));
    EXPECT_FALSE(StereoEyes::Draws(StereoTargetEyeMask::Left, Eye::Right));
    EXPECT_FALSE(StereoEyes::Draws(StereoTargetEyeMask::Right, Eye::Left));
    EXPECT_FALSE(StereoEyes::Draws(StereoTargetEyeMask::None, Eye::Right));
}

}  // namespace
