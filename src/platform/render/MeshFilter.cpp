/*
 * Picks the mesh to draw, an asset before a primitive, and registers both fields for reflection.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/TypeBuilder.h"

Mesh* MeshFilter::sharedMesh() const {
    if (Mesh* own = mesh.get()) return own;
    return Mesh::Primitive(primitive);
}

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& type) {
    type.field("mesh", &MeshFilter::mesh).field("primitive", &MeshFilter::primitive);
}
