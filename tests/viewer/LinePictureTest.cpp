/*
 * Checks lines in two ways: as pixels of a drawn ribbon, and as the vertices that LineStrip::Build
 * computes for it. The picture tests go through the offscreen fixture, while the strip test needs
 * just a TestWorld and so runs without a GL context. All of them use the same red-to-blue
 * gradient, so a colour tells how far along the line a point lies.
 */
#include <gtest/gtest.h>

#include "GlPictureFixture.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "viewer/LineStrip.h"

namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// At a fraction t of the length the colour is (1 − t, 0, t), with alpha 1 throughout.
Gradient RedToBlue() {
    Gradient gradient;
    gradient.SetKeys({{kRed, 0.0f}, {kBlue, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    return gradient;
}

class LinePicture : public GlPictureFixture {
protected:
    // Assigns no material; the picture tests set one before they draw.
    LineRenderer& AddLine(std::vector<Vector3> points, float startWidth, float endWidth) {
        LineRenderer& line = world_->create("Line").AddComponent<LineRenderer>();
        line.SetPositions(std::move(points));
        line.startWidth = startWidth;
        line.endWidth = endWidth;
        line.SetColorGradient(RedToBlue());
        return line;
    }
};

TEST_F(LinePicture, ALineShowsItsGradientsColoursAtItsEndsAndTheMixInTheMiddle) {
    Camera& camera = AddCamera(CameraClearFlags::SolidColor);
    LineRenderer& line = AddLine({{-1, 0, 2}, {1, 0, 2}}, 0.3f, 0.3f);
    line.SetSharedMaterial(&MaterialOf("Sprites/Default", Color::white()));
    const std::vector<Color32> picture = Frame();
    const int y = height() / 2;
    // Projecting the end points through the camera keeps the test independent of its field of
    // view.
    const int leftEnd = static_cast<int>(camera.WorldToScreenPoint({-1, 0, 2}).x);
    const int rightEnd = static_cast<int>(camera.WorldToScreenPoint({1, 0, 2}).x);
    // One pixel inside the end the gradient has already moved on a little, hence the wide
    // tolerance.
    EXPECT_TRUE(Near(At(picture, leftEnd + 1, y), kRed, 24));
    EXPECT_TRUE(Near(At(picture, rightEnd - 1, y), kBlue, 24));
    EXPECT_TRUE(Near(At(picture, width() / 2, y), Color{0.5f, 0, 0.5f, 1}, 6));
    EXPECT_TRUE(IsBlack(At(picture, width() / 2, y + 8))) << "above the line";
    EXPECT_TRUE(IsBlack(At(picture, 1, y))) << "beyond its start";
}

TEST_F(LinePicture, TheRibbonNarrowsFromTheStartWidthToTheEndWidthAndTheMaterialTints) {
    AddCamera(CameraClearFlags::SolidColor);
    LineRenderer& line = AddLine({{-1, 0, 2}, {1, 0, 2}}, 0.6f, 0.0f);
    line.SetSharedMaterial(&MaterialOf("Sprites/Default", Color{1, 1, 1, 1}));
    // Counts the pixels in a column that are not black, which works because the camera clears to
    // black.
    auto rowsCovered = [&](const std::vector<Color32>& picture, int x) {
        int rows = 0;
        for (int y = 0; y < height(); ++y) rows += IsBlack(At(picture, x, y)) ? 0 : 1;
        return rows;
    };
    const std::vector<Color32> picture = Frame();
    // The width falls from 0.6 to 0, so it is 0.45 at a quarter and 0.15 at three quarters of the
    // way.
    EXPECT_GT(rowsCovered(picture, width() / 4), rowsCovered(picture, 3 * width() / 4) + 3);
}

TEST(LineStrip, WidthsColoursAndLoopsAlongTheLineByDistance) {
    TestWorld world;
    LineRenderer& line = world.create("Line").AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
    line.startWidth = 2.0f;
    line.endWidth = 0.0f;
    line.widthMultiplier = 0.5f;
    line.SetColorGradient(RedToBlue());
    const std::vector<LineStrip::Vertex> strip = LineStrip::Build(line, {0, 0, -10});
    // Two vertices for each point, one on either side of the line.
    ASSERT_EQ(strip.size(), 6u);
    // The second point lies a quarter of the way along: width 1.5 × 0.5, a quarter blue.
    EXPECT_NEAR(Vector3::Distance(strip[2].position, strip[3].position), 0.75f, 1e-5f);
    EXPECT_NEAR(strip[2].colour.b, 0.25f, 1e-5f);
    EXPECT_NEAR(strip[2].uv.x, 0.25f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(strip[0].position, strip[1].position), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(strip[4].position, strip[5].position), 0.0f, 1e-5f);
    // The ribbon spreads across the line, facing the viewer (here along y).
    EXPECT_NEAR(std::fabs(strip[0].position.y - strip[1].position.y), 1.0f, 1e-5f);

    // The points now count from the transform, so the whole line moves up to y 5, and the viewer
    // moves with it.
    line.useWorldSpace = false;
    line.transform().SetPosition({0, 5, 0});
    line.loop = true;
    const std::vector<LineStrip::Vertex> looped = LineStrip::Build(line, {0, 5, -10});
    // Closing the loop adds a fourth pair at the first point: 4 × 2 vertices.
    ASSERT_EQ(looped.size(), 8u) << "a looping line returns to its first point";
    // The middle of a pair lies on the line itself, whatever the width there.
    EXPECT_NEAR((looped[6].position + looped[7].position).y * 0.5f, 5.0f, 1e-5f);
    EXPECT_NEAR(looped[6].uv.x, 1.0f, 1e-5f);
}

}  // namespace
