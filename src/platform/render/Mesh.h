#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/SceneError.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Bounds.h"

/// The engine's ready-made shapes, one unit across, centred on the origin. The quad lies
/// in the x-y plane facing −z; the plane is 10 × 10 in the x-z plane facing +y.
enum class PrimitiveType { None = 0, Cube = 1, Quad = 2, Plane = 3, Sphere = 4 };

/// Triangles over vertices, with optional normals and texture coordinates. Loaded from
/// Wavefront OBJ files (positions, texture coordinates, normals and polygon faces) or
/// built in code.
class Mesh : public Asset {
public:
    explicit Mesh(std::string name = "") : Asset(std::move(name)) {}

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    /// The box around the vertices, as of the last RecalculateBounds().
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();

    /// The shared mesh of a primitive shape (made once, kept for the process); nullptr for None.
    static Mesh* Primitive(PrimitiveType type);
    static std::unique_ptr<Mesh> Create(PrimitiveType type);

    /// The asset loader for OBJ files; problems are reported by line ("12").
    static std::unique_ptr<Asset> LoadAsset(const std::filesystem::path& fullPath, const std::string& assetPath,
                                            SceneErrors& errors);

private:
    Bounds bounds_;
};
