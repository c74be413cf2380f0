/*
 * Exposes a cabin's two maps to the type system by name.
 */
#include "tour/Points.h"

#include "platform/core/TypeBuilder.h"

void Points::Reflect(TypeBuilder<Points>& type) {
    type.field("Up", &Points::Up).field("Down", &Points::Down);
}
