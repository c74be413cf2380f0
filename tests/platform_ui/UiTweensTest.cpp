/*
 * Checks the tweens for text colour and for canvas group alpha, mostly by starting a tween,
 * letting scripted time pass and reading the colour. The label sits under a canvas whose group
 * scales its visible alpha.
 */
#include "UiTest.h"
#include "platform/tweening/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace {

class UiTweensTest : public UiTest {
public:
    Canvas& screen = canvas("Canvas");
    Text& label = element<Text>("Label", screen, {100, 20});
    CanvasGroup& group = screen.sceneObject().AddComponent<CanvasGroup>();
};

TEST_F(UiTweensTest, ColourAndAlphaTweensShareTheColourAndTakeOverFromEachOther) {
    label.color = {0.2f, 0.4f, 0.6f, 1.0f};
    UiTweens::Fade(label, 0.0f, 0.5f).SetEase(Ease::Linear);
    // Half of the 0.5 s fade. The tolerance allows for the size of a single step.
    world.stepSeconds(0.25);
    EXPECT_NEAR(label.color.a, 0.5f, 0.02f);
    EXPECT_EQ(label.color.r, 0.2f) << "a fade keeps the other channels";

    UiTweens::Color(label, {1, 0, 0, 1}, 0.2f);
    // Longer than the 0.25 s the fade had left. Had the fade kept running it would have pulled
    // alpha to 0, so an alpha of 1 shows that it was replaced.
    world.stepSeconds(0.5);
    EXPECT_EQ(label.color, (Color{1, 0, 0, 1})) << "the colour tween took over the running fade";
    EXPECT_FALSE(Tweens::IsTweening(label));
}

TEST_F(UiTweensTest, ACanvasGroupFadesItsAlphaAndTheGraphicsBelowShowIt) {
    UiTweens::Fade(group, 0.0f, 0.2f);
    world.stepSeconds(0.3);
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_EQ(label.visibleColor().a, 0.0f);
    // The fade acts through the group, and the label's own colour stays opaque.
    EXPECT_EQ(label.color.a, 1.0f);
    UiTweens::Fade(group, 1.0f, 0.2f);
    // Destroys the target with its tween still pending. The group reference must not be used after
    // this. The label is visible again because no group scales its alpha any more, not because the
    // tween reached 1.
    Object::DestroyImmediate(&group);
    world.stepSeconds(0.3);  // the tween of a destroyed group ends quietly
    EXPECT_EQ(label.visibleColor().a, 1.0f);
}

}  // namespace
