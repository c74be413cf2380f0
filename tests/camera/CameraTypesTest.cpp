/*
 * Checks the camera types as scene data sees them: the names and order of their registered fields,
 * the numbers of their mode enumerations, and the operations that a click list can call by name.
 * The first test reads the type registry alone; the second loads a scene, steps it once so that
 * the components start, then invokes one click list and reads the effects. The registry is global
 * and the CameraWorld constructor registers the camera types in it, so each test builds a world
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "camera/BasicSetting.h"
#include "camera/CameraModeSwitch.h"
#include "camera/FitDistance.h"
#include "camera/FitSizeByDistance.h"
#include "camera/VRModeSelect.h"
#include "camera/VRModeSwitcher.h"
#include "camera/WorldPointSetting.h"
#include "CameraWorld.h"
#include "platform/core/EventList.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/DeviceBridge.h"

namespace {

class Clicks : public Component {
public:
    EventList onClick;
    static void Reflect(TypeBuilder<Clicks>& type) { type.field("onClick", &Clicks::onClick); }
};

// The result of Find is used unchecked, so the type has to be registered before this is called.
std::vector<std::string> FieldNames(const char* type) {
    std::vector<std::string> names;
    for (const FieldInfo& field : TypeRegistry::Global().Find(type)->OwnFields()) names.push_back(field.name);
    return names;
}

using Names = std::vector<std::string>;

// The world is built for its constructor, which registers the types. Scene data refers to fields
// by these exact spellings, so changing one breaks the scenes that set it.
TEST(CameraTypesTest, FieldsInDeclarationOrderAndBothModeEnumerations) {
    CameraWorld world;
    const TypeRegistry& registry = TypeRegistry::Global();
    EXPECT_EQ(FieldNames("CameraModeSwitch"),
              (Names{"mode", "eventSystem", "ProgressVR", "WorldSapceCanvas", "OverlayCanvas", "CamTransform"}));
    EXPECT_EQ(FieldNames("VRModeSwitcher"), (Names{"mode", "text"}));
    EXPECT_EQ(FieldNames("FitDistance"), (Names{"Distance", "Target", "dis", "lerp", "nowDis", "reflash"}));
    EXPECT_EQ(FieldNames("FitSizeByDistance"), (Names{"TargetObj", "BaseDistance", "Size", "nowDis", "refleshSize"}));
    EXPECT_EQ(FieldNames("BasicSetting"), (Names{"isFirst"}));
    EXPECT_EQ(FieldNames("NerverDieCam"), (Names{"immortalCam"}));
    using Enumerators = std::vector<std::pair<std::string, int>>;
    // The two enumerations number VR differently, 2 here and 1 below, so a numeric argument in
    // scene data has to match the component it targets.
    EXPECT_EQ(registry.Find("CameraModeSwitch::CameraMode")->Enumerators(),
              (Enumerators{{"none", 0}, {"Panorama", 1}, {"VR", 2}}));
    EXPECT_EQ(registry.Find("VRModeSwitcher::CameraMode")->Enumerators(), (Enumerators{{"none", 0}, {"VR", 1}}));
    for (const char* type : {"GyroController", "resetRotation", "CameraRotationOffset", "SetApplicationBrightnessTo",
                             "VRModeSelect", "WorldPointSetting"})
        EXPECT_NE(registry.Find(type), nullptr) << type;
}

TEST(CameraTypesTest, SceneDataSetsFieldsByNameAndBindsTheOperations) {
    CameraWorld world;
    TypeRegistry::Global().Add<Clicks, Component>("Clicks");
    // The bindings name no component, so the method name has to identify it on the target object.
    Scene& scene = world.load(R"({"name": "Cabin", "objects": [
        {"name": "Viewer", "transform": {"position": [0, 0, 0]}, "components": [{"type": "GyroController"}]},
        {"name": "Rig", "components": [{"type": "resetRotation"}], "children": [
            {"name": "Head", "transform": {"rotation": [0, 30, 0]}, "components": [
                {"type": "VRModeSwitcher", "mode": "VR"}]}]},
        {"name": "Panel", "transform": {"position": [0, 0, 12]}, "components": [
            {"type": "FitDistance", "Distance": 4, "Target": "Viewer", "reflash": false},
            {"type": "FitSizeByDistance", "TargetObj": "Viewer", "BaseDistance": 2},
            {"type": "MeshRenderer"}, {"type": "WorldPointSetting", "target": "Rig/Head"}]},
        {"name": "Settings", "components": [{"type": "VRModeSelect", "NowMode": "from scene"}, {"type": "BasicSetting"},
            {"type": "SetApplicationBrightnessTo"}, {"type": "CameraRotationOffset"}]},
        {"name": "Menu", "components": [{"type": "Clicks", "onClick": [
            {"target": "Settings", "method": "setMode", "arg": "VR"},
            {"target": "Settings", "method": "set", "arg": 0.25},
            {"target": "Settings", "method": "SetIsFirst", "arg": false},
            {"target": "Rig", "method": "OffsetHeadRotation"},
            {"target": "Panel", "method": "SetSize"},
            {"target": "Rig/Head", "method": "SwitchMode", "arg": 0}]}]}
    ]})");
    world.step();
    FitDistance& fit = *scene.FindByPath("Panel")->GetComponent<FitDistance>();
    EXPECT_FLOAT_EQ(fit.Distance, 4);
    EXPECT_FLOAT_EQ(fit.dis, 12);
    // FitDistance first brings the panel from 12 to 4 units, and 4 / 2 gives 2. Fitted before the
    // move, the size would be 12 / 2 = 6.
    EXPECT_FLOAT_EQ(scene.FindByPath("Panel")->GetComponent<FitSizeByDistance>()->Size, 2) << "fitted after the move";
    VRModeSwitcher& switcher = *scene.FindByPath("Rig/Head")->GetComponent<VRModeSwitcher>();
    EXPECT_EQ(switcher.mode, VRModeSwitcher::CameraMode::VR);
    EXPECT_EQ(scene.FindByPath("Settings")->GetComponent<VRModeSelect>()->NowMode, "");

    scene.FindByPath("Menu")->GetComponent<Clicks>()->onClick.Invoke();
    DeviceBridge::FlushUiThread();
    EXPECT_EQ(Settings::Current().GetString("VRMode"), "VR");
    EXPECT_FLOAT_EQ(Screen::brightness(), 0.25f);
    EXPECT_FALSE(BasicSetting::isFirst);
    // The head is turned by 30 degrees, so the rig takes -30, which reads back as 330.
    EXPECT_NEAR(scene.FindByPath("Rig")->transform().localEulerAngles().y, 330, 1e-3f);
    EXPECT_EQ(switcher.mode, VRModeSwitcher::CameraMode::none);
    EXPECT_TRUE(Log::Texts(Log::Level::Error).empty());

    // Both values are static and outlive the world, so they are set again for tests that follow in
    // the same process.
    BasicSetting::isFirst = true;
    Screen::SetBrightness(1.0f);
}

}  // namespace
