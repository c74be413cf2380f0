/*
 * Checks how the map points sit over their targets on the model, fade with its spin and with their
 * manager's flag, show the selected sprite, and work with the animator and the view mode toggle. A
 * point takes its manager from its parent and the spin from the parent of its PointFallow's
 * target, so the fixture puts points below the holder and targets below the model. Spin and flag
 * changes reach a point in a later frame, so those tests step the world before they look. ChangeSp
 * and ModeSwitch set sprites and the manager's flag at once.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "OverviewTest.h"
#include "overview/AirplanePointManager.h"
#include "overview/AirplaneRotation.h"
#include "overview/PointActive.h"
#include "overview/PointFallow.h"
#include "overview/ViewModeManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerReader.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Time.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

/// The map points' controller: Idle, PointShowing after "Show", and "Out" from any state
/// to Gone, so an "Out" set in the wrong state shows as a change of clip.
constexpr const char* kPointsController = R"({
  "parameters": [{"name": "Out", "type": "Trigger"}, {"name": "Show", "type": "Trigger"}],
  "layers": [{"defaultState": "Idle",
    "states": [{"name": "Idle", "clip": {"name": "PointIdle", "length": 1}},
               {"name": "Showing", "clip": {"name": "PointShowing", "length": 1}},
               {"name": "Gone", "clip": {"name": "PointOut", "length": 1}}],
    "transitions": [
      {"from": "Idle", "to": "Showing", "conditions": [{"parameter": "Show", "mode": "If"}]},
      {"from": "Any State", "to": "Gone", "canTransitionToSelf": false,
       "conditions": [{"parameter": "Out", "mode": "If"}]}]}]})";

/// The overview's screen: a main camera at the origin, a screen canvas, the model at
/// (0, 0, 10) and the manager of the map points on a holder in the canvas.
class MapPointsTest : public OverviewTest {
protected:
    MapPointsTest()
        : camera(mainCamera()),
          canvasObject(makeRect("Canvas")),
          canvas(canvasObject.AddComponent<Canvas>()),
          model(make("Model")),
          rotation(model.AddComponent<AirplaneRotation>()),
          holder(makeRect("Points", &canvasObject)),
          manager(holder.AddComponent<AirplanePointManager>()) {
        model.transform().SetPosition({0, 0, 10});
        rotation.maxSpeed = 10;
        // Set before the first frame so that the tests begin with the points switched on.
        manager.Active = true;
    }

    /// A map point over a target at `offset` on the model.
    PointActive& point(const std::string& name, const Vector3& offset = {}) {
        SceneObject& target = make(name + " target", &model);
        target.transform().SetLocalPosition(offset);
        SceneObject& object = makeRect(name, &holder);
        Image& image = object.AddComponent<Image>();
        object.AddComponent<Button>();
        PointFallow& fallow = object.AddComponent<PointFallow>();
        fallow.canvas = &canvas;
        fallow.Target = &target;
        // This list is the one whose sprites ChangeSp sets. A point follows the manager's flag
        // through its parent and does not need to be in it.
        manager.Points.emplace_back(image);
        return object.AddComponent<PointActive>();
    }

    static Image& imageOf(Component& point) { return *point.GetComponent<Image>(); }
    static bool clickable(Component& point) { return point.GetComponent<Button>()->interactable; }
    static Vector2 placeOf(Component& point) {
        // A failed cast to a reference throws, so the point has to carry a RectTransform, as
        // objects from makeRect do.
        return dynamic_cast<RectTransform&>(point.transform()).anchoredPosition;
    }

    // Every call creates a new sprite, and the tests tell sprites apart by address.
    Sprite& sprite() {
        Texture2D& texture = AssetStore::Global().Create<Texture2D>(2, 2);
        return Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f});
    }

    Animator& animatorFor(const std::string& json) {
        SceneErrors errors;
        // The animator is handed a plain pointer, so the fixture keeps the controller alive; a
        // second call would destroy the one in use. Read errors fail the test without ending it.
        controller_ = AnimatorControllerReader::Read(json, "points.controller.json", errors);
        for (const SceneError& error : errors) ADD_FAILURE() << error.ToString();
        Animator& animator = holder.AddComponent<Animator>();
        animator.runtimeAnimatorController = controller_.get();
        manager.animator = &animator;
        return animator;
    }

    // The constructor fills these in order of declaration: canvas and holder use canvasObject,
    // rotation uses model, and manager uses holder, so the order has to stay.
    Camera& camera;
    SceneObject& canvasObject;
    Canvas& canvas;
    SceneObject& model;
    AirplaneRotation& rotation;
    SceneObject& holder;
    AirplanePointManager& manager;

private:
    std::unique_ptr<AnimatorController> controller_;
};

TEST_F(MapPointsTest, PointsFollowTheirTargetsThroughTheMainCameraIntoTheCanvas) {
    PointActive& centre = point("Centre");
    PointActive& offAxis = point("Off axis", {1, 0.5f, 0});
    // Independent of the camera code: the perspective of a 60 degree view on a 1000 × 800 screen.
    const float tanHalf = std::tan(30.0f * 3.14159265f / 180.0f);
    // Half the visible height is depth × tanHalf, and 1.25 = 1000 / 800 widens it to half the
    // width. For (1, 0.5) at depth 10 this gives about (0.569, 0.543), which is (569, 435) on the
    // screen.
    auto viewport = [&](float x, float y, float depth) {
        return Vector2{(x / (depth * tanHalf * 1.25f) + 1) / 2, (y / (depth * tanHalf) + 1) / 2};
    };
    world.step();
    const Vector2 v = viewport(1, 0.5f, 10);
    EXPECT_NEAR(placeOf(centre).x, 500, 1e-2f);
    EXPECT_NEAR(placeOf(centre).y, 400, 1e-2f);
    EXPECT_NEAR(placeOf(offAxis).x, v.x * 1000, 1e-2f);
    EXPECT_NEAR(placeOf(offAxis).y, v.y * 800, 1e-2f);

    canvas.scaleFactor = 2;  // the canvas now measures 500 × 400 units
    world.step();
    EXPECT_NEAR(placeOf(offAxis).x, v.x * 500, 1e-2f) << "a resized canvas moves the points within one frame";
    EXPECT_NEAR(placeOf(offAxis).y, v.y * 400, 1e-2f);

    // A negative depth mirrors the place about the centre: (0.569, 0.543) becomes (0.431, 0.457),
    // and the point keeps following there.
    model.transform().SetPosition({0, 0, -10});  // behind the camera
    world.step();
    const Vector2 behind = viewport(1, 0.5f, -10);
    EXPECT_NEAR(placeOf(offAxis).x, behind.x * 500, 1e-2f);
    EXPECT_NEAR(placeOf(offAxis).y, behind.y * 400, 1e-2f);
    EXPECT_EQ(imageOf(offAxis).color.a, 1.0f) << "nothing hides a point whose target is behind the camera";
}

TEST_F(MapPointsTest, SpinningFadesThePointsOutByFixedStepsAndLettingGoFadesThemIn) {
    // One step lowers the alpha by 0.0625 / 0.2 = 0.3125, and the frame after the fourth value
    // sets 0 exactly.
    world.runtime().fixedDeltaTime = 0.0625f;  // the 0.2 s fade: 0, 1/16, 2/16, 3/16, then done
    PointActive& first = point("First");
    PointActive& second = point("Second", {1, 0, 0});
    world.step();
    input.PressPointer({500, 400});
    world.step();
    // 100 px is beyond the dead zone of 50 px on this screen, so the frame that follows starts
    // Rolling, and the points stop being clickable in that same frame.
    input.MovePointer({600, 400});
    world.step();
    ASSERT_TRUE(rotation.Rolling);
    EXPECT_FALSE(clickable(first));
    EXPECT_FALSE(clickable(second));
    std::vector<float> alphas;
    for (int frame = 0; frame < 6; ++frame) {
        world.step();
        alphas.push_back(imageOf(first).color.a);
        EXPECT_EQ(imageOf(second).color.a, alphas.back());
    }
    EXPECT_EQ(alphas, (std::vector<float>{1, 0.6875f, 0.375f, 0.0625f, 0, 0}));

    input.ReleasePointer();
    world.step();
    EXPECT_TRUE(clickable(first));
    // 0.1 s falls inside the 0.2 s fade and the further 0.11 s goes past its end.
    world.stepSeconds(0.1);
    EXPECT_GT(imageOf(first).color.a, 0.0f);
    EXPECT_LT(imageOf(first).color.a, 1.0f);
    world.stepSeconds(0.11);
    EXPECT_EQ(imageOf(first).color.a, 1.0f);
    EXPECT_EQ(imageOf(second).color.a, 1.0f);
}

TEST_F(MapPointsTest, PointsFollowTheirManagerAndPickUpASpinOneFrameAfterComingBack) {
    PointActive& only = point("Only");
    world.step();
    manager.SetActive(false);
    world.step(15);  // the hide fade: one frame, then 0.2 s of fixed steps of 0.02 s
    EXPECT_FALSE(clickable(only));
    EXPECT_EQ(imageOf(only).color.a, 0.0f);

    rotation.SetRolling(true);  // while the manager is off the point does not watch the model
    world.step();
    // The model already rolls when the manager returns. The manager's flag is handled first and
    // shows the point; the spin hides it in the frame after.
    manager.SetActive(true);
    world.step();
    EXPECT_TRUE(clickable(only)) << "the manager coming back shows the point";
    world.step();
    EXPECT_FALSE(clickable(only)) << "the spin is picked up one frame later";

    // The model is still rolling here, yet the step that adopts the manager's flag leaves the
    // point clickable.
    only.SetActive(false);  // differs from the manager: the point adopts its value again
    world.step();
    EXPECT_TRUE(only.Active);
    EXPECT_TRUE(clickable(only)) << "adopting an active manager shows the point once more";
}

TEST_F(MapPointsTest, ASelectionLastsFourAndAHalfSecondsAfterTheLastChange) {
    for (const char* name : {"P0", "P1", "P2"}) point(name);
    Sprite& selected = sprite();
    Sprite& unselected = sprite();
    manager.SelectedSp = &selected;
    manager.UnselectedSp = &unselected;
    auto sprites = [&] {
        // Sprites in list order, so one comparison shows both which point is selected and that the
        // others are not.
        std::vector<Sprite*> shown;
        for (const Ref<Image>& image : manager.Points) shown.push_back(image->sprite.get());
        return shown;
    };
    world.step();
    manager.ChangeSp(2);
    EXPECT_EQ(sprites(), (std::vector<Sprite*>{&unselected, &unselected, &selected}));
    // The second call comes 3 s into the first wait, which would clear the selection 1.5 s later
    // if it still ran. After 4.4 s the selection is still there, and at 4.6 s the second wait of
    // 4.5 s is over.
    world.stepSeconds(3);
    manager.ChangeSp(0);
    EXPECT_EQ(sprites(), (std::vector<Sprite*>{&selected, &unselected, &unselected}));
    world.stepSeconds(4.4);
    EXPECT_EQ(sprites()[0], &selected) << "the first call's wait was stopped";
    world.stepSeconds(0.2);
    EXPECT_EQ(sprites(), (std::vector<Sprite*>{&unselected, &unselected, &unselected}));

    // The three points have the ids 0 to 2, so 7 matches none. The sprites are already unselected
    // here and must stay so.
    manager.ChangeSp(7);
    EXPECT_EQ(sprites(), (std::vector<Sprite*>{&unselected, &unselected, &unselected}))
        << "an id outside the list selects none";
}

TEST_F(MapPointsTest, AllUnSelectFiresOutOnlyWhilePointShowingPlays) {
    point("P0");
    Sprite& selected = sprite();
    Sprite& unselected = sprite();
    manager.SelectedSp = &selected;
    manager.UnselectedSp = &unselected;
    Animator& animator = animatorFor(kPointsController);
    // The manager copies the name of the playing clip into currentState while the world steps, so
    // a frame has to run before it can be read.
    world.step();
    EXPECT_EQ(manager.currentState, "PointIdle");

    manager.ChangeSp(0);
    // The sprites are reset whichever clip plays; only Out depends on currentState. Had it been
    // set here, the transition from any state would lead to PointOut.
    manager.AllUnSelect();
    EXPECT_EQ(manager.Points[0]->sprite.get(), &unselected);
    world.step(2);
    EXPECT_EQ(manager.currentState, "PointIdle") << "no Out outside PointShowing";

    animator.SetTrigger("Show");
    // Two frames leave room for the animator to change its clip and for the manager to read the
    // new name, on which the next AllUnSelect depends.
    world.step(2);
    ASSERT_EQ(manager.currentState, "PointShowing");
    manager.AllUnSelect();
    world.step(2);
    EXPECT_EQ(manager.currentState, "PointOut");
}

TEST_F(MapPointsTest, TheToggleSwitchesThePointsAndSwitchingTwiceRestoresEverything) {
    SceneObject& toggle = makeRect("Toggle", &canvasObject);
    Image& tint = toggle.AddComponent<Image>();
    SceneObject& knob = makeRect("Dot", &toggle);
    auto& dot = dynamic_cast<RectTransform&>(knob.transform());
    // A height other than 0 shows whether the toggle moves the dot along x alone or overwrites the
    // whole position.
    dot.anchoredPosition = {0, 7};
    Text& label = makeRect("Label", &toggle).AddComponent<Text>();
    label.color = {0.2f, 0.4f, 0.6f, 1};
    ViewModeManager& mode = toggle.AddComponent<ViewModeManager>();
    mode.Dot = &dot;
    mode.pointManager = &manager;
    mode.text = &label;
    // Cleared so that the true read after the first frame can come only from the toggle.
    manager.Active = false;

    world.step();
    EXPECT_TRUE(manager.Active) << "the toggle starts cleared: points on";
    world.stepSeconds(0.25);
    EXPECT_EQ(dot.anchoredPosition.x, 34);
    EXPECT_EQ(label.color.a, 0.0f);

    // With ModeOpen set the points are off, the dot stands at -34 and the label is visible. The
    // manager's flag changes within the call, while the dot, label and tint are read 0.25 s later,
    // when their change is over.
    mode.ModeSwitch();
    EXPECT_FALSE(manager.Active);
    world.stepSeconds(0.25);
    EXPECT_TRUE(mode.ModeOpen);
    EXPECT_EQ(dot.anchoredPosition.x, -34);
    EXPECT_EQ(dot.anchoredPosition.y, 7);
    EXPECT_EQ(label.color.a, 1.0f);
    EXPECT_EQ(label.color.b, 0.6f) << "the label keeps its colour";
    EXPECT_EQ(tint.color.r, 0.0f);
    EXPECT_EQ(tint.color.b, 0.3f);

    // Switching back has to end on the exact starting values, not near them: dot at 34, label
    // alpha 0, white tint.
    mode.ModeSwitch();
    world.stepSeconds(0.25);
    EXPECT_EQ(dot.anchoredPosition.x, 34);
    EXPECT_EQ(label.color.a, 0.0f);
    EXPECT_EQ(tint.color.r, 1.0f);
    EXPECT_EQ(tint.color.g, 1.0f);
    EXPECT_EQ(tint.color.b, 1.0f);
    EXPECT_TRUE(manager.Active);
}

TEST_F(MapPointsTest, MissingNeighboursAreLoggedOnceAndTheirStepSkipped) {
    // A point without a PointFallow and one whose target's parent has no model behaviour.
    SceneObject& bare = makeRect("Bare", &holder);
    // Bare is not added to manager.Points, so the flag can reach it only through its parent.
    bare.AddComponent<Image>();
    bare.AddComponent<Button>();
    PointActive& noFallow = bare.AddComponent<PointActive>();
    SceneObject& stray = make("Stray target");
    PointActive& noModel = point("No model");
    noModel.fallow = nullptr;
    noModel.GetComponent<PointFallow>()->Target = &stray;
    // A point outside any manager.
    SceneObject& loose = makeRect("Loose", &canvasObject);
    // Loose gets no Button, so showing or hiding it would give a warning. The count of 0 below
    // shows that neither happens without a manager, even while the model rolls.
    loose.AddComponent<Image>();
    loose.AddComponent<PointFallow>().Target = &make("Loose target", &model);
    PointActive& noManager = loose.AddComponent<PointActive>();
    // The manager's animator has no controller, so no clip plays.
    manager.animator = &holder.AddComponent<Animator>();
    // A marker that survives only if the manager leaves currentState alone when no clip plays.
    manager.currentState = "before";

    world.step(3);
    rotation.SetRolling(true);
    manager.SetActive(false);
    world.step(3);
    manager.AllUnSelect();
    EXPECT_EQ(warningsContaining("no PointFallow on the point"), 1u);
    EXPECT_EQ(warningsContaining("no AirplaneRotation on the parent of the target"), 1u);
    EXPECT_EQ(warningsContaining("no AirplanePointManager on the parent"), 1u);
    EXPECT_EQ(warningsContaining("no Button on the point"), 0u) << "only asked when shown or hidden";
    EXPECT_EQ(warningsContaining("no clip plays on layer 0"), 1u);
    EXPECT_EQ(manager.currentState, "before");
    EXPECT_FALSE(clickable(noFallow)) << "the manager's flag is still followed";
    EXPECT_FALSE(clickable(noModel));
    EXPECT_TRUE(noManager.isActiveAndEnabled());
}

}  // namespace
