/*
 * Draws whole frames offscreen in the head-mounted mode and looks at single pixels of the result.
 * A test builds its scene with the helpers of GlPictureFixture, switches the mode on through
 * XRService, and takes a frame with Frame(). Where to look is not written as fixed pixels but
 * taken from StereoEyes, whose lens centres give the point each eye sees straight ahead.
 */
#include <gtest/gtest.h>

#include "GlPictureFixture.h"
#include "platform/core/Transform.h"
#include "platform/input/DeviceAttitude.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/xr/XRService.h"
#include "viewer/StereoEyes.h"

namespace {

const Color kBackground{0.2f, 0.2f, 0.2f, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kRed{1, 0, 0, 1};

/// The head-mounted picture: a wide window split into two eyes.
class StereoPicture : public GlPictureFixture {
protected:
    // 128 × 64 leaves a square of 64 × 64 pixels for each eye.
    StereoPicture() : GlPictureFixture(128, 64) {}

    // The device is requested first and a frame passes before the mode is enabled. The picture
    // changes with the next Frame(), not in here.
    void EnterHeadMounted() {
        XRService& xr = world_->runtime().Service<XRService>();
        xr.RequestDevice("cardboard");
        world_->step();
        xr.SetEnabled(true);
    }

    /// The pixel where an eye's lens centre lies: what that eye sees straight ahead.
    std::pair<int, int> LensCentrePixel(Eye eye) const {
        // It must be built from the same profile and window size as the picture, or the pixel
        // would miss the lens centre.
        const StereoEyes eyes(ViewerProfile::Default(), width(), height());
        const Vector2 centre = eyes.LensCentre(eye);
        // The centre is in the units of the screen's size, so dividing by that size gives a
        // fraction, which is scaled to pixels and cut to a whole number.
        return {static_cast<int>(centre.x / eyes.screenSize().x * width()),
                static_cast<int>(centre.y / eyes.screenSize().y * height())};
    }
};

TEST_F(StereoPicture, TheHeadMountedFrameShowsTheSceneInBothEyeHalvesWithBlackCorners) {
    AddCamera(CameraClearFlags::SolidColor, kBackground);
    AddShape(PrimitiveType::Cube, {0, 0, 3}, MaterialOf("Unlit/Color", kGreen));
    // Kept until the end of the test, where the frame after leaving the mode must equal it pixel
    // for pixel.
    const std::vector<Color32> mono = Frame();
    ASSERT_FALSE(backend_->stereo());
    EXPECT_TRUE(Near(At(mono, width() / 2, height() / 2), kGreen)) << "one picture: the cube in the middle";

    EnterHeadMounted();
    const std::vector<Color32> stereo = Frame();
    ASSERT_TRUE(backend_->stereo());
    EXPECT_NE(mono, stereo);
    for (Eye eye : {Eye::Left, Eye::Right}) {
        auto [x, y] = LensCentrePixel(eye);
        EXPECT_TRUE(Near(At(stereo, x, y), kGreen)) << "each eye sees the cube ahead, eye " << static_cast<int>(eye);
    }
    auto [leftX, leftY] = LensCentrePixel(Eye::Left);
    EXPECT_LT(leftX, width() / 2);
    EXPECT_TRUE(Near(At(stereo, leftX, height() - 2), kBackground)) << "above the cube the eye sees the background";
    for (auto [x, y] : {std::pair{0, 0}, {width() - 1, 0}, {0, height() - 1}, {width() - 1, height() - 1}})
        EXPECT_TRUE(IsBlack(At(stereo, x, y))) << "the lens leaves corner " << x << ", " << y << " black";
    // The column where the two halves meet is far from both lens centres, so neither eye's picture
    // reaches it.
    EXPECT_TRUE(IsBlack(At(stereo, width() / 2, leftY))) << "between the eyes";

    world_->runtime().Service<XRService>().SetEnabled(false);
    EXPECT_EQ(Frame(), mono) << "leaving the head-mounted mode gives the one picture back";
}

TEST_F(StereoPicture, ACameraTargetingOneEyeDrawsOnlyThatHalf) {
    Camera& camera = AddCamera(CameraClearFlags::SolidColor, kBlue);
    camera.stereoTargetEye = StereoTargetEyeMask::Right;
    EnterHeadMounted();
    const std::vector<Color32> picture = Frame();
    auto [leftX, leftY] = LensCentrePixel(Eye::Left);
    auto [rightX, rightY] = LensCentrePixel(Eye::Right);
    // The camera clears to blue, so black here shows that even its clearing leaves the other eye's
    // half alone.
    EXPECT_TRUE(IsBlack(At(picture, leftX, leftY)));
    EXPECT_TRUE(Near(At(picture, rightX, rightY), kBlue));
}

TEST_F(StereoPicture, TheHeadPoseTurnsTheCameraAndTheMarkerOnItStaysInTheMiddleOfEachEye) {
    Camera& camera = AddCamera(CameraClearFlags::SolidColor, kBackground);
    AddShape(PrimitiveType::Cube, {0, 0, 3}, MaterialOf("Unlit/Color", kGreen));
    // This cube lies to the right at first and comes straight ahead once the head has turned by 90
    // degrees.
    AddShape(PrimitiveType::Cube, {3, 0, 0}, MaterialOf("Unlit/Color", kBlue));
    // The gaze marker: a small red sprite on the camera, in front of it.
    Texture2D& red = AssetStore::Global().Create<Texture2D>(4, 4);
    red.Fill(kRed);
    red.Apply();
    SceneObject& marker = world_->create("Marker");
    marker.transform().SetParent(&camera.transform(), false);
    marker.transform().SetLocalPosition({0, 0, 1.5f});
    // The sprite is 4 pixels at 100 pixels a unit, 0.04 units, and the scale of 5 makes that 0.2.
    marker.transform().SetLocalScale({5, 5, 5});  // 0.2 units across
    marker.AddComponent<SpriteRenderer>().sprite = Ref<Sprite>(Sprite::Create(red, {0, 0, 4, 4}, {0.5f, 0.5f}, 100));

    EnterHeadMounted();
    // Casting to a reference throws if the world's input source is of another type, so the test
    // can't go on without a scripted head.
    auto& input = dynamic_cast<ScriptedInput&>(world_->runtime().Service<InputService>().source());
    const Quaternion lookRight = Quaternion::Euler(0, 90, 0);
    // The device reports an attitude, not a view rotation, so the wanted view is converted back to
    // what the sensor would say.
    input.SetAttitude(DeviceAttitude::FromViewRotation(lookRight));
    const std::vector<Color32> picture = Frame();

    EXPECT_LT(Quaternion::Angle(camera.transform().localRotation(), lookRight), 0.5f);
    for (Eye eye : {Eye::Left, Eye::Right}) {
        auto [x, y] = LensCentrePixel(eye);
        EXPECT_TRUE(Near(At(picture, x, y), kRed)) << "the marker ahead of eye " << static_cast<int>(eye);
        // Six pixels away from the nose. The marker reaches 0.1 / 1.5 ≈ 0.07 to the side as a
        // tangent, the cube's near face 0.5 / 2.5 = 0.2, and the sample must fall between them.
        const int aside = eye == Eye::Left ? x - 6 : x + 6;
        EXPECT_TRUE(Near(At(picture, aside, y), kBlue))
            << "beside the marker the cube to the right, eye " << static_cast<int>(eye);
    }
}

}  // namespace
