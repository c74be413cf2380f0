#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Mesh.h"

/// Hands a mesh to the mesh renderer beside it: a mesh asset ("assets/….obj"), or one
/// of the primitive shapes when no asset is set.
class MeshFilter : public Component {
public:
    Ref<Mesh> mesh;
    PrimitiveType primitive = PrimitiveType::None;

    /// The mesh drawn: `mesh` when set, else the primitive's; nullptr for neither.
    Mesh* sharedMesh() const;

    static void Reflect(TypeBuilder<MeshFilter>& type);

protected:
    bool RunInEditMode() const override { return true; }
};
