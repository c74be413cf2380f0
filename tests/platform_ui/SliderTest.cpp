/*
 * Checks a slider's value rules and its response to dragging. The fixture puts the slider on a 200
 * × 20 track in the middle of the screen and collects each notified value in a list. The tests set
 * values and limits from code or move the scripted pointer, then compare the value and what was
 * heard.
 */
#include <vector>

#include "UiTest.h"
#include "platform/ui/Slider.h"

namespace {

class SliderTest : public UiTest {
public:
    SliderTest() {
        slider.onValueChanged.AddListener([this](float value) { heard.push_back(value); });
    }

    Canvas& screen = canvas("Canvas");
    Image& track = image("Slider", screen, {200, 20});
    Slider& slider = track.sceneObject().AddComponent<Slider>();
    std::vector<float> heard;
};

TEST_F(SliderTest, ValueStaysInItsRangeAndChangesNotify) {
    struct Case {
        float min, max;
        bool wholeNumbers;
        float set, value;
        bool notifies;
    };
    // A set value is first rounded if whole numbers are on and held within the range, and only a
    // result that differs from the current value notifies. Thus 3.6 becomes 4 and is heard, while
    // 0.4 becomes 0, which the slider already holds, and is not.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f, true},  {0, 1, false, 1.5f, 1.0f, true},   {0, 1, false, -3, 0, false},
        {0, 10, true, 3.6f, 4, true},       {0, 10, true, 0.4f, 0, false},     {-5, 5, false, -7, -5, true},
        {2, 8, false, 0, 2, false},
    };
    for (const Case& c : cases) {
        // Runs under the previous case's limits. For the last case 0 still fits −5 … 5, and
        // raising the minimum then lifts the value to 2, so setting 0 changes nothing.
        slider.SetValueWithoutNotify(0);
        slider.SetMinValue(c.min);
        slider.SetMaxValue(c.max);
        slider.SetWholeNumbers(c.wholeNumbers);
        // Changing the limits can itself notify, so the list is cleared only after the whole
        // setup.
        heard.clear();
        const float before = slider.value();
        slider.SetValue(c.set);
        EXPECT_EQ(slider.value(), c.value) << c.set << " in " << c.min << " … " << c.max;
        EXPECT_EQ(heard, c.notifies ? std::vector<float>{c.value} : std::vector<float>{})
            << c.set << " from " << before;
    }
}

TEST_F(SliderTest, QuietSetsRangeChangesAndTheNormalizedValue) {
    slider.SetMaxValue(10);
    slider.SetValueWithoutNotify(7.5f);
    EXPECT_EQ(slider.value(), 7.5f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.75f);
    EXPECT_TRUE(heard.empty());

    slider.SetValue(7.5f);
    EXPECT_TRUE(heard.empty()) << "the same value again is no change";
    slider.SetMaxValue(5);
    EXPECT_EQ(slider.value(), 5.0f);
    EXPECT_EQ(heard, (std::vector<float>{5})) << "a range that cuts the value off changes it";
    // A fifth of the way through 0 … 5 is 1.
    slider.SetNormalizedValue(0.2f);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    slider.SetMinValue(3);
    // Both limits are now 3, and the position within the range would be a division by zero. The
    // slider answers 0 instead.
    slider.SetMaxValue(3);
    EXPECT_EQ(slider.normalizedValue(), 0.0f) << "an empty range";
}

TEST_F(SliderTest, PressingAndDraggingAlongTheSliderSetsTheValue) {
    // The cast holds because element() creates its objects with a rect transform. The fill starts
    // with no size, and the slider stretches it by moving its right anchor.
    RectTransform& fill = static_cast<RectTransform&>(image("Fill", track, {0, 0}).transform());
    slider.fillRect = &fill;
    const float y = 300;
    // The track spans x from 300 to 500, so 350 gives 50 / 200 = 0.25, 480 gives 0.9, and 900 is
    // held at 1.
    script.PressPointer({350, y});  // a quarter of the way along the 200-pixel track
    world.step();
    EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
    EXPECT_NEAR(fill.anchorMax.x, 0.25f, 1e-4f) << "the fill reaches the value";
    script.MovePointer({480, y});
    world.step();
    EXPECT_NEAR(slider.value(), 0.9f, 1e-4f);
    script.MovePointer({900, y});
    world.step();
    EXPECT_EQ(slider.value(), 1.0f) << "past the end";
    script.ReleasePointer();
    world.step();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), 1.0f);

    slider.interactable = false;
    // At this point the slider would go to 0.05 if it still reacted.
    script.PressPointer({310, y});
    world.step();
    EXPECT_EQ(slider.value(), 1.0f) << "not while it is not interactable";
}

}  // namespace
