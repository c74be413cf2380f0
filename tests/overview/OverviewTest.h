/*
 * Gives the overview tests a common starting state and short ways to build objects in it. The
 * constructor prepares services, types and screen before a test body runs. The helpers then add
 * objects to the same world, which the test advances itself.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "overview/OverviewTypes.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Screen.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

/// A world with the overview types registered, scripted input, a 1000 × 800 screen and
/// helpers that build the common pieces.
class OverviewTest : public ::testing::Test {
protected:
    // The input reference is taken from the world's runtime, so `world` must stay declared before
    // `input`.
    OverviewTest() : input(world.runtime().Service<InputService>().Use<ScriptedInput>()) {
        RegisterOverviewTypes();
        Screen::SetSize(1000, 800);
    }
    // The screen size is static and outlives the fixture, so it is put back for tests that run
    // later in the process.
    ~OverviewTest() override { Screen::SetSize(1920, 1080); }

    /// An object under `parent` (a root object without one).
    SceneObject& make(const std::string& name, SceneObject* parent = nullptr,
                      SceneObject::TransformKind kind = SceneObject::TransformKind::Plain) {
        SceneObject& object = world.create(name, kind);
        if (parent) object.transform().SetParent(&parent->transform(), false);
        return object;
    }
    SceneObject& makeRect(const std::string& name, SceneObject* parent = nullptr) {
        return make(name, parent, SceneObject::TransformKind::Rect);
    }

    /// The main camera at `position`, looking along +z.
    Camera& mainCamera(const Vector3& position = {}) {
        SceneObject& object = make("Main Camera");
        object.tag = "MainCamera";
        object.transform().SetPosition(position);
        return object.AddComponent<Camera>();
    }

    // Counts lines, not occurrences: a line that holds the fragment twice adds one.
    static size_t warningsContaining(const std::string& fragment) {
        size_t count = 0;
        for (const std::string& line : Log::Texts(Log::Level::Warning))
            count += line.find(fragment) != std::string::npos;
        return count;
    }

    TestWorld world;
    ScriptedInput& input;
};

// The tolerance applies to each axis separately, so with 1e-3 the points may lie up to about
// 1.7e-3 apart.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
