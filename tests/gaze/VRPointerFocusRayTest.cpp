/*
 * Turns the camera onto elements and records in which frames a VRPointerFocusRay clicks them
 * through the event system's gaze pointer, and what it logs. A test sets up the event system and
 * the focus component, builds elements with colliders and listeners, then looks and calls run. The
 * listeners append to the shared `lines` while the world steps; frame adds the info log and hands
 * everything over, leaving `lines` empty. Expected results are therefore pairs of a frame number
 * and that frame's texts.
 */
#include <functional>

#include "GazeWorld.h"
#include "gaze/VRPointerFocusRay.h"
#include "platform/core/Log.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GazePointerInputModule.h"
#include "platform/ui/PhysicsRaycaster.h"
#include "platform/ui/StandaloneInputModule.h"

namespace {

using Lines = std::vector<std::string>;

/// Counts the clicks delivered to its object.
class ClickCounter : public Component, public IPointerClickHandler {
public:
    // Expected to stay 0: with this handler alone the count still ends in the log line, but no
    // click is delivered here.
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

/// Takes drags only.
class DragTaker : public Component, public IDragHandler {
public:
    // Needs no body: having the interface on the object is enough for the count to run through and
    // log.
    void OnDrag(PointerEventData&) override {}
};

/// Elements 10 m ahead in their own directions, reached by the VR gaze pointer through
/// the event system. With the defaults a click comes after 64 frames of resting (1 s in
/// fixed steps of 1/64); the cool-down of 2 then runs out after 129 steps, the click's
/// included: clicks every 192 frames.
class VRPointerFocusRayTest : public GazeTest {
public:
    // The fixture's `ray` is switched off, so the tests exercise only the VRPointerFocusRay they
    // create themselves.
    VRPointerFocusRayTest() {
        ray->SetEnabled(false);
        lookAway();
    }

    // The raycaster goes on the camera, which outlives the objects a case creates, so a test that
    // sets up more than one event system has to remove it between cases.
    template <class Module = GazePointerInputModule>
    void eventSystem() {
        SceneObject& events = world.create("EventSystem");
        events.AddComponent<EventSystem>();
        events.AddComponent<Module>();
        camera->sceneObject().AddComponent<PhysicsRaycaster>();
    }

    // The collider gives the PhysicsRaycaster something to hit; without it the gaze pointer would
    // find nothing here.
    SceneObject& element(const std::string& name, const Vector3& position) {
        SceneObject& object = world.create(name);
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>();
        return object;
    }
    /// An event trigger whose click entry writes "<name> trigger" (and whose enter entry
    /// writes nothing, so only the click counts).
    EventTrigger& trigger(SceneObject& object) {
        auto& events = object.AddComponent<EventTrigger>();
        events.triggers.resize(2);
        events.triggers[0].eventID = EventTriggerType::PointerEnter;
        events.triggers[1].eventID = EventTriggerType::PointerClick;
        events.triggers[1].callback.AddListener([this, name = object.name()] { lines.push_back(name + " trigger"); });
        return events;
    }
    Button& button(SceneObject& object) {
        auto& b = object.AddComponent<Button>();
        b.onClick.AddListener([this, name = object.name()] { lines.push_back(name + " button"); });
        return b;
    }
    // Hides the position overload of GazeTest, hence the qualified call.
    void lookAt(const SceneObject& object) { GazeTest::lookAt(object.transform().position()); }

    /// Steps one frame; what was clicked and logged in it.
    Lines frame() {
        // Clearing first limits the log to this one step. Its texts are appended after the step,
        // so they follow the click lines whatever the order within the frame was.
        Log::Clear();
        world.step();
        for (const std::string& text : Log::Texts(Log::Level::Info)) lines.push_back("log " + text);
        return std::exchange(lines, {});
    }
    /// Steps `frames` frames; the frames (1-based) in which anything happened, with what.
    std::vector<std::pair<int, Lines>> run(int frames) {
        // Numbers count from the start of this call, not of the test: a click due after 64 frames
        // shows as 24 when 40 were spent in an earlier run.
        std::vector<std::pair<int, Lines>> events;
        for (int k = 1; k <= frames; ++k)
            if (Lines got = frame(); !got.empty()) events.emplace_back(k, got);
        return events;
    }

    VRPointerFocusRay* focus = nullptr;
    Lines lines;
    ScriptedInput& script = world.runtime().Service<InputService>().Use<ScriptedInput>();
};

using Events = std::vector<std::pair<int, Lines>>;

TEST_F(VRPointerFocusRayTest, RestingOnAnElementClicksItsEventTriggerElseItsButtonThenAgainAfterTheCoolDown) {
    struct Case {
        const char* name;
        std::function<void(VRPointerFocusRayTest&, SceneObject&)> dress;
        Lines click;  // what the click frame reports
    };
    const Case cases[] = {
        {"event trigger", [](VRPointerFocusRayTest& t, SceneObject& o) { t.trigger(o); }, {"E trigger", "log Focus Point"}},
        {"button", [](VRPointerFocusRayTest& t, SceneObject& o) { t.button(o); }, {"E button", "log Focus Point"}},
        {"event trigger and button",
         [](VRPointerFocusRayTest& t, SceneObject& o) {
             // The button is added first and still only the trigger's line is expected, so the
             // order of adding does not decide.
             t.button(o);
             t.trigger(o);
         },
         {"E trigger", "log Focus Point"}},
        {"another click handler only", [](VRPointerFocusRayTest&, SceneObject& o) { o.AddComponent<ClickCounter>(); },
         {"log Focus Point"}},
        {"drag handler only", [](VRPointerFocusRayTest&, SceneObject& o) { o.AddComponent<DragTaker>(); },
         {"log Focus Point"}},
        {"child of a button (the child is not clicked)",
         [](VRPointerFocusRayTest& t, SceneObject& o) {
             // The button hangs on the parent while E has the collider. A click passed up the
             // hierarchy would show as "Parent button", and none is expected.
             SceneObject& parent = t.world.create("Parent");
             t.button(parent);
             o.transform().SetParent(&parent.transform(), true);
         },
         {"log Focus Point"}},
        {"no click or drag handling", [](VRPointerFocusRayTest&, SceneObject&) {}, {}},
    };
    eventSystem();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new component for each case starts with no count and no cool-down left from the case
        // before.
        focus = &world.create("Pointer Focus").AddComponent<VRPointerFocusRay>();
        SceneObject& e = element("E", {0, 0, 10});
        c.dress(*this, e);
        lookAt(e);
        // The second click comes at 64 + 192 = 256; a third would come at 448, beyond the 300
        // frames run.
        const Events expected = c.click.empty() ? Events{} : Events{{64, c.click}, {256, c.click}};
        EXPECT_EQ(run(300), expected);
        EXPECT_EQ(focus->currentObject.get(), &e);
        if (auto* counter = e.GetComponent<ClickCounter>()) {
            EXPECT_EQ(counter->clicks, 0);
        }
        // In the child case the parent has to go too, or its button would remain in the world for
        // the next case.
        SceneObject* root = e.ParentObject() ? e.ParentObject() : &e;
        lookAway();
        world.step();
        Object::DestroyImmediate(root);
        Object::DestroyImmediate(&focus->sceneObject());
    }
}

TEST_F(VRPointerFocusRayTest, OnlyAMoveToAnotherElementRestartsTheCountAndNothingClickableKeepsIt) {
    eventSystem();
    focus = &world.create("Pointer Focus").AddComponent<VRPointerFocusRay>();
    SceneObject& a = element("A", {0, 0, 10});
    SceneObject& b = element("B", {10, 0, 0});
    SceneObject& plain = element("Plain", {-10, 0, 0});
    button(a);
    button(b);

    // Split dwell: 40 frames here and 24 after the detour make the 64 a click needs. The 20 frames
    // in between, over nothing and over Plain, neither add to the count nor reset it.
    lookAt(a);
    EXPECT_EQ(run(40), Events{});
    lookAway();  // over nothing
    EXPECT_EQ(run(10), Events{});
    EXPECT_EQ(focus->currentObject.get(), nullptr);
    lookAt(plain);  // over an element that takes no clicks
    EXPECT_EQ(run(10), Events{});
    EXPECT_EQ(focus->currentObject.get(), &plain);
    lookAt(a);
    EXPECT_EQ(run(24), (Events{{24, {"A button", "log Focus Point"}}})) << "the count went on where it was";

    // The cool-down runs only once a count is through, so it is far from over.
    lookAt(b);
    EXPECT_EQ(run(64), Events{}) << "a new count on B, ending in the cool-down";
    lookAt(a);
    EXPECT_EQ(run(64), Events{}) << "back on A the count starts again";
    // The cool-down advanced in the click frame, once at the end of each count on B and A, and in
    // these 64 frames: about 67 of its 129 steps.
    EXPECT_EQ(run(64), Events{}) << "the cool-down goes on";
}

TEST_F(VRPointerFocusRayTest, APressHeldOffTheElementCountsAndFindsNothingToClick) {
    eventSystem();
    focus = &world.create("Pointer Focus").AddComponent<VRPointerFocusRay>();
    SceneObject& a = element("A", {0, 0, 10});
    button(a);
    lookAt(a);
    // These frames and the press frame do not help the later count: the log line comes 64 frames
    // after looking away, not 53.
    world.step(10);
    script.PressPointer({400, 300});
    world.step();
    lookAway();  // the press stays on A
    EXPECT_EQ(run(64), (Events{{64, {"log Focus Point"}}}));
    EXPECT_EQ(focus->currentObject.get(), nullptr);
}

TEST_F(VRPointerFocusRayTest, WithoutTheGazePointerModuleNothingHappens) {
    struct Case {
        const char* name;
        std::function<void(VRPointerFocusRayTest&)> setUp;
    };
    const Case cases[] = {
        {"no event system", [](VRPointerFocusRayTest&) {}},
        {"touch and mouse module", [](VRPointerFocusRayTest& t) { t.eventSystem<StandaloneInputModule>(); }},
        {"gaze module switched off",
         [](VRPointerFocusRayTest& t) {
             // Two gaze modules exist but neither may work: the one on "Gaze" is enabled but sits
             // apart from the event system, the one beside the event system is disabled.
             t.eventSystem<StandaloneInputModule>();
             t.world.create("Gaze").AddComponent<GazePointerInputModule>();
             SceneObject::Find("EventSystem")->AddComponent<GazePointerInputModule>().SetEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        focus = &world.create("Pointer Focus").AddComponent<VRPointerFocusRay>();
        c.setUp(*this);
        SceneObject& a = element("A", {0, 0, 10});
        button(a);
        lookAt(a);
        script.MovePointer({400, 300});
        // 100 frames are well past the 64 that would bring a click if the gaze pointer were at
        // work.
        EXPECT_EQ(run(100), Events{});
        EXPECT_EQ(focus->currentObject.get(), nullptr);
        // Not every case creates all four objects, so a name that is not found is skipped.
        for (const char* name : {"A", "EventSystem", "Gaze", "Pointer Focus"})
            if (SceneObject* o = SceneObject::Find(name)) Object::DestroyImmediate(o);
        if (auto* raycaster = camera->GetComponent<PhysicsRaycaster>()) Object::DestroyImmediate(raycaster);
    }
}

}  // namespace
