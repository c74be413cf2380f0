#pragma once
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "support/TestWorld.h"

/// A test world with the physics types registered and a helper that places boxes.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterPhysicsTypes(); }

    BoxCollider& box(const std::string& name, const Vector3& position, const Vector3& size = Vector3::one(),
                     int layer = 0) {
        SceneObject& object = world.create(name);
        object.layer = layer;
        object.transform().SetPosition(position);
        BoxCollider& collider = object.AddComponent<BoxCollider>();
        collider.size = size;
        return collider;
    }

    /// The name of the object the ray hits first, or "" when it hits nothing.
    static std::string firstHit(const Ray& ray, float maxDistance = Mathf::Infinity,
                                int layerMask = Physics::DefaultRaycastLayers) {
        RaycastHit hit;
        return Physics::Raycast(ray, hit, maxDistance, layerMask) ? hit.sceneObject()->name() : "";
    }

    static Ray forwardFrom(const Vector3& origin) { return Ray(origin, Vector3::forward()); }

    TestWorld world;
};
