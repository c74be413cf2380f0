#pragma once
#include <epoxy/gl.h>

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

/// The GPU copies of meshes, made on first use and renewed when a mesh changed its vertex
/// or index count; copies of destroyed meshes are freed by DropStale.
///
/// Vertex attributes: 0 position, 1 texture coordinate, 2 normal (computed from the
/// triangles when the mesh has none), 3 the outline normal: the average normal of every
/// vertex at the same place, so that corners split into several vertices push outwards
/// together.
class GlMeshCache {
public:
    struct Copy {
        Ref<Mesh> source;
        GLuint vertexArray = 0;
        GLuint buffers[5] = {0, 0, 0, 0, 0};  // positions, texture coordinates, normals, outline normals, indices
        GLsizei indexCount = 0;
        size_t vertexCount = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    const Copy& Get(const Mesh& mesh);
    void DropStale();

    /// Per-vertex normals from the triangles, each the area-weighted sum of its faces' normals.
    static std::vector<Vector3> NormalsFromTriangles(const Mesh& mesh);
    /// For every vertex the normalised sum of the normals of all vertices at its position.
    static std::vector<Vector3> SharedPositionNormals(const std::vector<Vector3>& vertices,
                                                      const std::vector<Vector3>& normals);

private:
    static void Free(Copy& copy);

    std::unordered_map<int, Copy> copies_;  // by the mesh's instance id
};
