#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/HeadlessRenderBackend.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/WillRenderObjectHandler.h"
#include "support/TestWorld.h"

/// A test world with the rendering types registered and helpers for cameras and boxes.
class RenderWorld : public TestWorld {
public:
    RenderWorld() { RegisterRenderTypes(); }

    /// A camera at `position` looking along +z (or turned by `euler` degrees).
    Camera& camera(const std::string& name, const Vector3& position = {}, const Vector3& euler = {}) {
        SceneObject& object = create(name);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }

    /// A unit cube with a mesh renderer at `position`.
    MeshRenderer& box(const std::string& name, const Vector3& position, int layer = 0) {
        SceneObject& object = create(name);
        object.layer = layer;
        object.transform().SetPosition(position);
        object.AddComponent<MeshFilter>().primitive = PrimitiveType::Cube;
        return object.AddComponent<MeshRenderer>();
    }

    HeadlessRenderBackend& backend() { return *runtime().Service<RenderService>().headless(); }
};

/// Counts the announcements its object gets, with the camera current at each, and runs
/// an optional action inside them.
class RenderWatcher : public Component, public WillRenderObjectHandler {
public:
    std::vector<Camera*> cameras;
    std::function<void()> during;

    void OnWillRenderObject() override {
        cameras.push_back(Camera::current());
        if (during) during();
    }
};
