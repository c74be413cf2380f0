/*
 * Provides the common fixture for the UI tests: a fresh world, a fixed screen size, scripted input
 * and builders for the objects a pointer can hit. A test builds its scene with the helpers,
 * scripts the pointer through script, steps world and reads the outcome, often through probes and
 * clicked(). Derived fixtures may call the helpers from their member initializers, because this
 * base is fully constructed by then. Registered types and the screen size are global, while the
 * world belongs to one test.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/RectTransform.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/PhysicsRaycaster.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"
#include "CallProbe.h"
#include "PointerProbe.h"

/// A world with an 800 × 600 screen, scripted input, an event system with the
/// touch-and-mouse module, and helpers that build canvases, images and cameras.
class UiTest : public ::testing::Test {
public:
    using Events = std::vector<std::string>;

    // Registration runs again for each test in the process, and CallProbe is added so that scene
    // JSON can name it as a component type. The world and the scripted input already exist when
    // this body runs.
    UiTest() {
        RegisterRenderTypes();
        RegisterPhysicsTypes();
        RegisterUiTypes();
        TypeRegistry::Global().Add<CallProbe, Component>("CallProbe");
        Screen::SetSize(800, 600);
    }
    // The screen size outlives the fixture, so it is put back for tests that do not use this
    // class.
    ~UiTest() override { Screen::SetSize(1920, 1080); }

    /// The names of the objects whose probes received a click since the last call.
    std::vector<std::string> clicked() {
        // Names come in the order in which the probes are found, not in which they were clicked,
        // and an object clicked twice appears twice.
        std::vector<std::string> names;
        for (PointerProbe* probe : world.runtime().FindObjectsOfType<PointerProbe>()) {
            // take() empties the probe, so enter, exit, down and up events are discarded here too.
            // A test that needs them must read the probe first.
            for (const std::string& event : probe->take())
                if (event == "click") names.push_back(probe->sceneObject().name());
        }
        return names;
    }

    // Created on first use and then reused, so several canvases share one event system. canvas()
    // calls it, but mainCamera() and box() do not, so a test without a canvas must call it itself.
    SceneObject& eventSystemObject() {
        if (!eventSystem_) {
            eventSystem_ = &world.create("EventSystem");
            eventSystem_->AddComponent<EventSystem>();
            eventSystem_->AddComponent<StandaloneInputModule>();
        }
        return *eventSystem_;
    }

    /// A root canvas with a graphic raycaster.
    Canvas& canvas(const std::string& name, RenderMode mode = RenderMode::ScreenSpaceOverlay) {
        eventSystemObject();
        SceneObject& object = world.create(name, SceneObject::TransformKind::Rect);
        Canvas& created = object.AddComponent<Canvas>();
        // Set before the world's next step, so the canvas is never stepped in another mode.
        created.renderMode = mode;
        object.AddComponent<GraphicRaycaster>();
        return created;
    }

    /// A graphic of `size` whose centre sits `offset` from the centre of its parent's rect.
    template <class G>
    G& element(const std::string& name, Component& parent, Vector2 size, Vector2 offset = {}) {
        SceneObject& object = world.create(name, SceneObject::TransformKind::Rect);
        // The false keeps the local placement instead of preserving the world position, so size
        // and offset are relative to the parent.
        object.transform().SetParent(&parent.transform(), false);
        // Valid only because the object was created with TransformKind::Rect.
        auto& rect = static_cast<RectTransform&>(object.transform());
        rect.sizeDelta = size;
        rect.anchoredPosition = offset;
        return object.AddComponent<G>();
    }
    Image& image(const std::string& name, Component& parent, Vector2 size, Vector2 offset = {}) {
        return element<Image>(name, parent, size, offset);
    }

    /// The main camera at the origin looking along +z, with a physics raycaster.
    Camera& mainCamera() {
        SceneObject& object = world.create("Main Camera");
        object.tag = "MainCamera";
        // Lets colliders receive pointer events, as GraphicRaycaster does for the images of a
        // canvas.
        object.AddComponent<PhysicsRaycaster>();
        return object.AddComponent<Camera>();
    }

    BoxCollider& box(const std::string& name, const Vector3& position) {
        SceneObject& object = world.create(name);
        object.transform().SetPosition(position);
        return object.AddComponent<BoxCollider>();
    }

    // Accepts any component and puts the probe on its object. An object without a probe may still
    // take a hit, but clicked() will not mention it.
    template <class C>
    static PointerProbe& probe(C& on) {
        return on.sceneObject().template AddComponent<PointerProbe>();
    }

    // Half of the 800 × 600 set in the constructor, so the two must change together.
    static constexpr Vector2 kCentre{400, 300};

    TestWorld world;
    // Initialized from world, so it must stay declared after it.
    ScriptedInput& script = world.runtime().Service<InputService>().Use<ScriptedInput>();

private:
    SceneObject* eventSystem_ = nullptr;
};
