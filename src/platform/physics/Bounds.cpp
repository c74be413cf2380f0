/*
 * Point-in-box test, axis by axis, on the distance from the center; negative extents count as
 * positive.
 */
#include "platform/physics/Bounds.h"

#include <cmath>

bool Bounds::Contains(const Vector3& point) const {
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(point[axis] - center[axis]) > std::abs(extents[axis])) return false;
    return true;
}
