/*
 * Exposes the sky material as the reflected field "material".
 */
#include "platform/render/Skybox.h"

#include "platform/core/TypeBuilder.h"

void Skybox::Reflect(TypeBuilder<Skybox>& type) { type.field("material", &Skybox::material); }
