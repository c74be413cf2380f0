/*
 * Checks that an image's fill amount stays within 0 to 1 whether it is set by code or loaded from
 * scene data, and that the other fill settings load unchanged.
 */
#include "UiTest.h"

namespace {

class ImageTest : public UiTest {};

// Values outside the range stop at the nearer end, so −0.5 reads as 0 and 1.7 as 1. A new image
// starts out full.
TEST_F(ImageTest, FillAmountShowsOnlyValuesFromZeroToOne) {
    struct Case {
        float set, shown;
    };
    const Case cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.7f, 1}, {1.01f, 1}};
    Image& ring = image("Ring", canvas("Canvas"), {64, 64});
    EXPECT_EQ(ring.fillAmount(), 1.0f);
    for (const Case& c : cases) {
        ring.SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(ring.fillAmount(), c.shown) << c.set;
    }
}

// The loaded amount of 2.5 must read as 1, just as if it had gone through the setter. The numeric
// origin 2 stands for the top in the 360-degree fill.
TEST_F(ImageTest, SceneDataFillSettingsLoadAndAnOutOfRangeAmountShowsClamped) {
    Scene& scene = world.load(R"({"objects": [{"name": "Ring", "rect": {}, "components": [{"type": "Image",
        "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2, "fillClockwise": false,
        "fillAmount": 2.5, "color": [1, 0, 0, 0.5], "raycastTarget": false}]}]})");
    Image& ring = *scene.FindByPath("Ring")->GetComponent<Image>();
    EXPECT_EQ(ring.type, Image::Type::Filled);
    EXPECT_EQ(ring.fillMethod, Image::FillMethod::Radial360);
    EXPECT_EQ(ring.fillOrigin, static_cast<int>(Image::Origin360::Top));
    EXPECT_FALSE(ring.fillClockwise);
    EXPECT_EQ(ring.fillAmount(), 1.0f);
    EXPECT_EQ(ring.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_FALSE(ring.raycastTarget);
}

}  // namespace
