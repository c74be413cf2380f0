/*
 * Renders a green cube on black and reads pixels along the middle row to check the outline's
 * colour, width and removal. The cube's right edge is measured in a frame without the outline, and
 * later checks are taken relative to it.
 */
#include <gtest/gtest.h>

#include "GlPictureFixture.h"
#include "effects/HighlightingOutline.h"

namespace {

const Color kGreen{0, 1, 0, 1};
const Color kYellow{1, 1, 0, 1};

class OutlinePicture : public GlPictureFixture {
protected:
    OutlinePicture() : GlPictureFixture(96, 64) {}

    HighlightingOutline& Highlight(MeshRenderer& renderer) {
        auto& outline = renderer.sceneObject().AddComponent<HighlightingOutline>();
        outline.outlineFillMat = &AssetStore::Global().Create<Material>(Shader::Find(HighlightingOutline::kFillShaderName));
        // Fill and mask each get a material of their own; isOn is left to the test.
        outline.outlineMaskMat = &AssetStore::Global().Create<Material>(Shader::Find(HighlightingOutline::kMaskShaderName));
        outline.color = kYellow;
        outline.width = 4;
        return outline;
    }

    /// The first column from the middle rightwards that is not the cube's green.
    int EdgeOfCube(const std::vector<Color32>& picture) const {
        for (int x = width() / 2; x < width(); ++x)
            if (!Near(At(picture, x, height() / 2), kGreen)) return x;
        // Reached when green runs to the border; the caller's assertion on the edge then fails.
        return width();
    }
};

TEST_F(OutlinePicture, TheOutlineRingsTheHighlightedObjectInItsColourAndWidthAndGoesAgain) {
    AddCamera(CameraClearFlags::SolidColor);
    MeshRenderer& cube = AddShape(PrimitiveType::Cube, {0, 0, 4}, MaterialOf("Unlit/Color", kGreen));
    HighlightingOutline& outline = Highlight(cube);
    const std::vector<Color32> plain = Frame();
    const int edge = EdgeOfCube(plain);
    // Leaves room for the samples below, which go as far as edge + 6.
    ASSERT_LT(edge, width() - 8);
    EXPECT_TRUE(IsBlack(At(plain, edge + 1, height() / 2)));

    outline.isOn = true;
    const std::vector<Color32> lit = Frame();
    EXPECT_TRUE(Near(At(lit, width() / 2, height() / 2), kGreen)) << "the object itself keeps its colour";
    EXPECT_EQ(EdgeOfCube(lit), edge);
    // Checks three of the four outline columns and then edge + 6, leaving the outer border
    // untested, where the width may round.
    for (int x = edge; x < edge + 3; ++x)
        EXPECT_TRUE(Near(At(lit, x, height() / 2), kYellow)) << "the outline at " << x - edge << " px";
    EXPECT_TRUE(IsBlack(At(lit, edge + 6, height() / 2))) << "beyond its width";

    outline.isOn = false;
    // Compares the whole picture, so anything left over from the outline would show.
    EXPECT_EQ(Frame(), plain);
}

}  // namespace
