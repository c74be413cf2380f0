/*
 * Fills the global type registry with everything the overview scenes use, engine types first and
 * then the overview's own. Components are added with Component as their base, plain records
 * without one, and enumerations as explicit pairs of name and value. The names are string
 * literals, separate from the C++ identifiers, so renaming a class does not rename its registered
 * type.
 */
#include "overview/OverviewTypes.h"

#include "overview/AirPlaneMove.h"
#include "overview/AirplaneBigPointManager.h"
#include "overview/AirplanePointManager.h"
#include "overview/AirplaneRotation.h"
#include "overview/BusinessChairManager.h"
#include "overview/CanvasGroupFade.h"
#include "overview/ChairRandomData.h"
#include "overview/ChairRandomManager.h"
#include "overview/ClassLineDraw.h"
#include "overview/EconomyChairRandom.h"
#include "overview/LookAtScript.h"
#include "overview/PointActive.h"
#include "overview/PointFallow.h"
#include "overview/ViewModeManager.h"
#include "platform/PlatformTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UiTypes.h"

void RegisterOverviewTypes() {
    RegisterPlatformTypes();
    // RegisterPlatformTypes has already called this once, so the UI registration has to accept a
    // second call.
    RegisterUiTypes();
    TypeRegistry& registry = TypeRegistry::Global();

    registry.Add<AirplaneRotation, Component>("AirplaneRotation");

    registry.Add<PointFallow, Component>("PointFallow");
    registry.Add<PointActive, Component>("PointActive");
    registry.Add<AirplanePointManager, Component>("AirplanePointManager");
    registry.Add<ViewModeManager, Component>("ViewModeManager");

    registry.AddEnum<AirplaneBigPointManager::HideItem>("AirplaneBigPointManager::HideItem",
                                                        {{"Business", 0}, {"Economy", 1}, {"Both", 2}});
    registry.Add<ClassLineDraw, Component>("ClassLineDraw");
    registry.Add<AirplaneBigPointManager, Component>("AirplaneBigPointManager");
    registry.Add<CanvasGroupFade, Component>("CanvasGroupFade");

    registry.Add<AirPlaneMove, Component>("AirPlaneMove");

    // The values run from 0 to 3 although the letters skip, so K is 3 and not its place in the
    // alphabet.
    registry.AddEnum<BusinessChairManager::ChairEnglish>("BusinessChairManager::ChairEnglish",
                                                         {{"A", 0}, {"D", 1}, {"G", 2}, {"K", 3}});
    registry.Add<BusinessChairManager, Component>("BusinessChairManager");
    registry.Add<ChairRandomManager, Component>("ChairRandomManager");
    registry.Add<ChairRandomData>("ChairRandomData");
    registry.Add<EconomyChairRandom, Component>("EconomyChairRandom");
    // These pairs repeat the enumerators by hand; a new side needs an entry here as well as a case
    // in LookAtScript::SideAngles.
    registry.AddEnum<LookAtScript::LookDirection>(
        "LookAtScript::LookDirection",
        {{"Forward", 0}, {"Back", 1}, {"Left", 2}, {"Right", 3}, {"Top", 4}, {"Down", 5}});
    registry.Add<LookAtScript::LockAxisEnum>("LookAtScript::LockAxisEnum");
    registry.Add<LookAtScript, Component>("LookAtScript");
}
