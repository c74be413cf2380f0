#pragma once
#include "platform/render/Renderer.h"

/// Draws the mesh of the MeshFilter on its object with its materials (one per submesh).
class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;

    static void Reflect(TypeBuilder<MeshRenderer>& type);
};
