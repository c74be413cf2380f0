#include "GazeWorld.h"
#include "Recorder.h"
#include "gaze/TriggerEvent.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GazePointerInputModule.h"
#include "platform/ui/PhysicsRaycaster.h"

namespace {

using Lines = std::vector<std::string>;

/// "Seat" 10 m ahead with (as the case says) a button whose click entry notes "button",
/// a Triggerable focus point of 8 frames whose own finish entry notes "own finish", and
/// the TriggerEvent, whose own list notes "trigger list".
class TriggerEventTest : public GazeTest {
public:
    TriggerEventTest() {
        Recorder::Register();
        lookAway();
    }

    Scene& load(bool withButton, bool withPoint) {
        std::string components = R"({"type": "BoxCollider"})";
        if (withButton) components += R"(, {"type": "Button", "onClick": [)" + NoteEntry("button") + "]}";
        if (withPoint)
            components += R"(, {"type": "FocusPoint", "focusType": "Triggerable", "RequireTime": 0.25,
                                "OnFinished": [)" + NoteEntry("own finish") + "]}";
        components += R"(, {"type": "TriggerEvent", "OnTrigger": [)" + NoteEntry("trigger list") + "]}";
        Scene& scene = world.load(R"({"name": "Cabin", "objects": [
            {"name": "Notes", "components": [{"type": "Recorder"}]},
            {"name": "Seat", "transform": {"position": [0, 0, 10]}, "components": [)" + components + "]}]}");
        notes = scene.FindByPath("Notes")->GetComponent<Recorder>();
        seat = scene.FindByPath("Seat");
        return scene;
    }

    /// Looks at the seat until its dwell is over and away again; the notes of the look.
    Lines look() {
        lookAt(seat->transform().position());
        world.step(9);
        lookAway();
        world.step();
        return notes->take();
    }

    Recorder* notes = nullptr;
    SceneObject* seat = nullptr;
};

TEST_F(TriggerEventTest, TheFinishOfThePointRunsTheVeryListOfTheButtonsClicks) {
    load(true, true);
    auto& button = *seat->GetComponent<Button>();
    auto& point = *seat->GetComponent<FocusPoint>();
    auto& trigger = *seat->GetComponent<TriggerEvent>();
    world.step();
    EXPECT_EQ(trigger.button.get(), &button);
    EXPECT_EQ(trigger.focusPoint.get(), &point);
    EXPECT_TRUE(trigger.OnTrigger.SameListAs(button.onClick));
    EXPECT_TRUE(point.OnFinished.SameListAs(button.onClick));

    EXPECT_EQ(look(), (Lines{"button"})) << "exactly the button's entries; the point's own are gone";

    button.onClick.AddListener([this] { notes->Note("added to the button"); });
    const Lines both{"button", "added to the button"};
    EXPECT_EQ(look(), both);
    trigger.CallTrigger();
    EXPECT_EQ(notes->take(), both);

    // A real click on the button through the VR gaze pointer runs the same list.
    SceneObject& events = world.create("EventSystem");
    events.AddComponent<EventSystem>();
    events.AddComponent<GazePointerInputModule>();
    camera->sceneObject().AddComponent<PhysicsRaycaster>();
    auto& script = world.runtime().Service<InputService>().Use<ScriptedInput>();
    lookAt(seat->transform().position());
    script.PressPointer({400, 300});
    world.step();
    script.ReleasePointer();
    world.step();
    EXPECT_EQ(notes->take(), both);
    lookAway();
    world.step();

    // The share is renewed every frame: a click list given to the button later is followed.
    button.onClick = EventList();
    button.onClick.AddListener([this] { notes->Note("new click list"); });
    world.step();
    EXPECT_TRUE(point.OnFinished.SameListAs(button.onClick));
    EXPECT_EQ(look(), (Lines{"new click list"}));
}

TEST_F(TriggerEventTest, WithOnlyOneOfTheTwoNothingIsShared) {
    {
        SCOPED_TRACE("focus point only");
        load(false, true);
        auto& trigger = *seat->GetComponent<TriggerEvent>();
        world.step();
        EXPECT_FALSE(trigger.button);
        EXPECT_FALSE(seat->GetComponent<FocusPoint>()->OnFinished.SameListAs(trigger.OnTrigger));
        EXPECT_EQ(look(), (Lines{"own finish"}));
        trigger.CallTrigger();
        EXPECT_EQ(notes->take(), (Lines{"trigger list"}));
        Object::DestroyImmediate(seat);
    }
    {
        SCOPED_TRACE("button only");
        load(true, false);
        auto& trigger = *seat->GetComponent<TriggerEvent>();
        world.step();
        EXPECT_FALSE(trigger.focusPoint);
        trigger.CallTrigger();
        EXPECT_EQ(notes->take(), (Lines{"button"})) << "the shared list is the button's clicks";
    }
}

}  // namespace
