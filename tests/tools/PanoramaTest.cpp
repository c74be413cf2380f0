#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "generators/CabinLayout.h"
#include "generators/CabinLighting.h"
#include "generators/CabinScene.h"
#include "generators/CabinShader.h"
#include "generators/CubeFace.h"
#include "generators/PanoramaRenderer.h"
#include "platform/core/AssetStore.h"
#include "platform/render/Cubemap.h"

namespace {

std::unique_ptr<Cubemap> LoadShipped(const std::string& descriptor) {
    const std::string path = "assets/cubemaps/" + descriptor + ".cubemap.json";
    SceneErrors errors;
    std::unique_ptr<Asset> asset = Cubemap::LoadAsset(AssetStore::Global().Resolve(path), path, errors);
    for (const auto& error : errors) ADD_FAILURE() << error.ToString();
    return std::unique_ptr<Cubemap>(dynamic_cast<Cubemap*>(asset.release()));
}

/// The cubemap's pixel at image point (s, t) of a face, t from the top as in the file.
Color PixelAt(const Cubemap& cubemap, CubeFace face, float s, float t) {
    const int size = cubemap.size();
    const int x = std::min(size - 1, static_cast<int>(s * static_cast<float>(size)));
    const int rowFromTop = std::min(size - 1, static_cast<int>(t * static_cast<float>(size)));
    return cubemap.GetPixel(static_cast<CubemapFace>(static_cast<int>(face)), x, size - 1 - rowFromTop);
}

glm::vec3 Unit(float x, float y, float z) { return glm::normalize(glm::vec3(x, y, z)); }

void ExpectDirection(const glm::vec3& actual, const glm::vec3& expected, const std::string& where) {
    EXPECT_GT(glm::dot(glm::normalize(actual), expected), 0.9999f)
        << where << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

}  // namespace

// The faces are sampled the way a cube texture is: the centre, the top edge and the right
// edge of each face look where the cube-map convention of the sky shader says.
TEST(PanoramaFaces, EachFaceLooksWhereTheSkyShaderSamplesIt) {
    struct Case {
        CubeFace face;
        glm::vec3 centre, top, right;
    };
    const Case cases[] = {
        {CubeFace::Front, Unit(0, 0, 1), Unit(0, 1, 1), Unit(1, 0, 1)},
        {CubeFace::Back, Unit(0, 0, -1), Unit(0, 1, -1), Unit(-1, 0, -1)},
        {CubeFace::Right, Unit(1, 0, 0), Unit(1, 1, 0), Unit(1, 0, -1)},
        {CubeFace::Left, Unit(-1, 0, 0), Unit(-1, 1, 0), Unit(-1, 0, 1)},
        {CubeFace::Up, Unit(0, 1, 0), Unit(0, 1, -1), Unit(1, 1, 0)},
        {CubeFace::Down, Unit(0, -1, 0), Unit(0, -1, 1), Unit(1, -1, 0)},
    };
    for (const Case& c : cases) {
        const std::string name = CubeFaceName(c.face);
        ExpectDirection(CubeFaceDirection(c.face, 0.5f, 0.5f), c.centre, name + " centre");
        ExpectDirection(CubeFaceDirection(c.face, 0.5f, 0.0f), c.top, name + " top");
        ExpectDirection(CubeFaceDirection(c.face, 1.0f, 0.5f), c.right, name + " right");
    }
}

// Ahead (+z) of the standing eye runs the aisle; ahead of the seated eye is the seat in
// front; above is the ceiling or the bins, below the floor or one's own seat.
TEST(PanoramaFaces, WhatEachViewSeesAheadAboveAndBelow) {
    struct Case {
        const char* cabin;
        bool standing;
        CubeFace face;
        float s, t;
        std::vector<Surface> expected;
    };
    const std::vector<Surface> seatAhead{Surface::Fabric, Surface::Headrest, Surface::Shell, Surface::Screen,
                                         Surface::Tray};
    const std::vector<Surface> overhead{Surface::Ceiling, Surface::LightStrip, Surface::Bin};
    const Case cases[] = {
        {"business", true, CubeFace::Front, 0.5f, 0.8f, {Surface::Aisle}},
        {"economy", true, CubeFace::Front, 0.5f, 0.8f, {Surface::Aisle}},
        {"business", false, CubeFace::Front, 0.5f, 0.6f, seatAhead},
        {"economy", false, CubeFace::Front, 0.5f, 0.6f, seatAhead},
        {"business", true, CubeFace::Up, 0.5f, 0.5f, overhead},
        {"economy", true, CubeFace::Up, 0.5f, 0.5f, overhead},
        {"economy", true, CubeFace::Down, 0.5f, 0.5f, {Surface::Aisle}},
        {"economy", false, CubeFace::Down, 0.5f, 0.5f, {Surface::Fabric}},
        // Behind the standing eye the aisle runs on; the seated eye has its backrest.
        {"economy", true, CubeFace::Back, 0.5f, 0.8f, {Surface::Aisle}},
        {"economy", false, CubeFace::Back, 0.5f, 0.7f, {Surface::Fabric, Surface::Headrest}},
    };
    for (const Case& c : cases) {
        const CabinScene scene(CabinLayout::Named(c.cabin));
        const glm::vec3 eye = c.standing ? scene.layout().standingEye : scene.layout().seatedEye;
        const CabinHit hit = scene.Trace(eye, glm::normalize(CubeFaceDirection(c.face, c.s, c.t)));
        EXPECT_NE(std::find(c.expected.begin(), c.expected.end(), hit.surface), c.expected.end())
            << c.cabin << (c.standing ? " up " : " down ") << CubeFaceName(c.face) << ": surface "
            << static_cast<int>(hit.surface);
    }
}

// The shipped descriptors name the generated faces in the right slots and rows: what the
// loaded cubemap shows at a point of a face is what the renderer sees in that direction.
TEST(PanoramaFaces, ShippedCubemapsHoldTheRenderedDirections) {
    struct Case {
        const char* descriptor;
        const char* cabin;
        bool standing;
        const char* light;
    };
    const Case cases[] = {{"business_down", "business", false, "day"},
                          {"business_up", "business", true, "day"},
                          {"economy_light_night", "economy", false, "night"},
                          {"economy_up", "economy", true, "day"}};
    const float points[][2] = {{0.5f, 0.5f}, {0.23f, 0.31f}, {0.71f, 0.83f}, {0.87f, 0.12f}};
    for (const Case& c : cases) {
        auto cubemap = LoadShipped(c.descriptor);
        ASSERT_TRUE(cubemap) << c.descriptor;
        const CabinScene scene(CabinLayout::Named(c.cabin));
        const CabinShader shader(scene, CabinLighting::Named(c.light));
        const PanoramaRenderer renderer(shader, c.standing ? scene.layout().standingEye : scene.layout().seatedEye);
        int matches = 0, total = 0;
        for (CubeFace face : kCubeFaces) {
            for (const auto& point : points) {
                // The middle of the pixel under the point.
                const float size = static_cast<float>(cubemap->size());
                const float s = (std::floor(point[0] * size) + 0.5f) / size, t = (std::floor(point[1] * size) + 0.5f) / size;
                const glm::vec3 expected = renderer.ColourToward(CubeFaceDirection(face, s, t));
                const Color actual = PixelAt(*cubemap, face, s, t);
                const float difference = std::abs(actual.r - expected.r) + std::abs(actual.g - expected.g) +
                                         std::abs(actual.b - expected.b);
                // A point on an edge may blend two surfaces; nearly all must match.
                matches += difference < 0.08f;
                ++total;
            }
        }
        EXPECT_GE(matches, total - 2) << c.descriptor << ": " << matches << " of " << total << " points match";
    }
}

// Day is brightest, night darkest, dusk the warmest of the three.
TEST(PanoramaLighting, TheThreeScenesDifferInBrightnessAndWarmth) {
    for (const char* cabin : {"business", "economy"}) {
        struct Mean {
            double r = 0, g = 0, b = 0;
            double luminance() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
        };
        auto meanOf = [&](const std::string& light) {
            auto cubemap = LoadShipped(std::string(cabin) + "_light_" + light);
            Mean mean;
            if (!cubemap) return mean;
            double count = 0;
            for (int face = 0; face < Cubemap::kFaces; ++face)
                for (const Color32& pixel : cubemap->face(static_cast<CubemapFace>(face))) {
                    mean.r += pixel.r;
                    mean.g += pixel.g;
                    mean.b += pixel.b;
                    ++count;
                }
            mean.r /= count;
            mean.g /= count;
            mean.b /= count;
            return mean;
        };
        const Mean day = meanOf("day"), dusk = meanOf("dusk"), night = meanOf("night");
        EXPECT_GT(day.luminance(), dusk.luminance() * 1.1) << cabin;
        EXPECT_GT(dusk.luminance(), night.luminance() * 1.5) << cabin;
        EXPECT_GT(dusk.r / dusk.b, day.r / day.b * 1.3) << cabin;
        EXPECT_LT(night.r / night.b, day.r / day.b) << cabin;
    }
}

TEST(PanoramaLighting, UnknownNamesAreRefused) {
    EXPECT_THROW(CabinLighting::Named("noon"), std::invalid_argument);
    EXPECT_THROW(CabinLayout::Named("first"), std::invalid_argument);
}
