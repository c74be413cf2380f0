#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "generators/AircraftModel.h"
#include "platform/core/AssetStore.h"
#include "platform/render/Mesh.h"

namespace {

std::unique_ptr<Mesh> LoadShippedModel() {
    const std::string path = "assets/generated/models/aircraft.obj";
    SceneErrors errors;
    std::unique_ptr<Asset> asset = Mesh::LoadAsset(AssetStore::Global().Resolve(path), path, errors);
    for (const auto& error : errors) ADD_FAILURE() << error.ToString();
    return std::unique_ptr<Mesh>(dynamic_cast<Mesh*>(asset.release()));
}

/// Six times the volume the triangles enclose, signed by their winding.
double SignedVolume(const Mesh& mesh) {
    double volume = 0;
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const Vector3& a = mesh.vertices[static_cast<size_t>(mesh.triangles[i])];
        const Vector3& b = mesh.vertices[static_cast<size_t>(mesh.triangles[i + 1])];
        const Vector3& c = mesh.vertices[static_cast<size_t>(mesh.triangles[i + 2])];
        volume += Vector3::Dot(a, Vector3::Cross(b, c));
    }
    return volume;
}

}  // namespace

TEST(AircraftModel, TheEngineReadsItWithSaneBounds) {
    auto mesh = LoadShippedModel();
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->vertices.size(), 500u);
    EXPECT_EQ(mesh->triangles.size() % 3, 0u);
    const Bounds& bounds = mesh->bounds();
    EXPECT_NEAR(bounds.size().z, AircraftModel::kLength, 0.05f);
    EXPECT_NEAR(bounds.size().x, AircraftModel::kSpan, 0.05f);
    // Symmetric across the middle, centred near the origin, lower than long.
    EXPECT_NEAR(bounds.min().x, -bounds.max().x, 1e-3f);
    EXPECT_LT(bounds.size().y, bounds.size().z / 2);
    EXPECT_LT(std::abs(bounds.center.z), 0.1f);
}

TEST(AircraftModel, NoseAheadFinAtTheTailWingsOutward) {
    auto mesh = LoadShippedModel();
    ASSERT_TRUE(mesh);
    const Vector3* nose = &mesh->vertices.front();
    const Vector3* top = nose;
    const Vector3* wingtip = nose;
    for (const Vector3& v : mesh->vertices) {
        if (v.z > nose->z) nose = &v;
        if (v.y > top->y) top = &v;
        if (v.x > wingtip->x) wingtip = &v;
    }
    EXPECT_NEAR(nose->x, 0.0f, 0.02f);  // the nose tip is on the centre line, at +z
    EXPECT_LT(top->z, -AircraftModel::kLength / 4);  // the fin stands at the tail
    EXPECT_LT(wingtip->z, 0.0f);  // swept back
}

// Front faces point out of the model with the engine's winding: the triangles enclose a
// volume of the same sign as the engine's own cube.
TEST(AircraftModel, TrianglesAreWoundLikeTheEnginesOwnShapes) {
    auto mesh = LoadShippedModel();
    ASSERT_TRUE(mesh);
    const double cube = SignedVolume(*Mesh::Primitive(PrimitiveType::Cube));
    const double model = SignedVolume(*mesh);
    ASSERT_NE(cube, 0.0);
    EXPECT_GT(model * cube, 0.0);
    // A closed, consistently wound model encloses a plausible volume (a tube of radius 0.32
    // and its length is about 2 cubic units; six times that here).
    EXPECT_GT(std::abs(model), 6 * 1.0);
    EXPECT_LT(std::abs(model), 6 * 5.0);
}
