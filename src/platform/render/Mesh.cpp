/*
 * Builds triangle meshes in code for the primitive shapes and from text for OBJ files. Both routes
 * append to the same vertex and index lists, three indices to a triangle, and finish by computing
 * the bounds. Create gives the caller a mesh of its own, while Primitive keeps one per shape in a
 * process-wide map and lends out a pointer to it.
 */
#include "platform/render/Mesh.h"

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/math/Mathf.h"

namespace {

// `right` and `up` are half-extents, so the quad spans twice their length. The normal is up ×
// right: for the cube's front, (0, h, 0) × (h, 0, 0) points to −z, and negating one of them turns
// the face round. Each call adds four new vertices, so cube faces share no corners and keep flat
// normals.
void AddQuad(Mesh& mesh, const Vector3& center, const Vector3& right, const Vector3& up) {
    const int base = static_cast<int>(mesh.vertices.size());
    const Vector3 normal = Vector3::Cross(up, right).normalized();
    const Vector3 corners[4] = {center - right - up, center - right + up, center + right + up, center + right - up};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        mesh.vertices.push_back(corners[i]);
        mesh.normals.push_back(normal);
        mesh.uv.push_back(uvs[i]);
    }
    // Clockwise seen from the front, the engine's winding for front faces.
    for (int index : {0, 1, 2, 0, 2, 3}) mesh.triangles.push_back(base + index);
}

void BuildCube(Mesh& mesh) {
    const float h = 0.5f;
    AddQuad(mesh, {0, 0, -h}, {h, 0, 0}, {0, h, 0});   // front, facing −z
    AddQuad(mesh, {0, 0, h}, {-h, 0, 0}, {0, h, 0});   // back
    AddQuad(mesh, {h, 0, 0}, {0, 0, h}, {0, h, 0});    // right
    AddQuad(mesh, {-h, 0, 0}, {0, 0, -h}, {0, h, 0});  // left
    AddQuad(mesh, {0, h, 0}, {h, 0, 0}, {0, 0, h});    // top
    AddQuad(mesh, {0, -h, 0}, {h, 0, 0}, {0, 0, -h});  // bottom
}

// Lays out (rings + 1) × (segments + 1) vertices from the top pole down, 13 × 25 = 325 by default.
// The last column repeats the positions of the first because the seam needs both u = 0 and u = 1.
void BuildSphere(Mesh& mesh, int rings = 12, int segments = 24) {
    for (int ring = 0; ring <= rings; ++ring) {
        float polar = Mathf::PI * static_cast<float>(ring) / rings;
        for (int segment = 0; segment <= segments; ++segment) {
            float azimuth = 2 * Mathf::PI * static_cast<float>(segment) / segments;
            Vector3 normal{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
            mesh.vertices.push_back(normal * 0.5f);
            mesh.normals.push_back(normal);
            mesh.uv.push_back({static_cast<float>(segment) / segments, 1.0f - static_cast<float>(ring) / rings});
        }
    }
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            // `b` lies one ring below `a`: with 24 segments, ring 1 and segment 2 give a = 27 and
            // b = 52. Both triangles run clockwise seen from outside.
            int a = ring * (segments + 1) + segment, b = a + segments + 1;
            for (int index : {a, a + 1, b, b, a + 1, b + 1}) mesh.triangles.push_back(index);
        }
    }
}

std::string PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube: return "Cube";
        case PrimitiveType::Quad: return "Quad";
        case PrimitiveType::Plane: return "Plane";
        case PrimitiveType::Sphere: return "Sphere";
        case PrimitiveType::None: break;
    }
    return "";
}

/// One OBJ face corner "v", "v/vt", "v//vn" or "v/vt/vn": the 1-based (or negative,
/// from the end) position index.
bool CornerIndex(const std::string& corner, size_t count, int& index) {
    try {
        int value = std::stoi(corner.substr(0, corner.find('/')));
        // With 8 vertices read, "3/1" gives 2 and "-1" gives 7. A 0 gives 8, one past the end, and
        // fails the range check below.
        index = value > 0 ? value - 1 : static_cast<int>(count) + value;
    } catch (const std::exception&) {
        return false;
    }
    return index >= 0 && static_cast<size_t>(index) < count;
}

}  // namespace

// Call this after changing `vertices`: MeshRenderer::bounds() builds on the stored box, so culling
// would otherwise use the old shape.
void Mesh::RecalculateBounds() { bounds_ = Bounds::Around(vertices.data(), vertices.size()); }

std::unique_ptr<Mesh> Mesh::Create(PrimitiveType type) {
    if (type == PrimitiveType::None) return nullptr;
    auto mesh = std::make_unique<Mesh>(PrimitiveName(type));
    switch (type) {
        case PrimitiveType::Cube: BuildCube(*mesh); break;
        case PrimitiveType::Quad: AddQuad(*mesh, {}, {0.5f, 0, 0}, {0, 0.5f, 0}); break;
        case PrimitiveType::Plane: AddQuad(*mesh, {}, {5, 0, 0}, {0, 0, 5}); break;
        case PrimitiveType::Sphere: BuildSphere(*mesh); break;
        case PrimitiveType::None: break;
    }
    mesh->RecalculateBounds();
    return mesh;
}

// The lock covers both lookup and creation, so threads asking at once get the same mesh. A
// destroyed mesh is made again on the next request.
Mesh* Mesh::Primitive(PrimitiveType type) {
    static std::mutex mutex;
    static std::map<PrimitiveType, std::unique_ptr<Mesh>> made;
    std::lock_guard lock(mutex);
    std::unique_ptr<Mesh>& slot = made[type];
    if (!slot || !slot->IsAlive()) slot = Create(type);
    return slot.get();
}

std::unique_ptr<Asset> Mesh::LoadAsset(const std::filesystem::path& fullPath, const std::string& assetPath,
                                       SceneErrors& errors) {
    std::ifstream in(fullPath);
    auto mesh = std::make_unique<Mesh>();
    // `errors` may already hold entries from elsewhere, so success is judged by whether the count
    // has grown.
    const size_t errorsBefore = errors.size();
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "v") {
            Vector3 v;
            if (!(words >> v.x >> v.y >> v.z)) errors.push_back({assetPath, std::to_string(number), "a vertex has three numbers"});
            // A malformed vertex still takes its place, which keeps the indices in later faces in
            // step.
            mesh->vertices.push_back(v);
        } else if (kind == "f") {
            std::vector<int> polygon;
            bool cornersValid = true;
            for (std::string corner; cornersValid && words >> corner;) {
                int index = 0;
                // The count is that of the vertices read so far, so a face must follow the
                // vertices it names.
                cornersValid = CornerIndex(corner, mesh->vertices.size(), index);
                if (cornersValid) polygon.push_back(index);
                else errors.push_back({assetPath, std::to_string(number), "the face corner \"" + corner + "\" names no vertex"});
            }
            if (!cornersValid) continue;
            if (polygon.size() < 3) {
                errors.push_back({assetPath, std::to_string(number), "a face has at least three corners"});
                continue;
            }
            // Splits the polygon into a fan round its first corner, keeping the file's winding:
            // corners 0, 1, 2, 3 give 0-1-2 and 0-2-3.
            for (size_t i = 1; i + 1 < polygon.size(); ++i)
                for (int index : {polygon[0], polygon[i], polygon[i + 1]}) mesh->triangles.push_back(index);
        }
        // Texture coordinates, normals, groups and materials are not needed for drawing data here.
    }
    if (errors.size() > errorsBefore) return nullptr;
    mesh->RecalculateBounds();
    return mesh;
}
