#pragma once
#include <cstdint>

#include "overview/SceneFaults.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

/// Turns its object every frame so that the chosen side faces away from the look-at
/// object (the main camera's object when none is set), with optional locks that hold
/// Euler axes at their previous values. Changing the side releases every lock in the
/// next step; the side last seen starts as Forward, so a scene that sets another side
/// has its locks released in the first step.
///
/// The rotation is worked out from world positions but applied as the local rotation:
/// exact for an object whose parents are not rotated. Without a look-at object (and no
/// main camera) the object stays as it is; the fault is logged once.
class LookAtScript : public Component {
public:
    enum class LookDirection : std::int32_t { Forward = 0, Back = 1, Left = 2, Right = 3, Top = 4, Down = 5 };

    /// A set flag holds that Euler axis of the object at its previous value.
    struct LockAxisEnum {
        bool X = false;
        bool Y = false;
        bool Z = false;

        static void Reflect(TypeBuilder<LockAxisEnum>& type);
    };

    /// The object to turn from.
    Ref<SceneObject> LookAtObject;
    /// Which side of the object is turned away from it.
    LookDirection Look_Direction = LookDirection::Forward;
    LockAxisEnum LockAxis;

    /// The per-frame step.
    void LookAt();

    static void Reflect(TypeBuilder<LookAtScript>& type);

protected:
    void Start() override;
    void Update() override { LookAt(); }

private:
    /// The Euler angles that turn `Look_Direction`'s side along the look rotation `e`.
    Vector3 SideAngles(const Vector3& e) const;
    Vector3 ApplyLocks(const Vector3& angles) const;

    /// Euler angles of the local rotation at the start of the current step.
    Vector3 old_object_rotation{};
    /// Look_Direction at the end of the previous step.
    LookDirection old_look_direction = LookDirection::Forward;
    SceneFaults faults_;
};
