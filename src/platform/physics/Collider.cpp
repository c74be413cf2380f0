/*
 * Derives a collider's world-space data from its transform and ties its stay in the PhysicsWorld
 * to its life cycle. RebuildPose takes the local bounds from the derived class and fills the
 * cached pose with the inverse matrix, for testing rays in local space, and a world box enclosing
 * the shape. Enabling adds the collider to the current runtime's world, while disabling,
 * destroying and the destructor all leave through LeaveWorld.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
/// Element (row, column) of a column-major matrix, without the checked accessor: poses
/// are rebuilt for every moved collider.
float At(const Matrix4x4& m, int row, int column) { return m.elements[static_cast<size_t>(row + 4 * column)]; }

/// The inverse of an affine matrix (rotation, scale, shear and translation; last row
/// 0 0 0 1), in double precision; false when it is singular.
bool AffineInverse(const Matrix4x4& m, Matrix4x4& out) {
    double a[3][3];
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) a[row][column] = At(m, row, column);
    // Cofactors of the first row: they give the determinant and, divided by it, the first column
    // of the inverse.
    const double c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    const double c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    const double c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    const double determinant = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    // A zero scale on one axis ends here, for instance; out is then left untouched.
    if (determinant == 0.0 || !std::isfinite(determinant)) return false;
    const double s = 1.0 / determinant;
    const double inverse[3][3] = {
        {c00 * s, (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * s, (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * s},
        {c01 * s, (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * s, (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * s},
        {c02 * s, (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * s, (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * s},
    };
    out = Matrix4x4{};
    for (int row = 0; row < 3; ++row) {
        double translation = 0.0;
        for (int column = 0; column < 3; ++column) {
            out.elements[static_cast<size_t>(row + 4 * column)] = static_cast<float>(inverse[row][column]);
            // Undoes the translation after the inverse rotation and scale: with scale 2 and
            // translation 6 along x, the inverse has 0.5 and -3, so 6 maps back to 0.
            translation -= inverse[row][column] * At(m, column, 3);
        }
        out.elements[static_cast<size_t>(row + 12)] = static_cast<float>(translation);
    }
    out.elements[15] = 1.0f;
    return true;
}
}  // namespace

Collider::Collider() : pose_(std::make_unique<Pose>()) {}

// The derived part is already gone at this point, so removal cannot reach a derived class's
// overrides.
Collider::~Collider() { LeaveWorld(); }

void Collider::RebuildPose(const Transform& transform) const {
    Pose& pose = *pose_;
    const Bounds local = LocalBounds();
    const Matrix4x4& localToWorld = transform.localToWorldMatrix();
    // The inputs are stored beside the results, so that a pose can be compared with what it was
    // built from.
    pose.placement.transformVersion = transform.version();
    pose.placement.localToWorld = localToWorld;
    pose.placement.local = local;
    // On failure worldToLocal keeps its earlier content, so check invertible before using it, as
    // BoxCollider::Raycast does.
    pose.invertible = AffineInverse(localToWorld, pose.worldToLocal);

    const float half[3] = {std::abs(local.extents.x), std::abs(local.extents.y), std::abs(local.extents.z)};
    float center[3], extents[3];
    for (int row = 0; row < 3; ++row) {
        center[row] = At(localToWorld, row, 3);
        extents[row] = 0.0f;
        for (int column = 0; column < 3; ++column) {
            center[row] += At(localToWorld, row, column) * local.center[column];
            // Absolute values add up the farthest reach of any corner; signed terms could cancel
            // and make the box too small. A unit half size turned 45 degrees about z reaches 0.707
            // + 0.707 = 1.414 along x.
            extents[row] += std::abs(At(localToWorld, row, column)) * half[column];
        }
    }
    pose.worldBounds.center = {center[0], center[1], center[2]};
    pose.worldBounds.extents = {extents[0], extents[1], extents[2]};
}

void Collider::OnEnable() {
    Runtime* runtime = Runtime::Current();
    // Without a current runtime the collider is enabled but joins no world.
    if (!runtime) return;
    runtime->Service<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() { LeaveWorld(); }

void Collider::OnDestroy() { LeaveWorld(); }

void Collider::LeaveWorld() {
    if (world_) world_->Remove(*this);
}

void Collider::Reflect(TypeBuilder<Collider>& type) { type.field("isTrigger", &Collider::isTrigger); }
