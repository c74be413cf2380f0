/*
 * Provides one shared default profile, created on first use, and the radial lens polynomial.
 */
#include "viewer/ViewerProfile.h"

const ViewerProfile& ViewerProfile::Default() {
    static const ViewerProfile profile;
    return profile;
}

Vector2 ViewerProfile::Distort(const Vector2& screenTangent) const {
    const float radiusSquared = screenTangent.x * screenTangent.x + screenTangent.y * screenTangent.y;
    // A tangent of (0.5, 0) has radiusSquared 0.25, giving factor 1.119 and a result near 0.56.
    const float factor = 1.0f + k1 * radiusSquared + k2 * radiusSquared * radiusSquared;
    return {screenTangent.x * factor, screenTangent.y * factor};
}
