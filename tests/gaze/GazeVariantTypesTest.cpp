/*
 * Checks the public fields and bases of the further gaze components in the type registry, then
 * their use from scene data. The scene test loads a JSON scene, reads back the converted values
 * and invokes the switch point's events directly, so the manager's effect shows without a frame
 * being stepped. The manager's record list ties the two halves together: disabling fills it and
 * reverting brings the points back on.
 */
#include "GazeWorld.h"
#include "gaze/FocusPoint_Manager.h"
#include "gaze/FocusPoint_ScaleEffect.h"
#include "platform/core/TypeRegistry.h"

namespace {

using Names = std::vector<std::string>;

// Keeps the order in which the registry lists the fields; the comparisons below depend on that
// order.
Names PublicFields(const TypeInfo& type) {
    Names names;
    for (const FieldInfo* field : type.Fields())
        if (field->isPublic) names.push_back(field->name);
    return names;
}

TEST(GazeVariantTypesTest, PublicFieldsKeepTheirDeclarationOrder) {
    RegisterGazeTypes();
    const TypeRegistry& registry = TypeRegistry::Global();
    const Names point{"focusType", "Activate", "Look_Once", "RequireTime", "CDTime", "OnStart",
                      "OnSelecting", "OnLeave", "OnFinished", "FillAmount"};
    // Takes the list by value and appends the base's names to that copy, since a derived type is
    // expected to list its own fields first.
    auto withPoint = [&point](Names own) {
        own.insert(own.end(), point.begin(), point.end());
        return own;
    };
    const struct {
        const char* type;
        Names fields;
        // Null for FocusPointData, whose row therefore skips the base check.
        const char* base;
    } cases[] = {
        {"FocusPoint_Trigger", withPoint({"IsTrigger", "TriggerEvent"}), "FocusPoint"},
        {"FocusPoint_ScaleEffect", withPoint({"TweenType", "scalefactor", "duration"}), "FocusPoint"},
        {"FocusPointData", {"fp_name", "fb_isactivate"}, nullptr},
        {"FocusPoint_Manager", {"initial_trigger_activate"}, "Component"},
        {"CorrectionVRMode", {"progress"}, "Component"},
        {"EventFocusPoint", {"OnEnter", "OnExit", "OnClick", "OnHover", "isHovering", "HoverTime", "CDTime", "progress"},
         "Component"},
        {"ProgressShow", {"progressImg"}, "Component"},
        {"VRPointerFocusRay", {"HoverTime", "CDTime", "currentObject"}, "Component"},
        {"TriggerEvent", {"button", "focusPoint", "OnTrigger"}, "Component"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const TypeInfo* type = registry.Find(c.type);
        // The type is dereferenced right after, so a missing registration has to end the test
        // here.
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(PublicFields(*type), c.fields);
        if (c.base) {
            EXPECT_TRUE(type->IsA(*registry.Find(c.base)));
        }
    }
}

class GazeVariantSceneTest : public GazeTest {};

TEST_F(GazeVariantSceneTest, SceneDataNamesTheEaseAndHoldsTheSwitchRecordsAndBindsTheSwitch) {
    lookAway();
    // The ease is written as an enumerator name, the record list as an array of objects. Switch
    // targets itself by object name, so its point's events reach the manager beside it. No object
    // has a collider, so no gaze can fire these events.
    Scene& scene = world.load(R"({"name": "Cabin", "objects": [
        {"name": "Seat", "components": [{"type": "FocusPoint_ScaleEffect", "TweenType": "Linear", "scalefactor": 2}]},
        {"name": "Switch", "components": [
            {"type": "FocusPoint_Manager", "initial_trigger_activate": [{"fp_name": "Old", "fb_isactivate": true}]},
            {"type": "FocusPoint", "OnStart": [{"target": "Switch", "method": "Disable_All_Object"}],
             "OnLeave": [{"target": "Switch", "method": "Revert_All_Object"}]}]}
    ]})");
    auto& seat = *scene.FindByPath("Seat")->GetComponent<FocusPoint_ScaleEffect>();
    EXPECT_EQ(seat.TweenType, Ease::Linear);
    EXPECT_EQ(seat.scalefactor, 2.0f);
    auto& manager = *scene.FindByPath("Switch")->GetComponent<FocusPoint_Manager>();
    // Has to hold before element 0 is read.
    ASSERT_EQ(manager.initial_trigger_activate.size(), 1u);
    EXPECT_EQ(manager.initial_trigger_activate[0].fp_name, "Old");
    EXPECT_TRUE(manager.initial_trigger_activate[0].fb_isactivate);

    auto& switchPoint = *scene.FindByPath("Switch")->GetComponent<FocusPoint>();
    // Runs the bound methods at once; no world step is needed before the checks.
    switchPoint.OnStart.Invoke();
    EXPECT_FALSE(seat.Activate);
    // The switch point is switched off as well: the manager does not spare the point on its own
    // object.
    EXPECT_FALSE(switchPoint.Activate);
    // Seat's derived point and Switch's own point give two records. Had "Old" been kept, there
    // would be three.
    EXPECT_EQ(manager.initial_trigger_activate.size(), 2u) << "replaced by one record per point found";
    // Both points were active before the disabling, so reverting must turn both on again.
    switchPoint.OnLeave.Invoke();
    EXPECT_TRUE(seat.Activate);
    EXPECT_TRUE(switchPoint.Activate);
}

}  // namespace
