/*
 * Casts rays against the cabin and reports the nearest surface. The constructor groups the boxes
 * into clusters with bounds; Trace then passes one CabinHit through the hull, the flat planes and
 * the boxes, and each stage replaces it only with something nearer. The boxes come last so that
 * the distance found so far can rule out whole clusters. Tracing changes no member, so the scene
 * stays as the constructor left it.
 */
#include "CabinScene.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace {

glm::vec3 Inverse(const glm::vec3& direction) {
    glm::vec3 inverse;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = std::abs(direction[axis]) < 1e-9f ? std::copysign(1e-9f, direction[axis]) : direction[axis];
        inverse[axis] = 1.0f / d;
    }
    return inverse;
}

/// Signed distance from a point to a rounded rectangle centred on the origin.
float RoundedRectDistance(glm::vec2 point, glm::vec2 half, float corner) {
    // Measures to a rectangle shrunk by the corner radius, then takes the radius off again, so the
    // radius must not exceed either half size. With half (0.16, 0.22) and corner 0.1, the point
    // (0.16, 0) gives 0, the centre -0.16 and the sharp corner about 0.041.
    const glm::vec2 q = glm::abs(point) - half + glm::vec2(corner);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

}  // namespace

CabinScene::CabinScene(CabinLayout layout) : layout_(std::move(layout)) {
    for (const auto& block : layout_.seats) {
        if (block.parts.empty()) continue;
        // The bounds start from a real part, because a default box would stretch them to the
        // origin. This is also why empty blocks are skipped above.
        Cluster cluster{block.parts.front(), block.parts};
        for (const auto& part : block.parts) cluster.bounds.Enclose(part);
        clusters_.push_back(std::move(cluster));
    }
    // Bins follow the seats, each as a cluster of one; the position in this list becomes the hit's
    // index.
    for (const auto& bin : layout_.bins) clusters_.push_back({bin, {bin}});
}

CabinHit CabinScene::Trace(const glm::vec3& origin, const glm::vec3& direction) const {
    CabinHit hit;
    TraceHull(origin, direction, hit);
    TracePlanes(origin, direction, hit);
    TraceBoxes(origin, direction, hit);
    hit.point = origin + direction * hit.distance;
    return hit;
}

void CabinScene::TraceHull(const glm::vec3& origin, const glm::vec3& direction, CabinHit& hit) const {
    const float oy = origin.y - layout_.hullCenterY;
    const float a = direction.x * direction.x + direction.y * direction.y;
    // A ray along z never meets the wall, and dividing by 2a below would fail.
    if (a < 1e-12f) return;
    const float b = 2 * (origin.x * direction.x + oy * direction.y);
    const float c = origin.x * origin.x + oy * oy - layout_.hullRadius * layout_.hullRadius;
    // From the hull's axis along +x with radius 2.9: a = 1, b = 0, c = -8.41, the discriminant is
    // 33.64 and t is 2.9.
    const float discriminant = b * b - 4 * a * c;
    if (discriminant < 0) return;
    // From inside the hull, the far root is the wall.
    const float t = (-b + std::sqrt(discriminant)) / (2 * a);
    if (t <= 0 || t >= hit.distance) return;
    const glm::vec3 point = origin + direction * t;
    hit.distance = t;
    // Points inwards, to the axis; z is 0 because the hull runs along z.
    hit.normal = -glm::normalize(glm::vec3(point.x, point.y - layout_.hullCenterY, 0));
    hit.surface = WallSurfaceAt(point, hit.local, hit.index);
}

Surface CabinScene::WallSurfaceAt(const glm::vec3& point, glm::vec2& local, int& index) const {
    const float fromFirst = point.z - layout_.firstWindowZ;
    // With the first window at -4.85 and a pitch of 0.775, z = -4.0 gives 0.85 / 0.775 = 1.1, so
    // window 1, centred at -4.075.
    const int nearest = static_cast<int>(std::lround(fromFirst / layout_.windowPitch));
    const float windowZ = layout_.firstWindowZ + static_cast<float>(nearest) * layout_.windowPitch;
    // No window is centred within 0.3 of the front wall or before the first one.
    if (windowZ > layout_.frontZ - 0.3f || nearest < 0) return Surface::Wall;
    const glm::vec2 offset(point.z - windowZ, point.y - layout_.windowY);
    const glm::vec2 half(layout_.windowHalfZ, layout_.windowHalfY);
    const float distance = RoundedRectDistance(offset, half, layout_.windowCorner);
    // Even on the left and odd on the right, so facing windows get their own shades.
    index = nearest * 2 + (point.x > 0 ? 1 : 0);
    // Runs from -1 to 1 across the glass; the shader reads the height in the window from it.
    local = offset / half;
    if (distance < 0) return Surface::Window;
    if (distance < 0.035f) return Surface::WindowFrame;
    return Surface::Wall;
}

void CabinScene::TracePlanes(const glm::vec3& origin, const glm::vec3& direction, CabinHit& hit) const {
    // Takes a plane only when it lies ahead and is nearer. The result tells the caller whether to
    // fill in local, which is cleared here to drop the wall's value.
    auto take = [&](float t, const glm::vec3& normal, Surface surface) {
        if (t <= 0 || t >= hit.distance) return false;
        hit.distance = t;
        hit.normal = normal;
        hit.surface = surface;
        hit.local = {};
        return true;
    };
    // Only planes the ray heads towards are tested, which also avoids dividing by zero.
    if (direction.y < 0) {
        const float t = -origin.y / direction.y;
        const glm::vec3 point = origin + direction * t;
        Surface floor = Surface::Carpet;
        for (const auto& aisle : layout_.aisles)
            if (std::abs(point.x - aisle.center) < aisle.halfWidth) floor = Surface::Aisle;
        if (take(t, {0, 1, 0}, floor)) hit.local = {point.x, point.z};
    } else if (direction.y > 0) {
        const float t = (layout_.ceilingY - origin.y) / direction.y;
        const glm::vec3 point = origin + direction * t;
        const float side = std::abs(point.x);
        // Further out there is no flat ceiling, and the ray goes on to the hull or a bin. The
        // strips fill the outer 9 cm on both sides, 1.63 to 1.72 in Business.
        if (side < layout_.ceilingHalfWidth) {
            const Surface surface = side > layout_.ceilingHalfWidth - 0.09f ? Surface::LightStrip : Surface::Ceiling;
            if (take(t, {0, -1, 0}, surface)) hit.local = {point.x, point.z};
        }
    }
    if (direction.z > 0) {
        const float t = (layout_.frontZ - origin.z) / direction.z;
        const glm::vec3 point = origin + direction * t;
        if (take(t, {0, 0, -1}, EndWallSurfaceAt(point, true))) hit.local = {point.x, point.y};
    } else if (direction.z < 0) {
        const float t = (layout_.backZ - origin.z) / direction.z;
        const glm::vec3 point = origin + direction * t;
        if (take(t, {0, 0, 1}, EndWallSurfaceAt(point, false))) hit.local = {point.x, point.y};
    }
}

Surface CabinScene::EndWallSurfaceAt(const glm::vec3& point, bool front) const {
    // Aisles are checked first, so a curtain or exit sign would win over a monitor at the same
    // place.
    for (const auto& aisle : layout_.aisles) {
        const float across = std::abs(point.x - aisle.center);
        if (across < 0.45f && point.y < 1.95f) return Surface::Curtain;
        if (across < 0.16f && point.y > 2.0f && point.y < 2.11f) return Surface::ExitSign;
    }
    if (front)
        for (float monitor : layout_.bulkheadMonitors)
            if (std::abs(point.x - monitor) < 0.34f && point.y > layout_.monitorLowY && point.y < layout_.monitorHighY)
                return Surface::Screen;
    return Surface::Bulkhead;
}

void CabinScene::TakeBox(const CabinBox& box, int index, const glm::vec3& origin, const glm::vec3& direction,
                         const glm::vec3& inverse, CabinHit& hit) {
    int axis = 0;
    const float t = box.Entry(origin, inverse, axis);
    // An equal distance keeps the earlier surface.
    if (t <= 0 || t >= hit.distance) return;
    hit.distance = t;
    hit.normal = {};
    // The normal faces against the ray: moving towards +axis it enters through the low face.
    hit.normal[axis] = direction[axis] > 0 ? -1.0f : 1.0f;
    hit.surface = box.surface;
    hit.index = index;
    const glm::vec3 point = origin + direction * t;
    // Patterns run across the face: the two axes other than the face's own.
    hit.local = axis == 0 ? glm::vec2(point.z, point.y) : axis == 1 ? glm::vec2(point.x, point.z)
                                                                   : glm::vec2(point.x, point.y);
}

void CabinScene::TraceBoxes(const glm::vec3& origin, const glm::vec3& direction, CabinHit& hit) const {
    const glm::vec3 inverse = Inverse(direction);
    // Clusters in the order the ray enters them; a cluster entered beyond the nearest
    // hit so far cannot hold a nearer one.
    struct Candidate {
        float entry;
        int cluster;
    };
    // Room for 256 clusters per ray. Business makes 23 and Economy 32; a layout with more
    // candidates than this would need a larger array.
    Candidate candidates[256];
    int count = 0;
    for (int i = 0; i < static_cast<int>(clusters_.size()) && count < 256; ++i) {
        // The eye may be inside the bounds without being inside a part, as Economy's seated eye
        // is. Entry would report a miss there and the whole block would vanish.
        const float entry = clusters_[static_cast<size_t>(i)].bounds.EntryOrInside(origin, inverse);
        if (entry >= 0 && entry < hit.distance) candidates[count++] = {entry, i};
    }
    std::sort(candidates, candidates + count, [](const Candidate& a, const Candidate& b) { return a.entry < b.entry; });
    for (int i = 0; i < count; ++i) {
        // The list is sorted, so the remaining clusters start no nearer than this one.
        if (candidates[i].entry >= hit.distance) break;
        for (const auto& box : clusters_[static_cast<size_t>(candidates[i].cluster)].boxes)
            TakeBox(box, candidates[i].cluster, origin, direction, inverse, hit);
    }
}

// Tests the footprint of the whole block, so gaps between its legs count as covered too; points
// exactly on the edge do not.
bool CabinScene::UnderSeat(const glm::vec3& floorPoint) const {
    for (const auto& cluster : clusters_) {
        const CabinBox& box = cluster.bounds;
        if (box.low.y > 0.05f) continue;  // the bins hang from above
        if (floorPoint.x > box.low.x && floorPoint.x < box.high.x && floorPoint.z > box.low.z &&
            floorPoint.z < box.high.z)
            return true;
    }
    return false;
}
