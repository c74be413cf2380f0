/*
 * Builds an aircraft as one mesh of named parts, with the nose towards +z, y up and the left side
 * at negative x. Two shapes make up everything: a tube lofted through rings for the fuselage and
 * engine bodies, and a tapered diamond-profile panel for wings, pylons, stabilisers and fin. The
 * parts push into one another instead of sharing vertices, so each can be reshaped without
 * matching its neighbour's corners. BeginPart has to come before the geometry that belongs to a
 * part.
 */
#include "AircraftModel.h"

#include <cmath>
#include <functional>
#include <vector>

#include <glm/geometric.hpp>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRingSegments = 24;

/// One ring of a lofted tube: a circle across z.
struct Ring {
    float z;
    float y;
    float radius;
};

/// A tube through the rings, closed at both ends; `x` shifts it sideways.
void Loft(TriangleMesh& mesh, const std::vector<Ring>& rings, float x) {
    // Holds the index of each ring's first vertex. A ring's vertices are added in one run, so
    // vertex s of ring r is first[r] + s.
    std::vector<int> first;
    for (const Ring& ring : rings) {
        first.push_back(static_cast<int>(mesh.vertices().size()));
        for (int s = 0; s < kRingSegments; ++s) {
            const float angle = 2 * kPi * static_cast<float>(s) / kRingSegments;
            mesh.AddVertex({x + ring.radius * std::cos(angle), ring.y + ring.radius * std::sin(angle), ring.z});
        }
    }
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        // The point on the tube's axis midway between the two rings lies on the inner side of
        // every quad in this band.
        const glm::vec3 axis(x, (rings[r].y + rings[r + 1].y) / 2, (rings[r].z + rings[r + 1].z) / 2);
        for (int s = 0; s < kRingSegments; ++s) {
            // Wraps from segment 23 back to 0, so the last quad closes the tube on the ring's own
            // vertices without a doubled seam.
            const int next = (s + 1) % kRingSegments;
            mesh.AddQuad(first[r] + s, first[r] + next, first[r + 1] + next, first[r + 1] + s, axis);
        }
    }
    // Each end is closed by a fan around a new centre vertex. The list must not be empty, because
    // rings.size() - 1 is unsigned and would wrap.
    for (size_t end : {size_t{0}, rings.size() - 1}) {
        const Ring& ring = rings[end];
        const glm::vec3 centre(x, ring.y, ring.z);
        const int tip = mesh.AddVertex(centre);
        const glm::vec3 inside = centre + glm::vec3(0, 0, end == 0 ? 0.05f : -0.05f);
        for (int s = 0; s < kRingSegments; ++s)
            mesh.AddTriangle(tip, first[end] + s, first[end] + (s + 1) % kRingSegments, inside);
    }
}

/// A section of a lifting surface: leading edge, trailing edge and thickness, placed in
/// space by its leading-edge point.
struct Section {
    glm::vec3 leadingEdge;
    // Runs from the leading edge straight back towards -z.
    float chord;
    // Measured from the middle to one side: 0.07 makes the panel 0.14 thick at its thickest.
    float thickness;
};

/// A closed tapered panel between two sections with a diamond profile; `normal` is the
/// direction the profile is thick in (up for wings, sideways for the fin).
void Panel(TriangleMesh& mesh, const Section& root, const Section& tip, const glm::vec3& normal) {
    // Adds the four corners in the order leading edge, +normal side, trailing edge, -normal side,
    // the thick point lying 35% along the chord. Both sections use this order, so equal indices
    // can be joined.
    auto profile = [&](const Section& section) {
        const glm::vec3 back(0, 0, -section.chord);
        const glm::vec3 middle = section.leadingEdge + back * 0.35f;
        return std::array<int, 4>{mesh.AddVertex(section.leadingEdge), mesh.AddVertex(middle + normal * section.thickness),
                                  mesh.AddVertex(section.leadingEdge + back),
                                  mesh.AddVertex(middle - normal * section.thickness)};
    };
    const auto a = profile(root);
    const auto b = profile(tip);
    // Averages the two leading edges and goes back 0.35 of the mean chord, which is the panel's
    // thickest place. For the wing that is (1.3 + 0.35) / 4 × 0.7, about 0.29.
    const glm::vec3 inside = (root.leadingEdge + tip.leadingEdge) / 2.0f +
                             glm::vec3(0, 0, -(root.chord + tip.chord) / 4 * 0.7f);
    for (int i = 0; i < 4; ++i) mesh.AddQuad(a[i], a[(i + 1) % 4], b[(i + 1) % 4], b[i], inside);
    mesh.AddQuad(a[0], a[1], a[2], a[3], inside);
    mesh.AddQuad(b[0], b[1], b[2], b[3], inside);
}

float FuselageRadius(float z) {
    const float half = AircraftModel::kLength / 2;
    const float fromNose = half - z;
    const float fromTail = z + half;
    constexpr float kRadius = 0.32f;
    // The square root rounds the nose off, and the factor beside it reaches 1 at 0.9 from the tip,
    // so the radius meets the cylinder's 0.32 without a step. The max keeps a slightly negative
    // distance from rounding out of the root.
    if (fromNose < 0.9f) return kRadius * std::sqrt(std::max(0.0f, fromNose / 0.9f)) * (0.35f + 0.65f * fromNose / 0.9f);
    // Tapers in a straight line to 18% of the full radius, about 0.058, so the tail ends blunt.
    if (fromTail < 1.6f) return kRadius * (0.18f + 0.82f * fromTail / 1.6f);
    return kRadius;
}

/// The tail sweeps up so that the underside rises towards the end.
float FuselageCentreY(float z) {
    const float fromTail = z + AircraftModel::kLength / 2;
    return fromTail < 1.6f ? 0.2f * (1.0f - fromTail / 1.6f) : 0.0f;
}

void Fuselage(TriangleMesh& mesh) {
    std::vector<Ring> rings;
    constexpr int kRings = 40;
    for (int i = 0; i <= kRings; ++i) {
        // Denser rings at the nose and tail, where the profile bends.
        const float u = static_cast<float>(i) / kRings;
        const float shaped = 0.5f - 0.5f * std::cos(u * kPi);
        // The weights 0.15 and 0.85 add up to 1, so the first and last rings land on the ends. The
        // even share keeps the end steps from shrinking to almost nothing: the first covers about
        // 0.5% of the length, against 2.5% with even spacing.
        const float z = -AircraftModel::kLength / 2 + AircraftModel::kLength * (0.15f * u + 0.85f * shaped);
        // The radius is zero at the very nose; the minimum keeps that ring from collapsing into a
        // single point and its triangles from having no area.
        rings.push_back({z, FuselageCentreY(z), std::max(0.01f, FuselageRadius(z))});
    }
    Loft(mesh, rings, 0);
}

void Engine(TriangleMesh& mesh, float x) {
    const float y = -0.38f, front = 0.95f;
    Loft(mesh, {{front, y, 0.15f}, {front - 0.05f, y, 0.19f}, {front - 0.45f, y, 0.19f}, {front - 0.8f, y, 0.12f}}, x);
    // The pylon starts 0.16 above the engine's axis, inside the body's radius of 0.19, so no gap
    // shows between them.
    Panel(mesh, {{x, y + 0.16f, front - 0.25f}, 0.6f, 0.03f}, {{x, y + 0.34f, front - 0.35f}, 0.6f, 0.03f},
          {1, 0, 0});
}

}  // namespace

TriangleMesh AircraftModel::Build() {
    TriangleMesh mesh;
    mesh.BeginPart("fuselage");
    Fuselage(mesh);
    // Both sides come from the same numbers with x mirrored, so a change here keeps the aircraft
    // symmetrical.
    for (float side : {-1.0f, 1.0f}) {
        mesh.BeginPart(side < 0 ? "left_wing" : "right_wing");
        // The root at x = 0.25 starts within the fuselage's full radius of 0.32. Towards the tip
        // the leading edge moves back from z = 0.9 to -0.55 and rises from -0.12 to 0.1, giving
        // sweep and an upward slant.
        Panel(mesh, {{side * 0.25f, -0.12f, 0.9f}, 1.3f, 0.07f}, {{side * kSpan / 2, 0.1f, -0.55f}, 0.35f, 0.02f},
              {0, 1, 0});
        mesh.BeginPart(side < 0 ? "left_engine" : "right_engine");
        Engine(mesh, side * 1.05f);
        mesh.BeginPart(side < 0 ? "left_stabiliser" : "right_stabiliser");
        Panel(mesh, {{side * 0.08f, 0.12f, -2.35f}, 0.6f, 0.03f}, {{side * 1.1f, 0.2f, -2.85f}, 0.25f, 0.01f},
              {0, 1, 0});
    }
    mesh.BeginPart("fin");
    Panel(mesh, {{0, 0.2f, -2.1f}, 0.95f, 0.035f}, {{0, 1.15f, -2.85f}, 0.35f, 0.012f}, {1, 0, 0});
    return mesh;
}
