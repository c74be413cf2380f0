#pragma once
#include "gaze/FocusEnum.h"
#include "gaze/FocusPoint.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Ray.h"
#include "platform/physics/LayerMask.h"

class Image;
class SceneObject;
class SpriteRenderer;
template <class T>
class TypeBuilder;

/// The gaze pointer of the head-mounted mode, on the viewer's camera object. Once per
/// frame it casts a physics ray along the object's forward direction against Targetlayer
/// and turns the nearest hit into the focus calls of FocusPoint: On_FocusStart when the
/// gaze arrives on a point, On_FocusLeave when it goes away (the old point's leave comes
/// before the new point's start, in one frame). While disabled it casts nothing and
/// reports no leave.
///
/// Gaze feedback: `fillAmountImage` is the ring that a dwelling point fills, and
/// `hit_point` the marker, which the ray keeps turned toward itself and never moves.
/// Both are placed by the scene in front of the camera, as children of its object on its
/// forward axis (the ring on a world-space canvas, not a raycast target, so that neither
/// hides what lies behind it from pointers).
class FocusRay : public Component {
public:
    // Scene data; the first, third and fourth are overwritten at run time.
    FocusEnum focus_status = FocusEnum::NotDetecting;
    LayerMask Targetlayer{};
    Ray _FocusRay{Vector3::zero(), Vector3::zero()};
    Ref<FocusPoint> current_focuspoint;

private:
    /// The point that received the last On_FocusStart.
    Ref<FocusPoint> last_focuspoint;

public:
    /// The fill ring: a filled image with a full-circle radial fill from the top,
    /// counter-clockwise.
    Ref<Image> fillAmountImage;
    /// The gaze marker.
    Ref<SpriteRenderer> hit_point;

    /// The object of the point under the gaze; nullptr when there is none.
    SceneObject* Get_CurrentObj() const;

    static void Reflect(TypeBuilder<FocusRay>& type);

protected:
    void Start() override;
    void Update() override;
    /// While a scene is edited the per-frame step keeps the ring's fill style.
    bool RunInEditMode() const override { return true; }

private:
    void CastRay();
    void Raycast_Leave();
    void TurnMarker();
    void KeepRingStyle();
};
