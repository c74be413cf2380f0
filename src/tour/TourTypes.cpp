/*
 * Makes the tour's data types and components known to the global type registry under string names.
 * The gaze and camera registrations run first, as the tour components use types from those
 * modules.
 */
#include "tour/TourTypes.h"

#include "camera/CameraTypes.h"
#include "gaze/GazeTypes.h"
#include "platform/core/TypeRegistry.h"
#include "tour/PlayerPointCount.h"
#include "tour/PlayerReadPoint.h"
#include "tour/PointCountManager.h"
#include "tour/PointManager.h"
#include "tour/PointObj.h"
#include "tour/Points.h"
#include "tour/SkyboxBlending.h"
#include "tour/SkyboxSwitch.h"

void RegisterTourTypes() {
    RegisterGazeTypes();
    RegisterCameraTypes();
    TypeRegistry& registry = TypeRegistry::Global();
    // The numbers repeat the enumerators' values in PlayerReadPoint.h and have to change together
    // with them.
    registry.AddEnum<PlayerReadPoint::Scene>("PlayerReadPoint::Scene", {{"Business", 0}, {"Economy", 1}});
    // Points and PlayerPointCount are plain data and name no base; the types below name Component
    // as theirs.
    registry.Add<Points>("Points");
    registry.Add<PlayerPointCount>("PlayerPointCount");
    registry.Add<PointManager, Component>("PointManager");
    registry.Add<PointObj, Component>("PointObj");
    registry.Add<PlayerReadPoint, Component>("PlayerReadPoint");
    registry.Add<PointCountManager, Component>("PointCountManager");
    registry.Add<SkyboxBlending, Component>("SkyboxBlending");
    registry.Add<SkyboxSwitch, Component>("SkyboxSwitch");
}
