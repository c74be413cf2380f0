/*
 * Stores each pose as local values and derives the world pose from the chain of parents. The world
 * matrix is cached: a change marks the transform and its descendants dirty, and the next read
 * rebuilds what it needs. World setters convert their input into the parent's space and end in the
 * local setters, which do the marking. The hierarchy is held as plain pointers on both sides,
 * parent and ordered children, which must change together; objects without a parent are listed by
 * their scene instead.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Rotate multiplies onto the stored value, so without normalising, rounding errors would build
    // up call after call.
    localRotation_ = Quaternion::Normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkDirty();
}

// One counter serves all transforms, so two of them never share a version and a cache cannot
// mistake one for another. Relaxed order is enough, as only uniqueness matters.
uint64_t Transform::NextVersion() {
    static std::atomic<uint64_t> counter{1};
    return counter.fetch_add(1, std::memory_order_relaxed);
}

void Transform::MarkDirty() {
    version_ = NextVersion();
    // A dirty transform's descendants are all dirty already, and none of their matrices
    // was built since (that would have built this one's).
    if (dirty_) return;
    dirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

// Building goes through the parent first, so a clean transform has only clean ancestors. MarkDirty
// relies on this when it stops at a transform that is already dirty.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m[12], m[13], m[14]};
}

// Composed from the quaternions rather than taken from the matrix, so scale does not disturb it.
Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::lossyScale() const {
    Vector3 scale = localScale_;
    for (const Transform* node = parent_; node; node = node->parent_) scale = Vector3::Scale(scale, node->localScale_);
    return scale;
}

// For an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = (14 - 10) / 2 =
// 2.
void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return localToWorldMatrix().inverse().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 direction = worldTarget - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation is kept.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform* Transform::root() {
    Transform* node = this;
    while (node->parent_) node = node->parent_;
    return node;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("'" + sceneObject().name() + "' has no child " + std::to_string(index));
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : std::vector<Transform*>{};
    if (!parent_) {
        Scene* scene = sceneObject().scene();
        if (!scene) return 0;
        const auto& roots = scene->RootObjects();
        auto it = std::find(roots.begin(), roots.end(), &sceneObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(it - siblings.begin());
}

// The index counts positions after this transform is taken out. With children A, B, C, moving A to
// 1 gives B, A, C; an index of 9 is clamped to 2, the end.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (Scene* scene = sceneObject().scene()) {
            scene->RemoveRoot(&sceneObject());
            scene->AddRoot(&sceneObject(), index);
        }
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

// Names need not be unique: for "Panel/Ring", if the first Panel has no Ring, the search goes on
// with the next child named Panel. Inactive children are found too.
Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->sceneObject().name() != head) continue;
        if (slash == std::string::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// A transform counts as a child of itself, which lets SetParent also refuse an object as its own
// parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node; node = node->parent_)
        if (node == &ancestor) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    } else if (Scene* scene = sceneObject().scene()) {
        scene->RemoveRoot(&sceneObject());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("'" + sceneObject().name() + "' cannot become a child of its own descendant");
        return;
    }
    // The world pose is read while the old parent is still linked; after the detach these calls
    // would return the local values.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    // Detaching comes before the move to another scene, so that a root is taken off the list of
    // the scene it is leaving.
    DetachFromParent();
    SceneObject& object = sceneObject();
    Scene* targetScene = parent ? parent->sceneObject().scene() : object.scene();
    if (targetScene && targetScene != object.scene()) Scene::MoveSubtree(object, *targetScene);
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    else if (targetScene) targetScene->AddRoot(&object);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        // A zero parent scale gives 0 instead of infinity or NaN; otherwise world scale 6 under
        // parent scale 2 gives local 3.
        auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    // Needed when the local pose is kept: no setter ran, yet the new parent changes the world
    // matrix.
    MarkDirty();
    // Comes last because it may run component hooks, which should find the new parent and pose in
    // place.
    object.RefreshActiveInHierarchy();
}

void Transform::Reflect(TypeBuilder<Transform>& type) {
    type.property("position", &Transform::position, &Transform::SetPosition)
        .property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
        .property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
        .property("localScale", &Transform::localScale, &Transform::SetLocalScale);
}
