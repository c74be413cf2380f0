#include <gtest/gtest.h>

#include "GlPictureFixture.h"
#include "effects/MirrorReflection.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

namespace {

const Color kGrey{0.25f, 0.25f, 0.25f, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

using RenderTexturePicture = GlPictureFixture;

TEST_F(RenderTexturePicture, AMirrorShowsTheCubeBehindTheCameraAndNothingBehindItsOwnPlane) {
    AddCamera(CameraClearFlags::SolidColor, kGrey);
    // A mirror 2 × 2 units, 5 ahead, facing the camera (its up axis towards −z).
    auto& glass = AssetStore::Global().Create<Material>(Shader::Find("FX/Mirror Reflection"));
    MeshRenderer& mirror = AddShape(PrimitiveType::Plane, {0, 0, 5}, glass);
    mirror.transform().SetRotation(Quaternion::Euler(-90, 0, 0));
    mirror.transform().SetLocalScale({0.2f, 1, 0.2f});
    mirror.sceneObject().AddComponent<MirrorReflection>();
    // Behind the camera: seen only in the mirror.
    AddShape(PrimitiveType::Cube, {0, 0, -2}, MaterialOf("Unlit/Color", kRed)).transform().SetLocalScale({3, 3, 1});
    // Behind the mirror: hidden by it, and cut from the reflection by its plane (its mirror
    // image would stand in front of the red cube's).
    AddShape(PrimitiveType::Cube, {0, 0, 8}, MaterialOf("Unlit/Color", kBlue));

    const std::vector<Color32> picture = Frame();
    EXPECT_TRUE(Near(At(picture, width() / 2, height() / 2), kRed, 4));
    EXPECT_TRUE(Near(At(picture, width() / 2, height() / 2 + 10), kGrey, 4)) << "the mirrored background above it";
    EXPECT_TRUE(Near(At(picture, 2, 2), kGrey)) << "beside the mirror";
    EXPECT_EQ(glass.GetTexture("_ReflectionTex")->width(), 256);
}

TEST_F(RenderTexturePicture, ACameraDrawsIntoItsTextureWhosePixelsCanBeReadAndWhichOtherMaterialsShow) {
    Camera& main = AddCamera(CameraClearFlags::SolidColor, kGrey);
    main.depth = 1;
    RenderTexture& target = AssetStore::Global().Create<RenderTexture>(32, 32, 24);
    Camera& capture = AddCamera(CameraClearFlags::SolidColor, kGreen);
    capture.targetTexture = Ref<RenderTexture>(target);
    capture.transform().SetPosition({0, 0, -10});
    capture.cullingMask = 1 << 3;
    MeshRenderer& subject = AddShape(PrimitiveType::Cube, {0, 0, -7}, MaterialOf("Unlit/Color", kRed));
    subject.sceneObject().layer = 3;  // seen by the capturing camera only
    // The main camera sees a quad showing the texture.
    auto& screen = AssetStore::Global().Create<Material>(Shader::Find("Unlit/Texture"));
    screen.SetMainTexture(&target);
    AddShape(PrimitiveType::Quad, {0, 0, 1}, screen);

    const std::vector<Color32> picture = Frame();
    EXPECT_TRUE(Near(At(picture, width() / 2, height() / 2), kRed)) << "the texture's middle on the quad";
    EXPECT_TRUE(Near(At(picture, width() / 2 - 15, height() / 2 + 15), kGreen)) << "its background";
    EXPECT_EQ(target.renderCount(), 1u);

    // A screenshot: the texture's pixels read through the active render texture.
    Texture2D& shot = AssetStore::Global().Create<Texture2D>(32, 32);
    RenderTexture::SetActive(&target);
    shot.ReadPixels({0, 0, 32, 32}, 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_TRUE(Near(Color32::FromColor(shot.GetPixel(16, 16)), kRed));
    EXPECT_TRUE(Near(Color32::FromColor(shot.GetPixel(1, 30)), kGreen));
}

TEST_F(RenderTexturePicture, ATextureWrittenInMemoryShowsEachNewPictureOnceItsRenderIsCounted) {
    AddCamera(CameraClearFlags::SolidColor);
    RenderTexture& video = AssetStore::Global().Create<RenderTexture>(8, 8, 0);
    auto& panel = AssetStore::Global().Create<Material>(Shader::Find("Unlit/Texture"));
    panel.SetMainTexture(&video);
    AddShape(PrimitiveType::Quad, {0, 0, 1}, panel);
    EXPECT_TRUE(IsBlack(At(Frame(), width() / 2, height() / 2))) << "no picture yet";
    for (const Color& frame : {kBlue, kGreen}) {
        video.Fill(frame);
        video.CountRender();
        EXPECT_TRUE(Near(At(Frame(), width() / 2, height() / 2), frame));
    }
}

}  // namespace
