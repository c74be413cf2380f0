#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

class PointManager;
class ReactionBase;
class SceneObject;
template <class T>
class TypeBuilder;

/// Slides a privacy partition out and back for a hot spot. While it runs, every hot
/// spot of the registry is off and the reaction holds; at the end the reaction withdraws.
///
/// The partition slides to EndPos in two seconds (out-quartic), waits until waitTime
/// seconds after the start of that slide, then slides back to StartPos the same way; the
/// hot spots come back and "Out" fires as it starts back. StartPos is where the
/// partition stood before the first frame, whatever the scene data says. A second Call
/// while a run is in progress starts a second run; the newer slide takes over from the
/// older one. Unset references skip their steps.
class PartitionCaller : public Component {
public:
    static constexpr float kSlideTime = 2.0f;

    // Scene data.
    /// The panel that slides.
    Ref<SceneObject> Partition;
    Ref<PointManager> pm;
    float waitTime = 3.0f;
    Ref<ReactionBase> reaction;
    /// Overwritten before the first frame with the partition's local position.
    Vector3 StartPos;
    /// The slid-out local position.
    Vector3 EndPos;

    /// Starts CallAction and returns.
    void Call();

    static void Reflect(TypeBuilder<PartitionCaller>& type);

protected:
    void Start() override;

private:
    Routine CallAction();
    void Slide(const Vector3& to);
};
