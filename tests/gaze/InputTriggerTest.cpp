/*
 * Follows InputTrigger hot spots frame by frame through gaze hovers, touches, clicks and resting
 * pointers, and checks events, fill, scale, ring image and animator value. The fixture builds a
 * complete hot spot, and tests that need touch or mouse add the event system and raycaster, then
 * feed input through the scripted service. Tests of pointer input alone switch the gaze ray off,
 * so that a hover cannot come from the camera. The time steps are exact binary fractions, so fills
 * are compared for equality with multiples of 1/32.
 */
#include <algorithm>
#include <functional>

#include "GazeWorld.h"
#include "gaze/InputTrigger.h"
#include "platform/animation/Animator.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GazePointerInputModule.h"
#include "platform/ui/PhysicsRaycaster.h"
#include "platform/ui/StandaloneInputModule.h"

namespace {

using Lines = EventJournal::Lines;

/// Counts the pointer enters of its object.
class EnterCounter : public Component, public IPointerEnterHandler {
public:
    // Shows that a pointer really reached the object, which the hot spot's own silence cannot
    // prove.
    int enters = 0;
    void OnPointerEnter(PointerEventData&) override { ++enters; }
};

/// Hot spots fill by 1/32 per frame (HoverTime 0.5 s over the 1/64 s step): a hover that
/// begins in frame 1 has the fill at k/32 after frame k, passes 1 in frame 33 and
/// finishes in frame 34.
class InputTriggerTest : public GazeTest {
public:
    // The fixed step divided by HoverTime, (1/64) / 0.5, added once per frame. As a frame lasts
    // 1/32 s, filling from 0 to 1 takes 32 frames, or one second.
    static constexpr float kFill = 1.0f / 32.0f;

    /// A tour hot spot 10 m ahead: rect transform, unit box collider, the trigger, an
    /// animator with "FillAmount" and the ring child "Amount".
    InputTrigger& hotSpot(const std::string& name = "Hot Spot") {
        InputTrigger& spot = point<InputTrigger>(name, {0, 0, 10}, 0, SceneObject::TransformKind::Rect);
        spot.HoverTime = 0.5f;
        auto& controller = AssetStore::Global().Create<AnimatorController>("Hot Spot");
        // The name must match the one animatorFill reads.
        controller.parameters.push_back({"FillAmount", AnimatorControllerParameterType::Float});
        controller.parameters.push_back({"Saw", AnimatorControllerParameterType::Trigger});
        AnimatorState& idle = controller.layers.emplace_back().states.emplace_back();
        idle.name = "Idle";
        spot.sceneObject().AddComponent<Animator>().runtimeAnimatorController = controller;
        SceneObject& amount = world.create("Amount", SceneObject::TransformKind::Rect);
        // The ring has to be a direct child with exactly this name; a deeper one is not used.
        amount.transform().SetParent(&spot.transform(), false);
        // Each call overwrites this pointer, so it refers to the ring of the latest hot spot.
        spotRing = &amount.AddComponent<Image>();
        return spot;
    }

    /// An event system with the touch-and-mouse module (or the VR gaze pointer), and a
    /// physics raycaster on the camera.
    template <class Module = StandaloneInputModule>
    void pointers() {
        // Call this once per set of objects: a second call would add another event system and
        // another raycaster to the same camera.
        SceneObject& events = world.create("EventSystem");
        events.AddComponent<EventSystem>();
        events.AddComponent<Module>();
        camera->sceneObject().AddComponent<PhysicsRaycaster>();
    }

    // One axis stands for the whole scale; y and z are not checked.
    static float scale(const Component& spot) { return spot.transform().localScale().x; }
    float animatorFill(InputTrigger& spot) { return spot.GetComponent<Animator>()->GetFloat("FillAmount"); }

    // The middle of the 800 x 600 screen set by the fixture. With the camera unturned, a pointer
    // here points along the forward axis, at the hot spot 10 m ahead.
    static constexpr Vector2 kCentre{400, 300};
    // Initialised after the base fixture's constructor, so the world already exists when its input
    // is replaced by the scripted one.
    ScriptedInput& script = world.runtime().Service<InputService>().Use<ScriptedInput>();
    Image* spotRing = nullptr;
};

TEST_F(InputTriggerTest, GazeHoverGrowsFillsFinishesOneFrameAfterPassingOneThenShrinksAndDecaysTwiceAsFast) {
    InputTrigger& spot = hotSpot();
    lookAt(spot);
    for (int k = 1; k <= 40; ++k) {
        Lines expected = k == 1 ? Lines{"Hot Spot start"} : k == 34 ? Lines{"Hot Spot finished"} : Lines{};
        ASSERT_EQ(frame(), expected) << "frame " << k;
        // The fill stops at 33/32: frame 34 reports the finish and adds nothing more.
        const float fill = static_cast<float>(std::min(k, 33)) * kFill;
        ASSERT_EQ(spot.amount_f, fill) << "frame " << k;
        // The image is limited to 1, while amount_f and the animator keep the overshoot of 33/32.
        EXPECT_EQ(spotRing->fillAmount(), std::min(fill, 1.0f));
        EXPECT_EQ(animatorFill(spot), fill);
        // Three frames after the arrival, about 0.09 s, the 0.2 s growth is still under way.
        if (k == 4) {
            EXPECT_GT(scale(spot), 1.0f);
            EXPECT_LT(scale(spot), 1.5f) << "growing";
        }
        // At least seven frames, 7/32 = 0.219 s, have passed since the arrival, so the growth must
        // be complete.
        if (k >= 8) {
            EXPECT_EQ(scale(spot), 1.5f) << "grown 0.2 s after the arrival";
        }
    }
    EXPECT_TRUE(spot.Hovering);
    EXPECT_EQ(ring->fillAmount(), 0.0f) << "the hot spot never touches the ray's ring";

    lookAway();
    // This frame already takes the first decay step, from 33/32 to 31/32, which is why the loop
    // below checks before it steps.
    EXPECT_EQ(frame(), (Lines{"Hot Spot leave"}));
    EXPECT_FALSE(spot.Hovering);
    for (int k = 1; k <= 20; ++k) {
        // From 33/32 by 2/32 per frame, ending a step below 0 and staying there.
        EXPECT_EQ(spot.amount_f, static_cast<float>(std::max(33 - 2 * k, -1)) * kFill) << "frame " << k;
        EXPECT_EQ(animatorFill(spot), spot.amount_f);
        if (k >= 8) {
            EXPECT_EQ(scale(spot), 1.0f) << "shrunk 0.2 s after the leave";
        }
        world.step();
    }
    // amount_f rests at -1/32, but the image shows no less than 0.
    EXPECT_EQ(spotRing->fillAmount(), 0.0f);
    EXPECT_TRUE(journal.take().empty());
}

TEST_F(InputTriggerTest, TouchPressStartsClickFinishesAndTheReleaseExitLeaves) {
    struct Case {
        const char* name;
        // Frames stepped after the one in which the touch begins; 0 makes the release follow at
        // once.
        int framesHeld;
        // Lines expected between press and release. The long hold finishes once by its fill, and
        // the click on release then finishes a second time.
        Lines whileHeld;
    };
    const Case cases[] = {
        {"tap", 0, {}},
        {"finger held until the fill finishes", 40, {"Hot Spot finished"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GazeTest::ray->SetEnabled(false);  // the hand-held mode
        // The event system survives from row to row, so only the first row creates it.
        if (!EventSystem::current()) pointers();
        InputTrigger& spot = hotSpot();
        // One frame without input, so the press meets a hot spot that has already been through a
        // step.
        world.step();
        script.AddTouch(1, kCentre);
        EXPECT_EQ(frame(), (Lines{"Hot Spot start"}));
        EXPECT_TRUE(spot.Hovering);
        world.step(c.framesHeld);
        EXPECT_EQ(journal.take(), c.whileHeld);
        script.EndTouch(1);
        // The order matters: the click's finish is reported before the leave, both in the release
        // frame.
        EXPECT_EQ(frame(), (Lines{"Hot Spot finished", "Hot Spot leave"}));
        EXPECT_FALSE(spot.Hovering);
        // The next row puts a new hot spot in the same place, so the old one must be gone or the
        // two would overlap.
        Object::DestroyImmediate(&spot.sceneObject());
    }
}

TEST_F(InputTriggerTest, PressDuringAGazeHoverRestartsTheFillAndTheClickFinishesAtOnce) {
    pointers();
    InputTrigger& spot = hotSpot();
    lookAt(spot);
    world.step(10);
    EXPECT_EQ(journal.take(), (Lines{"Hot Spot start"}));
    EXPECT_EQ(spot.amount_f, 10 * kFill);

    script.PressPointer(kCentre);
    EXPECT_EQ(frame(), (Lines{"Hot Spot start"}));
    // The press resets 10/32 to 0 and the same frame adds one step, giving 1/32 rather than 11/32.
    EXPECT_EQ(spot.amount_f, kFill) << "restarted from 0";
    script.ReleasePointer();
    EXPECT_EQ(frame(), (Lines{"Hot Spot finished"}));

    // The mouse stays over the hot spot and the gaze on it: the dwell finishes again.
    world.step(31);
    // The click's finish does not reset the fill. Counted from the press as frame 1, the release
    // is frame 2 and these 31 frames end with frame 33 at 33/32, so the finish falls in frame 34.
    EXPECT_TRUE(journal.take().empty());
    EXPECT_EQ(frame(), (Lines{"Hot Spot finished"}));
}

TEST_F(InputTriggerTest, APointerRestingOnTheHotSpotStartsNothing) {
    struct Case {
        const char* name;
        std::function<void(InputTriggerTest&)> setUp;
    };
    const Case cases[] = {
        {"mouse", [](InputTriggerTest& t) { t.pointers(); t.script.MovePointer(kCentre); }},
        {"VR gaze pointer", [](InputTriggerTest& t) { t.pointers<GazePointerInputModule>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the ray off, a start could only come from the pointer.
        GazeTest::ray->SetEnabled(false);
        InputTrigger& spot = hotSpot();
        auto& enters = spot.sceneObject().AddComponent<EnterCounter>();
        c.setUp(*this);
        world.step(20);
        // Exactly one enter: the pointer arrived and stayed, so the empty journal below is not due
        // to a miss.
        EXPECT_EQ(enters.enters, 1);
        EXPECT_TRUE(journal.take().empty());
        EXPECT_FALSE(spot.Hovering);
        EXPECT_EQ(spot.amount_f, 0.0f);
        // The event system goes too, because the next row needs a different input module.
        for (const char* name : {"Hot Spot", "EventSystem"}) Object::DestroyImmediate(SceneObject::Find(name));
        // Removed by hand, since the camera outlives the row and setting up the pointers adds a
        // raycaster again.
        Object::DestroyImmediate(camera->GetComponent<PhysicsRaycaster>());
    }
}

TEST_F(InputTriggerTest, IgnoreAmountShowsTheRingFullSelectsEveryFrameAndNeverFinishesByTime) {
    InputTrigger& spot = hotSpot();
    spot.ignoreAmount = true;
    lookAt(spot);
    EXPECT_EQ(frame(), (Lines{"Hot Spot start", "Hot Spot selecting"}));
    // Full from the first frame instead of 1/32.
    EXPECT_EQ(spot.amount_f, 1.0f);
    EXPECT_EQ(spotRing->fillAmount(), 1.0f);
    // Sixty frames go well past frame 34, where a normal fill would have finished.
    for (int k = 0; k < 60; ++k) ASSERT_EQ(frame(), (Lines{"Hot Spot selecting"})) << "frame " << k;

    lookAway();
    EXPECT_EQ(frame(), (Lines{"Hot Spot leave"}));
    EXPECT_EQ(spot.amount_f, 1.0f - 2 * kFill) << "the ring decays from full";
}

TEST_F(InputTriggerTest, ANewHoverDuringTheDecayStartsFromZero) {
    InputTrigger& spot = hotSpot();
    lookAt(spot);
    world.step(20);
    lookAway();
    world.step(3);
    // Twenty frames fill to 20/32; three frames away, the leave frame included, take off 2/32 each
    // and leave 14/32.
    EXPECT_EQ(spot.amount_f, 14 * kFill);
    lookAt(spot);
    world.step();
    // Continuing from the decayed value would have given 15/32.
    EXPECT_EQ(spot.amount_f, kFill);
}

TEST_F(InputTriggerTest, TheDwellSettingsOfTheBaseHaveNoEffect) {
    InputTrigger& spot = hotSpot();
    // All four settings are set to values that differ from a plain hover, and the usual start must
    // still come alone.
    spot.focusType = FocusPoint::FocusType::Triggerable;
    spot.RequireTime = 0.0f;
    spot.Look_Once = true;
    spot.Activate = false;
    lookAt(spot);
    EXPECT_EQ(frame(), (Lines{"Hot Spot start"})) << "no timed dwell, and the arrival counts while switched off";
    spot.TriggerActivate(false);
    // Read without another step, so it covers what the call itself reports.
    EXPECT_TRUE(journal.take().empty()) << "switching off reports no finish";
    EXPECT_TRUE(spot.GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(spot.Hovering);
}

TEST_F(InputTriggerTest, ResizeColliderTakesTheRectSizeWithADepthOf20) {
    struct Case {
        const char* name;
        bool resize;
        SceneObject::TransformKind kind;
        bool collider;
        // Expected size after one step; not looked at in the row without a collider.
        Vector3 size;
    };
    const Case cases[] = {
        {"rect of 120 x 80", true, SceneObject::TransformKind::Rect, true, {120, 80, 20}},
        {"flag clear", false, SceneObject::TransformKind::Rect, true, {1, 1, 1}},
        {"no rect transform", true, SceneObject::TransformKind::Plain, true, {1, 1, 1}},
        {"no box collider", true, SceneObject::TransformKind::Rect, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& object = world.create("Sized", c.kind);
        // The cast gives null for a plain transform, so that row has no rect size to take over.
        if (auto* rect = dynamic_cast<RectTransform*>(&object.transform())) rect->sizeDelta = {120, 80};
        if (c.collider) object.AddComponent<BoxCollider>();
        // The flag has to be set before the step, in which the size is applied.
        object.AddComponent<InputTrigger>().resizeCollider = c.resize;
        world.step();
        if (c.collider) {
            EXPECT_EQ(object.GetComponent<BoxCollider>()->size, c.size);
        }
        // A missing rect transform or collider has to be tolerated silently, not just without a
        // crash.
        EXPECT_TRUE(Log::Texts(Log::Level::Error).empty());
        Object::DestroyImmediate(&object);
    }
}

TEST_F(InputTriggerTest, OnlyADirectChildNamedAmountIsTheRing) {
    // Built without the hot spot helper, which would add an animator and a direct "Amount" child.
    InputTrigger& spot = point<InputTrigger>("Bare", {0, 0, 10}, 0, SceneObject::TransformKind::Rect);
    SceneObject& frameObject = world.create("Frame", SceneObject::TransformKind::Rect);
    frameObject.transform().SetParent(&spot.transform(), false);
    SceneObject& nested = world.create("Amount", SceneObject::TransformKind::Rect);
    nested.transform().SetParent(&frameObject.transform(), false);
    Image& notTheRing = nested.AddComponent<Image>();
    lookAt(spot);
    world.step(10);
    EXPECT_GT(spot.amount_f, 0.0f) << "the fill runs without a ring and an animator";
    // The nested image keeps its initial fill of 1; used as the ring, it would show 10/32 after
    // ten frames.
    EXPECT_EQ(notTheRing.fillAmount(), 1.0f);
    EXPECT_TRUE(Log::Texts(Log::Level::Error).empty());
}

}  // namespace
