#pragma once
#include <memory>
#include <string>
#include <vector>

#include "camera/VRModeSwitcher.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tour/PointDictionary.h"

class InputTrigger;
class PointObj;
class SceneObject;
template <class T>
class TypeBuilder;

/// A registry of tour hot spots (a cabin's Up or Down set): its hot spots, its walking
/// hot spot and the keys seen there. It switches all its hot spots off and on while
/// something else holds the stage, replays "Saw" on the hot spots already seen, and sets
/// every hot spot's fill mode for a view mode.
///
/// The keys in BothKey are seen in one dictionary shared by every registry of the
/// process (BothSawPoints); the progress record replaces it at every cabin load.
class PointManager : public Component {
public:
    // Scene data.
    std::vector<Ref<PointObj>> PointList;
    Ref<SceneObject> WalkPoint;
    /// Further hot spots whose fill mode follows InputMode.
    std::vector<Ref<InputTrigger>> extraPoint;
    /// Overwritten every frame: the number of entries of PointList.
    int allPoint = 0;
    /// Overwritten every frame: the number of keys in SawPoints.
    int TriggerPoints = 0;
    /// The seen keys of this registry with their counts. The progress record makes this
    /// the very dictionary it stores, so a change here is a change of the record.
    std::shared_ptr<PointDictionary> SawPoints = std::make_shared<PointDictionary>();
    /// The seen keys shared by both cabins, for the whole process.
    inline static std::shared_ptr<PointDictionary> BothSawPoints = std::make_shared<PointDictionary>();
    /// Keys whose seen state is shared by both cabins; compared exactly (case-sensitive).
    inline static std::vector<std::string> BothKey = {"noise", "humidity", "Light", "SmartPhone", "Window"};
    Ref<SceneObject> LoadingCircle;
    Ref<SceneObject> LoadingCircleVR;

    /// Shows (alpha 1, hit-testable, collider on) or hides every listed hot spot, and the
    /// walking hot spot with them; the loading circles show while the hot spots are off.
    /// The extra hot spots are not touched.
    void SetAllActive(bool active);
    /// Sets the trigger "Saw" on every listed hot spot whose key is seen, once for its
    /// registry's set and once more for the shared set.
    void CheckSaw();
    /// VR: the hot spots fill by dwell; any other mode (none, the hand-held view): they
    /// show full while hovered and finish by a click. Applies to the listed, the walking
    /// and the extra hot spots.
    void InputMode(VRModeSwitcher::CameraMode mode);

    static bool IsSharedKey(const std::string& key);

    static void Reflect(TypeBuilder<PointManager>& type);

protected:
    void Start() override;
    void Update() override;

private:
    void ShowPoint(SceneObject& point, bool active);
    void CountEntries();
};
