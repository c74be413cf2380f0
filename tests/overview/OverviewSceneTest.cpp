/*
 * Checks that the reflected type data and the scene loader agree on the overview components. One
 * test compares registered field names with a table. The other loads a JSON scene in which
 * components point at each other by object path, then drives it as a user would: a step, a button
 * press, a wait for the move, and a mode switch called by name. Its checks follow that order,
 * because later ones read state left by earlier actions.
 */
#include <string>
#include <vector>

#include "OverviewTest.h"
#include "overview/AirPlaneMove.h"
#include "overview/AirplaneBigPointManager.h"
#include "overview/AirplanePointManager.h"
#include "overview/AirplaneRotation.h"
#include "overview/BusinessChairManager.h"
#include "overview/LookAtScript.h"
#include "overview/PointActive.h"
#include "overview/PointFallow.h"
#include "overview/ViewModeManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace {

using OverviewSceneTest = OverviewTest;

// Whole name lists are compared, so a missing, extra, renamed or reordered field each fails the
// row. The names matter beyond this test, since scene text sets fields by the same spelling, such
// as "MoveDis" or "Look_Direction".
TEST_F(OverviewSceneTest, EveryTypeListsItsSceneFieldsInDeclarationOrder) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    // The type strings are registry keys, so a nested type is listed under its qualified name, as
    // in "LookAtScript::LockAxisEnum".
    const Case cases[] = {
        {"AirplaneRotation",
         {"RotationX", "t", "canRoll", "Speed", "euler", "lastTouchPos", "targetRotation", "Rolling", "moveY",
          "endSpeed", "maxSpeed"}},
        {"AirplanePointManager",
         {"Points", "SelectedSp", "UnselectedSp", "SeenSp", "OnClick", "coro", "animator", "currentState", "Active",
          "last_active", "classLines"}},
        {"PointActive", {"fallow", "rolling", "Active", "coro", "planeMove", "pointManager", "airplaneRotation"}},
        {"PointFallow", {"canvasSize", "canvas", "Target"}},
        {"ViewModeManager", {"ModeOpen", "Dot", "MoveDis", "pointManager", "text"}},
        {"ClassLineDraw", {"Target", "lineRenderer", "canvas", "gradient", "colorKey", "alphaKey", "coro", "Hiding"}},
        {"AirplaneBigPointManager",
         {"gradient", "Business", "Economy", "airplane", "isHide", "Active_AirplaneBig", "coro"}},
        {"CanvasGroupFade", {"canvasGroup"}},
        {"AirPlaneMove",
         {"Target", "CallingPos", "UncallPos", "CallEase", "OutEase", "TweenTime", "PointList", "airplaneBig",
          "airplaneBig2"}},
        {"BusinessChairManager",
         {"PlayerChair", "Number1", "Number2", "ChairNumber", "LockerLight", "ControllerNumber"}},
        {"ChairRandomManager", {"mChairRandomManager", "ChairAllNumber", "subMaterials", "MaterialNumber", "offSet"}},
        {"ChairRandomData", {"ChairRenderer", "RandomMaterialNumber"}},
        {"EconomyChairRandom", {"RandomRenderer"}},
        {"LookAtScript", {"LookAtObject", "Look_Direction", "LockAxis", "old_object_rotation", "old_look_direction"}},
        {"LookAtScript::LockAxisEnum", {"X", "Y", "Z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const TypeInfo* type = TypeRegistry::Global().Find(c.type);
        // A fatal check, because the loop below dereferences the pointer. An unregistered type
        // therefore ends the test and leaves the later rows unchecked.
        ASSERT_NE(type, nullptr);
        std::vector<std::string> names;
        for (const FieldInfo& field : type->OwnFields()) names.push_back(field.name);
        EXPECT_EQ(names, c.fields);
    }
}

// Covers the value kinds that scene text can carry here: numbers, curves, enums by name, object
// paths, lists of paths and button calls with or without an argument.
TEST_F(OverviewSceneTest, AnOverviewSceneLoadsByNameAndItsBindingsReachTheComponents) {
    // Paths start at a root object and may point forward: "Points" names "Canvas/Business", which
    // is declared after it, and its own child "Wing point". References can thus be resolved only
    // once the objects they name exist. The button holds two calls on different objects, which the
    // press below relies on.
    Scene& scene = world.load(R"({"name": "Overview", "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Holder", "children": [
        {"name": "Model", "components": [{"type": "AirplaneRotation", "maxSpeed": 4, "Speed": 30,
           "RotationX": [[0, 0], [0.75, 30]]}],
         "children": [{"name": "Wing"}]}]},
      {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"name": "Points", "rect": {}, "components": [
           {"type": "AirplanePointManager", "Active": true, "Points": ["Canvas/Points/Wing point"]},
           {"type": "AirplaneBigPointManager", "airplane": "Holder/Model", "Business": "Canvas/Business",
            "Economy": "Canvas/Business",
            "gradient": {"alphaKeys": [{"alpha": 1, "time": 0}], "colorKeys": [{"color": [1, 1, 1], "time": 0}]}}],
         "children": [
          {"name": "Wing point", "rect": {}, "components": [
             {"type": "Image"},
             {"type": "Button", "onClick": [{"target": "Holder/Model", "method": "setRoll", "arg": false},
                                            {"target": "Mover", "method": "Call"}]},
             {"type": "PointFallow", "canvas": "Canvas", "Target": "Holder/Model/Wing"},
             {"type": "PointActive"}]}]},
        {"name": "Business", "rect": {}, "components": [
           {"type": "CanvasGroup"}, {"type": "LineRenderer"},
           {"type": "ClassLineDraw", "Target": "Holder/Model/Wing"}],
         "children": [{"name": "Panel", "rect": {}, "components": [{"type": "Image"}]}]},
        {"name": "Toggle", "rect": {}, "components": [
           {"type": "Image"},
           {"type": "ViewModeManager", "MoveDis": 20, "Dot": "Canvas/Toggle/Dot", "pointManager": "Canvas/Points",
            "text": "Canvas/Toggle/Label"}],
         "children": [{"name": "Dot", "rect": {}}, {"name": "Label", "rect": {}, "components": [{"type": "Text"}]}]}]},
      {"name": "Mover", "components": [{"type": "AirPlaneMove", "Target": "Holder", "CallingPos": [0, 2, 0],
         "CallEase": "OutBack", "TweenTime": 0.5, "PointList": ["Canvas/Points/Wing point"],
         "airplaneBig": "Canvas/Points", "airplaneBig2": "Canvas/Points"}]},
      {"name": "Seat", "components": [{"type": "BusinessChairManager", "Number1": "G", "Number2": 4}]},
      {"name": "Sign", "components": [{"type": "LookAtScript", "Look_Direction": "Top", "LockAxis": {"Z": true}}]}]})");
    // Lets the components run once before their state is read. The dot's position, checked further
    // down, depends on this.
    world.step();
    auto* model = scene.FindByPath("Holder/Model")->GetComponent<AirplaneRotation>();
    EXPECT_EQ(model->maxSpeed, 4);
    // The curve's last key is at 0.75 with value 30, so evaluating exactly there needs no
    // interpolation and an exact comparison holds.
    EXPECT_EQ(model->RotationX.Evaluate(0.75f), 30);
    auto* mover = scene.FindByPath("Mover")->GetComponent<AirPlaneMove>();
    EXPECT_EQ(mover->CallEase, Ease::OutBack);
    // The scene text gives no "OutEase", so this shows the value a field keeps when its key is
    // absent, next to "CallEase", which is set.
    EXPECT_EQ(mover->OutEase, Ease::Unset);
    EXPECT_EQ(scene.FindByPath("Seat")->GetComponent<BusinessChairManager>()->Number1,
              BusinessChairManager::ChairEnglish::G);
    EXPECT_EQ(scene.FindByPath("Sign")->GetComponent<LookAtScript>()->Look_Direction, LookAtScript::LookDirection::Top);
    auto* points = scene.FindByPath("Canvas/Points")->GetComponent<AirplanePointManager>();

    // One press runs both bound calls. The setRoll call with false shows at once in canRoll, while
    // Call starts a move that needs time.
    scene.FindByPath("Canvas/Points/Wing point")->GetComponent<Button>()->Press();
    EXPECT_FALSE(model->canRoll);
    // TweenTime is 0.5, so 0.6 seconds lets the move finish. OutBack overshoots its goal on the
    // way, so a reading taken earlier could differ from CallingPos.
    world.stepSeconds(0.6);
    ExpectNear(scene.FindByPath("Holder")->transform().localPosition(), {0, 2, 0});
    // The button belongs to the object listed in the mover's PointList, and it is no longer
    // pressable after the call.
    EXPECT_FALSE(scene.FindByPath("Canvas/Points/Wing point")->GetComponent<Button>()->interactable);

    auto* toggle = scene.FindByPath("Canvas/Toggle")->GetComponent<ViewModeManager>();
    // Read before the switch is used: MoveDis is 20 and the scene text gives the dot an empty
    // rect. The cast to a reference throws if the dot has no rect transform.
    EXPECT_EQ(dynamic_cast<RectTransform&>(scene.FindByPath("Canvas/Toggle/Dot")->transform()).anchoredPosition.x, 20);
    const TypeInfo& type = *TypeRegistry::Global().Find("ViewModeManager");
    // Calls the method by name with an empty argument list, so the test also fails to work if
    // ModeSwitch is not registered for reflection.
    type.FindMethod("ModeSwitch")->invoke(*toggle, {});
    EXPECT_TRUE(toggle->ModeOpen);
    // The scene text set Active to true, so false here proves that the switch reached the manager
    // through its "pointManager" path.
    EXPECT_FALSE(points->Active);
    // Comes last so that errors logged while loading, pressing or switching are all covered.
    EXPECT_TRUE(Log::Texts(Log::Level::Error).empty());
}

}  // namespace
