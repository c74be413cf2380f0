#pragma once
#include <vector>

#include "overview/SceneFaults.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/tweening/Ease.h"

class AirplaneBigPointManager;
class Image;
class Transform;

/// Calls the aircraft model into view and sends it back: Call tweens `Target` to
/// `CallingPos` and hides the map points; Out tweens it to `UncallPos`, shows the map
/// points and brings back the panels and lines of each class-panel manager that is not
/// hidden. Only map point images whose own object is active take part. Each call starts
/// a new tween without stopping one still running.
///
/// A missing target, point behaviour, manager, panel or panel line is logged once and
/// that part is skipped.
class AirPlaneMove : public Component {
public:
    /// The object that is moved (the model or its holder).
    Ref<Transform> Target;
    Vector3 CallingPos{};
    Vector3 UncallPos{};
    /// Unset is the tween facility's default ease.
    Ease CallEase = Ease::Unset;
    Ease OutEase = Ease::Unset;
    /// Seconds of both moves.
    float TweenTime = 0.3f;
    /// The map point images; each carries a PointActive.
    std::vector<Ref<Image>> PointList;
    Ref<AirplaneBigPointManager> airplaneBig;
    Ref<AirplaneBigPointManager> airplaneBig2;

    void Call();
    void Out();

    static void Reflect(TypeBuilder<AirPlaneMove>& type);

private:
    void Move(const Vector3& to, Ease ease);
    /// Shows (or hides) the PointActive of every listed image whose own object is active.
    void ShowPoints(bool show);
    void BringBack(const Ref<AirplaneBigPointManager>& manager, const char* which);

    SceneFaults faults_;
};
