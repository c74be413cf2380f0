/*
 * Finds where rays enter axis-aligned boxes by clipping the ray against the three pairs of
 * parallel faces. Slabs does the shared work, and the two entry methods differ mainly in how they
 * treat a ray that starts inside.
 */
#include "CabinBox.h"

#include <algorithm>
#include <utility>

#include <glm/common.hpp>

namespace {
/// The slab distances of the ray along every axis; false when the slabs do not overlap.
bool Slabs(const CabinBox& box, const glm::vec3& origin, const glm::vec3& inverse, float& near, float& far,
           int& nearAxis) {
    near = -1e30f;
    far = 1e30f;
    nearAxis = 0;
    for (int axis = 0; axis < 3; ++axis) {
        float t0 = (box.low[axis] - origin[axis]) * inverse[axis];
        float t1 = (box.high[axis] - origin[axis]) * inverse[axis];
        if (t0 > t1) std::swap(t0, t1);
        // The slab entered last sets both the distance and the face; on a tie the lower axis
        // stays.
        if (t0 > near) {
            near = t0;
            nearAxis = axis;
        }
        far = std::min(far, t1);
    }
    return near <= far && far > 0;
}
}  // namespace

void CabinBox::Enclose(const CabinBox& other) {
    low = glm::min(low, other.low);
    high = glm::max(high, other.high);
}

float CabinBox::Entry(const glm::vec3& origin, const glm::vec3& inverseDirection, int& axis) const {
    float near = 0, far = 0;
    if (!Slabs(*this, origin, inverseDirection, near, far, axis)) return -1;
    // A start inside, on the face or within 1e-4 of it counts as a miss.
    return near > 1e-4f ? near : -1;
}

float CabinBox::EntryOrInside(const glm::vec3& origin, const glm::vec3& inverseDirection) const {
    float near = 0, far = 0;
    int axis = 0;
    if (!Slabs(*this, origin, inverseDirection, near, far, axis)) return -1;
    return std::max(near, 0.0f);
}
