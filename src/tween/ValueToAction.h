#pragma once
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldInfo.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "tween/EaseType.h"
#include "tween/ValueType.h"

class SceneObject;
class Transform;
class TypeInfo;

namespace Quenlar {

/// Animates one number somewhere in the scene from a start to an end value over a
/// duration along an easing curve, optionally back again (PingPong) and over and over
/// (Loop). Scene data binds Play and Stop.
///
/// The member is chosen by position, never by name:
/// - TargetComponent exactly a Transform (a RectTransform or any other subtype is not):
///   IndexLayer[2] picks the quantity (0 world position, 1 world rotation as Euler
///   degrees, 2 local scale, other values write nothing) and IndexLayer[3] the axis
///   (0 x, 1 y, 2 z, other values keep all three axes as they are).
/// - Any other component: TypeIndex 0 picks from its field list, 1 from its property list,
///   other values write nothing; IndexLayer[1] is the position in that list. With
///   _float_array, IndexLayer[2] is the element of the array; with `other`, IndexLayer[3]
///   is the position of the inner field in the whole field list of the compound's type.
///
/// The member lists (getField / getProperty) are rebuilt from the type registry on every
/// use: a type's own public fields in declaration order (its own static fields included,
/// its bases' statics not), then its bases' public fields; public properties in the same
/// order, a redeclared one listed once. The float filter keeps float, double and float
/// array fields and float and double properties.
///
/// Selections the scenes must not make are refused with a log warning and nothing is
/// written; the same warning is not repeated on every frame while it stays the same (a
/// successful write re-arms it):
/// - an index past the end of a list or of the array, or an IndexLayer with fewer than
///   four entries;
/// - a member whose kind does not fit valueType (e.g. a _float selection on a float-array
///   field, an inner field that is not a float or a double, a compound that is not a
///   registered record), or a read-only property;
/// - _float_array with TypeIndex 1: the float-filtered property list never holds a float
///   array, so this combination never writes;
/// - a routine that runs while TargetComponent is missing (it was destroyed or cleared
///   after Play): nothing is written, SelectItem is left as it is and the routine goes on,
///   so writes resume if a target is assigned again.
///
/// A looping tween whose duration is not positive (zero, negative or NaN) waits one frame
/// between its passes instead of restarting within the same frame without end.
class ValueToAction : public Component {
public:
    /// The scene object whose components getComponent offers.
    Ref<SceneObject> TargetObject;
    /// The component whose member is animated.
    Ref<Component> TargetComponent;
    /// 0: a field, 1: a property, other values: nothing is written.
    int TypeIndex = 0;
    /// Kept for scene data; not read.
    int ArrayIndex = 0;
    /// Whether the last listing found members; a routine starts its work only while set.
    bool SelectItem = false;
    float StartValue = 0;
    float EndValue = 0;
    /// Duration of Play() in seconds of scaled game time.
    float TimeValue = 0;
    EaseType easeType = EaseType::Linear;
    ValueType valueType = ValueType::_float;
    /// The routine started last, by Play or by a loop restart.
    RoutineHandle coro;
    bool PingPong = false;
    bool Loop = false;
    std::vector<int> IndexLayer = std::vector<int>(4, 0);

    /// Every component of TargetObject in order; nothing when TargetObject is missing.
    std::optional<std::vector<Component*>> getComponent() const;
    /// The field list of `f_type` (float-filtered when `Limit_float`). With TargetComponent
    /// missing it warns "TargetComponent is null", clears SelectItem and returns nothing;
    /// otherwise SelectItem says whether the list is non-empty. A null `f_type` lists nothing.
    std::optional<std::vector<const FieldInfo*>> getField(const TypeInfo* f_type, bool Limit_float);
    /// The property list of `f_type`, like getField.
    std::optional<std::vector<const PropertyInfo*>> getProperty(const TypeInfo* f_type, bool Limit_float);

    void InitIndexLayer();
    /// Starts the tween with StartValue, EndValue, TimeValue and easeType.
    void Play();
    void Play(float start, float end, float time, EaseType type);
    /// Stops the routine in `coro`; the member keeps the value written last.
    void Stop();

    /// One pass (forward, then backward with PingPong), restarting itself with Loop.
    /// Its first step runs inside the call that starts it.
    Routine Action(float start, float end, float time, EaseType type);

    static void Reflect(TypeBuilder<ValueToAction>& type);

private:
    /// Why a write was refused; nothing when it was written or the selection writes
    /// nothing by design (an unused TypeIndex, transform quantity or axis).
    using Refusal = std::optional<std::string>;

    void SetValue(float value);
    Refusal WriteTransform(Transform& target, float value) const;
    Refusal WriteMember(Component& target, float value);
    Refusal WriteField(Component& target, int index, float value);
    Refusal WriteArrayElement(Component& target, int index, float value);
    Refusal WriteInsideField(Component& target, int index, float value);
    Refusal WriteProperty(Component& target, int index, float value);
    Refusal WriteInsideProperty(Component& target, int index, float value);
    /// Writes `value` into inner field IndexLayer[3] of the compound held by `compound`.
    Refusal WriteInside(std::any& compound, const TypeInfo* compoundType, float value);
    void Report(const Refusal& refusal);

    std::string lastRefusal_;
};

}  // namespace Quenlar
