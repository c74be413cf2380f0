#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

class SceneObject;
template <class T>
class TypeBuilder;

/// The base of every hot spot: a scene object the user can look at. A gaze ray (FocusRay)
/// reports the arrival of the gaze (On_FocusStart) and its departure (On_FocusLeave); in
/// between, the point times the look on the real-time clock and reports it through four
/// event lists: OnStart, OnSelecting (once per frame of the look, the first time in the
/// frame it begins), OnLeave and OnFinished (the look lasted RequireTime; Triggerable
/// points only). While a dwell runs it also fills the looking ray's ring.
///
/// The focus operations are virtual and always called virtually, in this slot order:
/// Start (empty here), On_FocusStart, On_FocusLeave, On_FocusSelect, On_FocusEnd.
class FocusPoint : public Component {
public:
    enum class FocusType : int32_t {
        HoverOnly = 0,    ///< start, selecting and leave; never finishes by gaze
        Triggerable = 1,  ///< finishes after RequireTime seconds of uninterrupted gaze
    };

    // Scene data.
    FocusType focusType = FocusType::HoverOnly;
    /// While false, the arrival of the gaze is ignored (the leave is still reported).
    bool Activate = true;
    /// Finishing the dwell switches off the point's collider.
    bool Look_Once = false;
    float RequireTime = 3.0f;
    float CDTime = 0.3f;
    EventList OnStart;
    EventList OnSelecting;
    EventList OnLeave;
    EventList OnFinished;

protected:
    /// The local scale before any effect; filled by points that scale themselves.
    Vector3 origin_scale{};

private:
    /// The object of the ray looking at the point; empty while nobody looks. The running
    /// routines live only while it is present.
    Ref<SceneObject> ray_targetobject;
    RoutineHandle coro;

public:
    /// Progress of the current dwell, 0 … 1.
    float FillAmount = 0.0f;

protected:
    /// Real-time clock reading at which the current dwell started.
    float nowTime = 0.0f;
    /// How long the current look has been selecting; CDTime once a dwell finished.
    float currentcd = 0.0f;

public:
    /// The gaze of the ray on `input_rayobj` arrived.
    virtual void On_FocusStart(SceneObject* input_rayobj);
    /// The gaze left.
    virtual void On_FocusLeave();
    /// Starts one more selecting routine (its handle is not kept).
    virtual void On_FocusSelect();
    /// Completes the dwell: collider off with Look_Once, ring emptied, OnFinished.
    virtual void On_FocusEnd();

    /// Sets Activate; switching a point off also reports it finished.
    void TriggerActivate(bool input);
    float GetFillAmount() const { return FillAmount; }

    static void Reflect(TypeBuilder<FocusPoint>& type);

protected:
    void Start() override {}

private:
    /// FillAmount, and the ring of the looking ray when there is one.
    void SetFillAmount(float value);
    /// The dwell of a Triggerable point.
    Routine on_FocusStart();
    /// OnSelecting once per frame while a ray looks.
    Routine on_FocusSelect();
};
