/*
 * Drives a number on a component over time. Play starts Action as a routine, which gets the eased
 * value from ValueTo::to each frame and hands it to SetValue. SetValue sends a plain Transform to
 * WriteTransform and any other component to WriteMember, which branches on TypeIndex and valueType
 * to a member writer. The writers look the member up again by position on each write and return a
 * refusal text for Report to log. Action does nothing unless SelectItem is set, as a getField or
 * getProperty listing that finds members does.
 */
#include "tween/ValueToAction.h"

#include <algorithm>
#include <any>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "tween/ValueTo.h"

namespace Quenlar {

namespace {

// SetValue checks this length once, so the writers below read entries 1 to 3 without testing it
// again.
constexpr std::size_t kIndexLayerSize = 4;

bool IsFloatOrDouble(ValueKind kind) { return kind == ValueKind::Float || kind == ValueKind::Double; }

// A float array passes the float filter too, so a _float selection can land on one; AsKind then
// refuses it.
bool IsListed(const FieldInfo& field, const TypeInfo& type, bool floatsOnly) {
    if (!field.isPublic) return false;
    if (field.isStatic && field.owner != &type) return false;  // only the type's own statics
    return !floatsOnly || IsFloatOrDouble(field.kind) || field.kind == ValueKind::FloatArray;
}

bool IsListed(const PropertyInfo& property, bool floatsOnly) {
    return property.isPublic && (!floatsOnly || IsFloatOrDouble(property.kind));
}

// Keeps the order of type->Fields(), because IndexLayer stores positions in this list. The filter
// shifts them: with a public int followed by a public float, the float is at 0 in the filtered
// list and at 1 in the full one.
std::vector<const FieldInfo*> FieldList(const TypeInfo* type, bool floatsOnly) {
    std::vector<const FieldInfo*> fields;
    if (!type) return fields;
    for (const FieldInfo* field : type->Fields())
        if (IsListed(*field, *type, floatsOnly)) fields.push_back(field);
    return fields;
}

std::vector<const PropertyInfo*> PropertyList(const TypeInfo* type, bool floatsOnly) {
    std::vector<const PropertyInfo*> properties;
    if (!type) return properties;
    for (const PropertyInfo* property : type->Properties())
        if (IsListed(*property, floatsOnly)) properties.push_back(property);
    return properties;
}

// The result points to the member description, not into the list, so callers may pass a temporary
// list.
template <class Member>
const Member* At(const std::vector<const Member*>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

/// The value as the member's own number type (a double receives it widened).
std::optional<std::any> AsKind(ValueKind kind, float value) {
    if (kind == ValueKind::Float) return std::any(value);
    if (kind == ValueKind::Double) return std::any(static_cast<double>(value));
    return std::nullopt;
}

// The vector is a copy, so an axis outside 0 to 2 returns it as it came and the setter rewrites
// the current value.
Vector3 WithAxis(Vector3 vector, int axis, float value) {
    if (axis >= 0 && axis <= 2) vector[axis] = value;
    return vector;
}

std::string NoEntry(const char* list, int index) {
    return "nothing at position " + std::to_string(index) + " of the " + list + " list";
}

std::string WrongKind(const std::string& member, ValueKind kind, const char* wanted) {
    return member + " holds " + ValueKindName(kind) + ", not " + wanted;
}

}  // namespace

std::optional<std::vector<Component*>> ValueToAction::getComponent() const {
    if (!TargetObject) return std::nullopt;
    return TargetObject->GetComponents<Component>();
}

// SelectItem is rewritten on every call, also by the lookups a running tween makes, so an empty
// list found in mid-tween can keep a loop from starting its next pass.
std::optional<std::vector<const FieldInfo*>> ValueToAction::getField(const TypeInfo* f_type, bool Limit_float) {
    if (!TargetComponent) {
        Log::Warning("TargetComponent is null");
        SelectItem = false;
        return std::nullopt;
    }
    std::vector<const FieldInfo*> fields = FieldList(f_type, Limit_float);
    SelectItem = !fields.empty();
    return fields;
}

std::optional<std::vector<const PropertyInfo*>> ValueToAction::getProperty(const TypeInfo* f_type,
                                                                           bool Limit_float) {
    if (!TargetComponent) {
        Log::Warning("TargetComponent is null");
        SelectItem = false;
        return std::nullopt;
    }
    std::vector<const PropertyInfo*> properties = PropertyList(f_type, Limit_float);
    SelectItem = !properties.empty();
    return properties;
}

void ValueToAction::InitIndexLayer() { std::fill(IndexLayer.begin(), IndexLayer.end(), 0); }

void ValueToAction::Play() { Play(StartValue, EndValue, TimeValue, easeType); }

// Action runs up to its first wait inside StartRoutine, before coro is assigned. A loop restart
// comes after at least one wait, so this assignment cannot overwrite the handle it stores.
void ValueToAction::Play(float start, float end, float time, EaseType type) {
    coro = StartRoutine(Action(start, end, time, type));
}

void ValueToAction::Stop() { StopRoutine(coro); }

// The four arguments are kept for the whole tween, loop restarts included, so changing StartValue
// or TimeValue meanwhile has no effect on it. PingPong and Loop are read when the pass gets to
// them, and the selection fields on each write.
Routine ValueToAction::Action(float start, float end, float time, EaseType type) {
    if (!SelectItem) co_return;
    // With time 1 and frames of 0.4 this writes at 0, 0.4 and 0.8, and progress 1 is left to the
    // write after the loop. A zero, negative or NaN time skips the loop, so t / time never divides
    // by zero.
    for (float t = 0; t < time; t += Time::deltaTime()) {
        SetValue(ValueTo::to(start, end, t / time, type));
        co_await NextFrame{};
    }
    SetValue(ValueTo::to(start, end, 1, type));
    if (PingPong) {
        for (float t = 0; t < time; t += Time::deltaTime()) {
            SetValue(ValueTo::to(start, end, 1 - t / time, type));
            co_await NextFrame{};
        }
        SetValue(ValueTo::to(start, end, 0, type));
    }
    if (Loop) {
        // A pass that takes no time would otherwise restart within this frame forever.
        if (!(time > 0)) co_await NextFrame{};
        // The next pass is a new routine whose handle replaces the old one, so Stop reaches it. If
        // SelectItem is still set, its first value is written in this same frame.
        coro = StartRoutine(Action(start, end, time, type));
    }
}

void ValueToAction::SetValue(float value) {
    Component* target = TargetComponent.get();
    if (!target) return Report("TargetComponent is null, nothing written");
    if (IndexLayer.size() < kIndexLayerSize) return Report("IndexLayer needs four entries");
    // The exact type test makes the static_cast valid and sends subtypes of Transform down the
    // member route.
    if (typeid(*target) == typeid(Transform)) return Report(WriteTransform(static_cast<Transform&>(*target), value));
    Report(WriteMember(*target, value));
}

// The setters take whole vectors, so the current one is read, one axis is replaced and all three
// are written back. For the rotation the other two angles are read afresh from the target each
// time.
ValueToAction::Refusal ValueToAction::WriteTransform(Transform& target, float value) const {
    const int axis = IndexLayer[3];
    switch (IndexLayer[2]) {
        case 0: target.SetPosition(WithAxis(target.position(), axis, value)); break;
        case 1: target.SetRotation(Quaternion::Euler(WithAxis(target.eulerAngles(), axis, value))); break;
        case 2: target.SetLocalScale(WithAxis(target.localScale(), axis, value)); break;
        default: break;
    }
    return std::nullopt;
}

ValueToAction::Refusal ValueToAction::WriteMember(Component& target, float value) {
    const int index = IndexLayer[1];
    if (TypeIndex == 0) {
        switch (valueType) {
            case ValueType::_float: return WriteField(target, index, value);
            case ValueType::_float_array: return WriteArrayElement(target, index, value);
            case ValueType::other: return WriteInsideField(target, index, value);
        }
        return "valueType " + std::to_string(static_cast<int>(valueType)) + " is no kind of member";
    }
    if (TypeIndex == 1) {
        switch (valueType) {
            case ValueType::_float: return WriteProperty(target, index, value);
            case ValueType::_float_array: return "a float array cannot be tweened through a property";
            case ValueType::other: return WriteInsideProperty(target, index, value);
        }
        return "valueType " + std::to_string(static_cast<int>(valueType)) + " is no kind of member";
    }
    return std::nullopt;
}

ValueToAction::Refusal ValueToAction::WriteField(Component& target, int index, float value) {
    // getField returns nothing only when TargetComponent is missing, and SetValue has just checked
    // that, so the dereference holds. The other writers rely on the same check.
    const FieldInfo* field = At(*getField(target.GetType(), true), index);
    if (!field) return NoEntry("float field", index);
    std::optional<std::any> number = AsKind(field->kind, value);
    if (!number) return WrongKind("field " + field->name, field->kind, "a float or a double");
    field->SetOn(target, *number);
    return std::nullopt;
}

ValueToAction::Refusal ValueToAction::WriteArrayElement(Component& target, int index, float value) {
    const FieldInfo* field = At(*getField(target.GetType(), true), index);
    if (!field) return NoEntry("float field", index);
    if (field->kind != ValueKind::FloatArray) return WrongKind("field " + field->name, field->kind, "a float array");
    // The kind check above makes this cast match. It copies the whole array; the change reaches
    // the component only through SetOn below.
    auto array = std::any_cast<std::vector<float>>(field->GetFrom(target));
    const int element = IndexLayer[2];
    if (element < 0 || static_cast<std::size_t>(element) >= array.size())
        return "field " + field->name + " has no element " + std::to_string(element);
    array[static_cast<std::size_t>(element)] = value;
    field->SetOn(target, std::any(std::move(array)));
    return std::nullopt;
}

ValueToAction::Refusal ValueToAction::WriteInsideField(Component& target, int index, float value) {
    const FieldInfo* field = At(*getField(target.GetType(), false), index);
    if (!field) return NoEntry("field", index);
    std::any compound = field->GetFrom(target);
    // WriteInside changes the copy in compound. A refusal leaves before SetOn, so the component
    // keeps its value.
    if (Refusal refusal = WriteInside(compound, field->ValueTypeInfo(), value))
        return "field " + field->name + ": " + *refusal;
    field->SetOn(target, compound);
    return std::nullopt;
}

ValueToAction::Refusal ValueToAction::WriteProperty(Component& target, int index, float value) {
    const PropertyInfo* property = At(*getProperty(target.GetType(), true), index);
    if (!property) return NoEntry("float property", index);
    // Tested before the kind, so a read-only property is reported as such whatever it holds.
    if (!property->set) return "property " + property->name + " is read-only";
    std::optional<std::any> number = AsKind(property->kind, value);
    if (!number) return WrongKind("property " + property->name, property->kind, "a float or a double");
    property->SetOn(target, *number);
    return std::nullopt;
}

ValueToAction::Refusal ValueToAction::WriteInsideProperty(Component& target, int index, float value) {
    const PropertyInfo* property = At(*getProperty(target.GetType(), false), index);
    if (!property) return NoEntry("property", index);
    if (!property->set) return "property " + property->name + " is read-only";
    std::any compound = property->GetFrom(target);
    if (Refusal refusal = WriteInside(compound, property->ValueTypeInfo(), value))
        return "property " + property->name + ": " + *refusal;
    property->SetOn(target, compound);
    return std::nullopt;
}

ValueToAction::Refusal ValueToAction::WriteInside(std::any& compound, const TypeInfo* compoundType, float value) {
    // The pointer leads into the value held by compound, so inner->set below changes that copy in
    // place.
    void* inside = compoundType ? compoundType->ValuePointer(compound) : nullptr;
    if (!inside) return "it holds no record with fields";
    const int index = IndexLayer[3];
    // This listing is unfiltered, so inner fields that are not numbers count towards the position.
    // It also sets SelectItem anew, this time from the compound's fields.
    const FieldInfo* inner = At(*getField(compoundType, false), index);
    if (!inner) return NoEntry(compoundType->name().c_str(), index);
    std::optional<std::any> number = AsKind(inner->kind, value);
    if (!number) return WrongKind("inner field " + inner->name, inner->kind, "a float or a double");
    inner->set(inside, *number);
    return std::nullopt;
}

void ValueToAction::Report(const Refusal& refusal) {
    if (!refusal) {
        lastRefusal_.clear();
        return;
    }
    // Only the latest text is remembered: the refusals A, A, B, A log A, B and A.
    if (*refusal == lastRefusal_) return;
    lastRefusal_ = *refusal;
    Log::Warning(Describe(this) + ": " + *refusal);
}

// The names are strings apart from the members, so renaming a member leaves its reflected name as
// it was. The cast picks the Play without arguments, since the overloaded name alone would be
// ambiguous.
void ValueToAction::Reflect(TypeBuilder<ValueToAction>& type) {
    type.field("TargetObject", &ValueToAction::TargetObject)
        .field("TargetComponent", &ValueToAction::TargetComponent)
        .field("TypeIndex", &ValueToAction::TypeIndex)
        .field("ArrayIndex", &ValueToAction::ArrayIndex)
        .field("SelectItem", &ValueToAction::SelectItem)
        .field("StartValue", &ValueToAction::StartValue)
        .field("EndValue", &ValueToAction::EndValue)
        .field("TimeValue", &ValueToAction::TimeValue)
        .field("easeType", &ValueToAction::easeType)
        .field("valueType", &ValueToAction::valueType)
        .field("coro", &ValueToAction::coro)
        .field("PingPong", &ValueToAction::PingPong)
        .field("Loop", &ValueToAction::Loop)
        .field("IndexLayer", &ValueToAction::IndexLayer)
        .method("Play", static_cast<void (ValueToAction::*)()>(&ValueToAction::Play))
        .method("Stop", &ValueToAction::Stop)
        .method("InitIndexLayer", &ValueToAction::InitIndexLayer);
}

}  // namespace Quenlar
