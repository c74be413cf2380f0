#include "camera/CameraTypes.h"

#include "camera/BasicSetting.h"
#include "camera/CameraModeSwitch.h"
#include "camera/CameraRotationOffset.h"
#include "camera/FitDistance.h"
#include "camera/FitSizeByDistance.h"
#include "camera/GyroController.h"
#include "camera/NerverDieCam.h"
#include "camera/SetApplicationBrightnessTo.h"
#include "camera/VRModeSelect.h"
#include "camera/VRModeSwitcher.h"
#include "camera/WorldPointSetting.h"
#include "camera/resetRotation.h"
#include "gaze/GazeTypes.h"
#include "platform/core/TypeRegistry.h"

void RegisterCameraTypes() {
    RegisterGazeTypes();
    TypeRegistry& registry = TypeRegistry::Global();
    registry.AddEnum<CameraModeSwitch::CameraMode>("CameraModeSwitch::CameraMode",
                                                   {{"none", 0}, {"Panorama", 1}, {"VR", 2}});
    registry.Add<CameraModeSwitch, Component>("CameraModeSwitch");
    registry.AddEnum<VRModeSwitcher::CameraMode>("VRModeSwitcher::CameraMode", {{"none", 0}, {"VR", 1}});
    registry.Add<VRModeSwitcher, Component>("VRModeSwitcher");
    registry.Add<VRModeSelect, Component>("VRModeSelect");
    registry.Add<BasicSetting, Component>("BasicSetting");
    registry.Add<GyroController, Component>("GyroController");
    registry.Add<resetRotation, Component>("resetRotation");
    registry.Add<CameraRotationOffset, Component>("CameraRotationOffset");
    registry.Add<NerverDieCam, Component>("NerverDieCam");
    registry.Add<SetApplicationBrightnessTo, Component>("SetApplicationBrightnessTo");
    registry.Add<FitDistance, Component>("FitDistance");
    registry.Add<FitSizeByDistance, Component>("FitSizeByDistance");
    registry.Add<WorldPointSetting, Component>("WorldPointSetting");
}
