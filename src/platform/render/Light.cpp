/*
 * Registers the light's public settings under their member names, chaining each call on the
 * builder that the previous one returns.
 */
#include "platform/render/Light.h"

#include "platform/core/TypeBuilder.h"

void Light::Reflect(TypeBuilder<Light>& type) {
    type.field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle)
        .field("shadows", &Light::shadows)
        .field("cullingMask", &Light::cullingMask);
}
