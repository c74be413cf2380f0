/*
 * Exercises a button's visual states and its clicks through scripted pointer input. The fixture
 * builds one canvas with a group, and on it a 200 × 100 image that carries the button, then counts
 * clicks with a listener. The tests change the pointer, the button or the group, step the world
 * and compare the selection state, the shown sprite, the tint or the click count.
 */
#include <functional>

#include "UiTest.h"
#include "platform/core/AssetStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace {

// The members build on one another in their initializers, so their order matters: the canvas
// first, then its group, the image on it and the button on the image. The constructor body runs
// after all of them.
class SelectableTest : public UiTest {
public:
    // Each call makes a new texture and a sprite covering all of it. The pixels do not matter, as
    // the tests tell sprites apart by address.
    static Sprite* makeSprite() {
        Texture2D& texture = AssetStore::Global().Create<Texture2D>(4, 4);
        return &Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f});
    }

    SelectableTest() {
        face.sprite = normal;
        button.onClick.AddListener([this] { ++clicks; });
    }

    Canvas& screen = canvas("Canvas");
    CanvasGroup& group = screen.sceneObject().AddComponent<CanvasGroup>();
    Image& face = image("Button", screen, {200, 100});
    Button& button = face.sceneObject().AddComponent<Button>();
    Sprite* normal = makeSprite();
    Sprite* highlighted = makeSprite();
    Sprite* pressed = makeSprite();
    Sprite* disabled = makeSprite();
    Sprite* other = makeSprite();
    int clicks = 0;
};

TEST_F(SelectableTest, SpriteSwapShowsTheStateOfThePointerAndOfInteractability) {
    button.transition = Selectable::Transition::SpriteSwap;
    // The third sprite stays null, and no step below expects it to be shown.
    button.spriteState = {highlighted, pressed, nullptr, disabled};
    using State = Selectable::SelectionState;
    struct Step {
        const char* what;
        std::function<void()> act;
        State state;
        Sprite* shown;
    };
    // The button covers x from 300 to 500 and y from 250 to 350, so this point is clearly off it.
    const Vector2 away{20, 20};
    // The steps build on each other and cannot be reordered. The pointer stays over the button
    // from "release" until "leave", which is why switching back on returns to Highlighted, and the
    // replaced sprite stays in use from then on. The canvas's group is never made interactable
    // again, so the last two steps hold only because the button's own group ignores it.
    const Step steps[] = {
        {"at rest", [] {}, State::Normal, normal},
        {"hover", [&] { script.MovePointer(kCentre); }, State::Highlighted, highlighted},
        {"press", [&] { script.PressPointer(kCentre); }, State::Pressed, pressed},
        {"drag off while pressed", [&] { script.MovePointer(away); }, State::Normal, normal},
        {"back on, still pressed", [&] { script.MovePointer(kCentre); }, State::Pressed, pressed},
        {"release", [&] { script.ReleasePointer(); }, State::Highlighted, highlighted},
        {"new sprite for the shown state", [&] { button.spriteState.highlightedSprite = other; }, State::Highlighted,
         other},
        {"switched off", [&] { button.interactable = false; }, State::Disabled, disabled},
        {"switched on", [&] { button.interactable = true; }, State::Highlighted, other},
        {"group not interactable", [&] { group.interactable = false; }, State::Disabled, disabled},
        {"group ignored below", [&] { face.sceneObject().AddComponent<CanvasGroup>().ignoreParentGroups = true; },
         State::Highlighted, other},
        {"leave", [&] { script.MovePointer(away); }, State::Normal, normal},
    };
    for (const Step& step : steps) {
        step.act();
        world.step();
        EXPECT_EQ(button.currentSelectionState(), step.state) << step.what;
        EXPECT_EQ(face.activeSprite(), step.shown) << step.what;
        // The swap shows through activeSprite() only, so the image can return to its own sprite at
        // rest.
        EXPECT_EQ(face.sprite.get(), normal) << "the image keeps its own sprite";
    }
}

TEST_F(SelectableTest, AButtonThatIsNotInteractableDoesNotClick) {
    struct Case {
        const char* what;
        std::function<void()> set;
        int clicks;
    };
    // The three switched-off cases use different means: the button's flag, the flag of a group
    // above it, and disabling the component.
    const Case cases[] = {
        {"interactable", [] {}, 1},
        {"switched off", [&] { button.interactable = false; }, 0},
        {"group not interactable", [&] { group.interactable = false; }, 0},
        {"disabled component", [&] { button.SetEnabled(false); }, 0},
    };
    for (const Case& c : cases) {
        // Unlike the steps of the sprite test, the cases are independent: all three switches and
        // the counter are reset before one is applied.
        button.interactable = true;
        group.interactable = true;
        button.SetEnabled(true);
        clicks = 0;
        c.set();
        script.Tap(kCentre);
        world.step(2);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // Press() obeys the same conditions as the pointer. A working button goes from 1 click to
        // 2, the others stay at 0.
        button.Press();
        EXPECT_EQ(clicks, 2 * c.clicks) << c.what << ", pressed from code";
    }
}

TEST_F(SelectableTest, ColorTintFadesTheTargetGraphicsTint) {
    // The transition is left as the button was created with, so this covers the default one.
    button.colors.fadeDuration = 0.1f;
    world.step();
    EXPECT_EQ(face.rendererColor(), button.colors.normalColor);
    script.PressPointer(kCentre);
    world.step();
    // Twice the fade duration, so the tint has arrived and can be compared exactly.
    world.stepSeconds(0.2);
    EXPECT_EQ(face.rendererColor(), button.colors.pressedColor);
    EXPECT_EQ(face.color, Color::white()) << "the graphic's own colour is untouched";
    // What is seen is the image's own colour times the tint, for red 1 × 0.78.
    EXPECT_NEAR(face.visibleColor().r, 0.78f, 1e-5f);

    button.colors.fadeDuration = 0.0f;
    // The pointer is still held down here, so this also shows that being disabled outranks being
    // pressed.
    button.interactable = false;
    world.step();
    EXPECT_EQ(face.rendererColor(), button.colors.disabledColor) << "without a fade duration at once";
}

}  // namespace
