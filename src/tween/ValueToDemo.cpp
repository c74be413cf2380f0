/*
 * Registers a component's members by name and, on each Update, writes v3 to the position of its
 * own transform, so a change made to v3 between frames shows as movement.
 */
#include "tween/ValueToDemo.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "tween/ValueTo.h"

namespace Test {

void ValueToDemo::Start() {
    // Evaluated once for show; the result is not used.
    static_cast<void>(Quenlar::ValueTo::to(-5, 5, 1, Quenlar::EaseType::InBack));
}

void ValueToDemo::Update() { transform().SetPosition(v3); }

void ValueToDemo::Reflect(TypeBuilder<ValueToDemo>& type) {
    // t and easetype2 keep their storage private, so they register as getter and setter pairs; the
    // other members register directly.
    type.property("t", &ValueToDemo::t, &ValueToDemo::SetT)
        .property("easetype2", &ValueToDemo::easetype2, &ValueToDemo::SetEasetype2)
        .field("tt", &ValueToDemo::tt)
        .field("easetype", &ValueToDemo::easetype)
        .field("Curve", &ValueToDemo::Curve)
        .field("FloatArray", &ValueToDemo::FloatArray)
        .field("v2", &ValueToDemo::v2)
        .field("testt", &ValueToDemo::testt)
        .field("v3", &ValueToDemo::v3)
        .field("TTransform", &ValueToDemo::TTransform);
}

}  // namespace Test
