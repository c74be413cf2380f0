#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gaze/FocusPoint.h"
#include "gaze/FocusRay.h"
#include "gaze/GazeTypes.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

/// Writes down what the event lists of the watched points report, in order ("A start",
/// "A selecting", "A leave", "A finished").
class EventJournal {
public:
    using Lines = std::vector<std::string>;

    void watch(FocusPoint& point) {
        const std::string name = point.sceneObject().name();
        point.OnStart.AddListener([this, name] { lines_.push_back(name + " start"); });
        point.OnSelecting.AddListener([this, name] { lines_.push_back(name + " selecting"); });
        point.OnLeave.AddListener([this, name] { lines_.push_back(name + " leave"); });
        point.OnFinished.AddListener([this, name] { lines_.push_back(name + " finished"); });
    }
    /// The lines since the last call.
    Lines take() { return std::exchange(lines_, {}); }

private:
    Lines lines_;
};

/// A gaze scene. Frames last 1/32 s and the fixed step is 1/64 s, so every real-time
/// reading, dwell fraction and fill step is exact in float and frame counts are exact.
///
/// The camera "Main Camera" stands at the origin with a FocusRay against every layer. The
/// gaze cursor is placed as in the tour: a world-space canvas 2 m in front of the camera
/// on its forward axis (a child, so it follows the head) with the ring, a 64 × 64 radial
/// filled image that takes no pointer raycasts, and the marker sprite at the same spot.
/// The camera is created first, so its ray casts before the points' per-frame steps.
class GazeTest : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 32.0;
    static constexpr float kStep = 1.0f / 64.0f;

    GazeTest() : world(kFrame) {
        RegisterGazeTypes();
        Screen::SetSize(800, 600);
        world.runtime().fixedDeltaTime = kStep;
        buildCamera();
    }
    ~GazeTest() override { Screen::SetSize(1920, 1080); }

    /// A point of type P on a unit box collider at `position`, watched by the journal.
    template <class P = FocusPoint>
    P& point(const std::string& name, const Vector3& position, int layer = 0,
             SceneObject::TransformKind kind = SceneObject::TransformKind::Plain) {
        SceneObject& object = world.create(name, kind);
        object.layer = layer;
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>();
        P& created = object.AddComponent<P>();
        journal.watch(created);
        return created;
    }

    /// A box collider without a point.
    BoxCollider& blocker(const std::string& name, const Vector3& position, int layer = 0) {
        SceneObject& object = world.create(name);
        object.layer = layer;
        object.transform().SetPosition(position);
        return object.AddComponent<BoxCollider>();
    }

    void lookAt(const Vector3& target) {
        Transform& head = camera->transform();
        head.SetRotation(Quaternion::LookRotation(target - head.position()));
    }
    void lookAt(const Component& target) { lookAt(target.transform().position()); }
    /// Straight up, where nothing is.
    void lookAway() { camera->transform().SetRotation(Quaternion::Euler(-90, 0, 0)); }

    /// Steps one frame and returns what the journal got in it.
    EventJournal::Lines frame() {
        world.step();
        return journal.take();
    }

    TestWorld world;
    EventJournal journal;
    Camera* camera = nullptr;
    FocusRay* ray = nullptr;
    Image* ring = nullptr;
    SpriteRenderer* marker = nullptr;

private:
    void buildCamera() {
        SceneObject& head = world.create("Main Camera");
        head.tag = "MainCamera";
        camera = &head.AddComponent<Camera>();
        ray = &head.AddComponent<FocusRay>();
        ray->Targetlayer = LayerMask(~0);

        SceneObject& cursor = world.create("Gaze Cursor", SceneObject::TransformKind::Rect);
        cursor.transform().SetParent(&head.transform(), false);
        cursor.transform().SetLocalPosition({0, 0, 2});
        cursor.transform().SetLocalScale({0.002f, 0.002f, 0.002f});
        cursor.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;

        SceneObject& ringObject = world.create("Ring", SceneObject::TransformKind::Rect);
        ringObject.transform().SetParent(&cursor.transform(), false);
        static_cast<RectTransform&>(ringObject.transform()).sizeDelta = {64, 64};
        ring = &ringObject.AddComponent<Image>();
        ring->type = Image::Type::Filled;
        ring->fillMethod = Image::FillMethod::Radial360;
        ring->fillOrigin = static_cast<int>(Image::Origin360::Top);
        ring->fillClockwise = false;
        ring->raycastTarget = false;
        ray->fillAmountImage = ring;

        SceneObject& markerObject = world.create("Marker");
        markerObject.transform().SetParent(&head.transform(), false);
        markerObject.transform().SetLocalPosition({0, 0, 2});
        marker = &markerObject.AddComponent<SpriteRenderer>();
        ray->hit_point = marker;
    }
};
