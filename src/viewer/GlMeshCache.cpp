/*
 * Keeps a GL copy of each mesh, keyed by instance id, and fills it on first use or when the mesh's
 * vertex or index count changes. Get uploads positions, texture coordinates and two sets of
 * normals, computing what the mesh lacks, while DropStale frees copies whose mesh is gone. The GL
 * calls, including those in the destructor, need the context current.
 */
#include "viewer/GlMeshCache.h"

#include <cmath>
#include <map>
#include <tuple>

namespace {

// Records the attribute in the bound vertex array, so that must be bound first. T must consist of
// floats, packed without gaps.
template <class T>
void Fill(GLuint buffer, GLuint location, int components, const std::vector<T>& values) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(values.size() * sizeof(T)), values.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(T), nullptr);
    glEnableVertexAttribArray(location);
}

Vector3 NormalisedOr(const Vector3& value, const Vector3& fallback) {
    const float length = value.magnitude();
    return length > 1e-8f ? value / length : fallback;
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [id, copy] : copies_) Free(copy);
}

const GlMeshCache::Copy& GlMeshCache::Get(const Mesh& mesh) {
    Copy& copy = copies_[mesh.GetInstanceID()];
    // Only the counts are compared, not the contents. A new entry has no vertex array and so
    // always goes on to the upload.
    if (copy.vertexArray && copy.vertexCount == mesh.vertices.size() &&
        copy.indexCount == static_cast<GLsizei>(mesh.triangles.size()))
        return copy;
    if (!copy.vertexArray) {
        glGenVertexArrays(1, &copy.vertexArray);
        glGenBuffers(5, copy.buffers);
    }
    copy.source = Ref<Mesh>(const_cast<Mesh*>(&mesh));
    glBindVertexArray(copy.vertexArray);
    Fill(copy.buffers[0], 0, 3, mesh.vertices);
    if (mesh.uv.size() == mesh.vertices.size()) {
        Fill(copy.buffers[1], 1, 2, mesh.uv);
    } else {
        // An earlier upload may have enabled this attribute, so it is switched off before the
        // constant value can apply.
        glDisableVertexAttribArray(1);
        glVertexAttrib2f(1, 0.0f, 0.0f);
    }
    const std::vector<Vector3> normals =
        mesh.normals.size() == mesh.vertices.size() ? mesh.normals : NormalsFromTriangles(mesh);
    Fill(copy.buffers[2], 2, 3, normals);
    Fill(copy.buffers[3], 3, 3, SharedPositionNormals(mesh.vertices, normals));
    // The index buffer binding belongs to the vertex array, so it is made before the array is
    // unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.buffers[4]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(int)),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    copy.vertexCount = mesh.vertices.size();
    copy.indexCount = static_cast<GLsizei>(mesh.triangles.size());
    return copy;
}

void GlMeshCache::DropStale() {
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->second.source) {
            ++it;
            continue;
        }
        Free(it->second);
        it = copies_.erase(it);
    }
}

void GlMeshCache::Free(Copy& copy) {
    if (copy.vertexArray) glDeleteVertexArrays(1, &copy.vertexArray);
    glDeleteBuffers(5, copy.buffers);
    copy = Copy{};
}

std::vector<Vector3> GlMeshCache::NormalsFromTriangles(const Mesh& mesh) {
    std::vector<Vector3> normals(mesh.vertices.size(), Vector3::zero());
    const size_t count = mesh.vertices.size();
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const size_t a = static_cast<size_t>(mesh.triangles[i]), b = static_cast<size_t>(mesh.triangles[i + 1]),
                     c = static_cast<size_t>(mesh.triangles[i + 2]);
        // A negative index turns into a huge size_t and is skipped here as well.
        if (a >= count || b >= count || c >= count) continue;
        // The engine winds front faces clockwise in its left-handed space.
        const Vector3 face =
            Vector3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        // The cross product's length grows with the triangle's area, so larger faces weigh more.
        // Corners (0,0,0), (0,1,0), (1,0,0) add (0,0,-1).
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    // Vertices that no triangle uses have a zero sum and get the up vector.
    for (Vector3& normal : normals) normal = NormalisedOr(normal, Vector3::up());
    return normals;
}

std::vector<Vector3> GlMeshCache::SharedPositionNormals(const std::vector<Vector3>& vertices,
                                                       const std::vector<Vector3>& normals) {
    // Positions closer than a tenth of a millimetre count as one place.
    auto keyOf = [](const Vector3& p) {
        // 0.5 and 0.50002 both round to 5000 and share a key; 0.50007 rounds to 5001.
        return std::tuple{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<std::tuple<long, long, long>, Vector3> sums;
    for (size_t i = 0; i < vertices.size(); ++i) sums[keyOf(vertices[i])] += normals[i];
    std::vector<Vector3> shared(vertices.size());
    // At a cube corner the three face normals sum to (1,1,1), giving about 0.577 on each axis.
    // Opposite normals cancel out, and the vertex keeps its own.
    for (size_t i = 0; i < vertices.size(); ++i) shared[i] = NormalisedOr(sums[keyOf(vertices[i])], normals[i]);
    return shared;
}
