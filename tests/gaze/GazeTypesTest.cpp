/*
 * Checks the gaze types as seen by the type registry and by the scene loader. One test compares
 * public field names, their order and the enumeration values with fixed lists; the other loads a
 * scene from JSON, lets the scene's own gaze camera dwell on a hot spot and follows the finish
 * event to two further points. The types must be registered before a name is looked up: the first
 * test does this itself, the second relies on the fixture's constructor.
 */
#include <algorithm>

#include "GazeWorld.h"
#include "gaze/InputTrigger.h"
#include "platform/core/TypeRegistry.h"

namespace {

using Names = std::vector<std::string>;

// Filters without sorting, so the result keeps the order of Fields() and a moved field fails the
// comparison as much as a renamed one.
Names PublicFields(const TypeInfo& type) {
    Names names;
    for (const FieldInfo* field : type.Fields())
        if (field->isPublic) names.push_back(field->name);
    return names;
}

TEST(GazeTypesTest, PublicFieldsKeepTheirDeclarationOrderAndTheEnumerationsTheirValues) {
    RegisterGazeTypes();
    const TypeRegistry& registry = TypeRegistry::Global();
    const Names point{"focusType", "Activate", "Look_Once", "RequireTime", "CDTime", "OnStart",
                      "OnSelecting", "OnLeave", "OnFinished", "FillAmount"};
    Names trigger{"amount_f", "HoverTime", "Hovering", "resizeCollider", "ignoreAmount"};
    // Inherited fields are expected after the type's own ones.
    trigger.insert(trigger.end(), point.begin(), point.end());
    const struct {
        const char* type;
        Names fields;
    } cases[] = {
        {"FocusPoint", point},
        {"InputTrigger", trigger},
        {"FocusRay", {"focus_status", "Targetlayer", "_FocusRay", "current_focuspoint", "fillAmountImage", "hit_point"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const TypeInfo* type = registry.Find(c.type);
        // Stops the test here, because the pointer is dereferenced next.
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(PublicFields(*type), c.fields);
    }
    EXPECT_TRUE(registry.Find("InputTrigger")->IsA(*registry.Find("FocusPoint")));
    using Enumerators = std::vector<std::pair<std::string, int>>;
    // Names and numbers are compared together and in order, so inserting or renumbering an
    // enumerator fails even if the names survive.
    EXPECT_EQ(registry.Find("FocusPoint::FocusType")->Enumerators(), (Enumerators{{"HoverOnly", 0}, {"Triggerable", 1}}));
    EXPECT_EQ(registry.Find("FocusEnum")->Enumerators(),
              (Enumerators{{"NotDetecting", 0}, {"Close", 1}, {"Selecting", 2}}));
}

class GazeSceneTest : public GazeTest {};

TEST_F(GazeSceneTest, ASceneFileBuildsAHotSpotWhoseFinishSwitchesOtherPointsOffVirtually) {
    // The fixture's own camera looks away; the scene brings its gaze camera.
    lookAway();
    // Seat lies 500 units down the +z axis, in line with Head at the origin, while Door and Tray
    // stand 50 units to either side, out of the gaze. Seat's OnFinished list binds TriggerActivate
    // by name with the argument false, once to a plain FocusPoint and once to an InputTrigger.
    Scene& scene = world.load(R"({"name": "Cabin", "objects": [
        {"name": "Head", "components": [
            {"type": "FocusRay", "Targetlayer": ["Default"], "fillAmountImage": "Head/Ring"}],
         "children": [{"name": "Ring", "rect": {"sizeDelta": [64, 64]}, "transform": {"position": [0, 0, 2]},
                       "components": [{"type": "Image", "raycastTarget": false}]}]},
        {"name": "Seat", "rect": {"sizeDelta": [120, 80]}, "transform": {"position": [0, 0, 500]}, "components": [
            {"type": "BoxCollider"},
            {"type": "InputTrigger", "HoverTime": 0.5, "resizeCollider": true, "OnFinished": [
                {"target": "Door", "method": "TriggerActivate", "arg": false},
                {"target": "Tray", "method": "TriggerActivate", "arg": false}]}],
         "children": [{"name": "Amount", "rect": {}, "components": [{"type": "Image"}]}]},
        {"name": "Door", "transform": {"position": [50, 0, 0]}, "components": [
            {"type": "BoxCollider"}, {"type": "FocusPoint", "focusType": "Triggerable", "Look_Once": true}]},
        {"name": "Tray", "transform": {"position": [-50, 0, 0]}, "components": [
            {"type": "BoxCollider"}, {"type": "InputTrigger", "Look_Once": true}]}
    ]})");
    auto* seat = scene.FindByPath("Seat")->GetComponent<InputTrigger>();
    auto* door = scene.FindByPath("Door")->GetComponent<FocusPoint>();
    auto* tray = scene.FindByPath("Tray")->GetComponent<InputTrigger>();
    auto* gaze = scene.FindByPath("Head")->GetComponent<FocusRay>();
    ASSERT_TRUE(seat && door && tray && gaze);
    EXPECT_EQ(door->focusType, FocusPoint::FocusType::Triggerable);
    // Seat itself is not watched, so what the journal holds is the effect of its finish on the
    // other two.
    journal.watch(*door);
    journal.watch(*tray);

    // HoverTime 0.5 with the 1/64 s fixed step adds 1/32 per frame: the fill reaches 33/32 in
    // frame 33 and the finish follows in frame 34.
    world.step(34);
    EXPECT_EQ(gaze->current_focuspoint.get(), seat);
    // The file gives the collider no size; width and height come from sizeDelta, the depth is 20.
    EXPECT_EQ(seat->GetComponent<BoxCollider>()->size, Vector3(120, 80, 20));
    EXPECT_EQ(journal.take(), (EventJournal::Lines{"Door finished"})) << "the tray's own finish does nothing";
    EXPECT_FALSE(door->Activate);
    EXPECT_FALSE(tray->Activate);
    // The same bound method name acts differently by type: Door loses its collider along with its
    // Activate flag, Tray keeps its collider.
    EXPECT_FALSE(door->GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(tray->GetComponent<BoxCollider>()->enabled());
    // The fill has run to 33/32, but the image shows at most 1.
    EXPECT_EQ(scene.FindByPath("Seat/Amount")->GetComponent<Image>()->fillAmount(), 1.0f);
    EXPECT_EQ(scene.FindByPath("Head/Ring")->GetComponent<Image>()->fillAmount(), 0.0f);
}

}  // namespace
