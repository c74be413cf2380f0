/*
 * Gives the renderer's world-space box from the mesh of the MeshFilter beside it, falling back to
 * PointBounds() when there is no mesh.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/MeshFilter.h"

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh) return PointBounds();
    return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>&) {}
