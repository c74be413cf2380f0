/*
 * Loads a trigger point from scene data and records which of its lists fire in which frame. While
 * the point is armed, a check run from the selecting list waits until CDTime has passed, fires
 * TriggerEvent once and disarms the point. A Triggerable point measures that time from the start
 * of the look and begins its dwell again at the trigger; a HoverOnly point measures it from
 * application start.
 */
#include <algorithm>
#include <optional>

#include "GazeWorld.h"
#include "Recorder.h"
#include "gaze/FocusPoint_Trigger.h"

namespace {

using Lines = std::vector<std::string>;
using Type = FocusPoint::FocusType;

/// A trigger point 10 m ahead loaded from a scene file, each of its five lists noting its
/// name on a recorder through a scene-data entry.
class FocusPointTriggerTest : public GazeTest {
public:
    FocusPointTriggerTest() {
        // The Recorder type is registered before load() reads a scene that names it as a
        // component.
        Recorder::Register();
        lookAway();
    }

    // Sets just the kind and the armed state, leaving CDTime and RequireTime at their defaults.
    // Each call also points notes at the recorder of the new scene, so frame() reads the latest
    // one.
    FocusPoint_Trigger& load(Type type, bool armed) {
        const std::string kind = type == Type::Triggerable ? "Triggerable" : "HoverOnly";
        Scene& scene = world.load(R"({"name": "Cabin", "objects": [
            {"name": "Notes", "components": [{"type": "Recorder"}]},
            {"name": "Spot", "transform": {"position": [0, 0, 10]}, "components": [
                {"type": "BoxCollider"},
                {"type": "FocusPoint_Trigger", "focusType": ")" + kind + R"(", "IsTrigger": )" +
                                  (armed ? "true" : "false") + R"(,
                 "OnStart": [)" + NoteEntry("start") + R"(], "OnSelecting": [)" + NoteEntry("selecting") + R"(],
                 "OnLeave": [)" + NoteEntry("leave") + R"(], "OnFinished": [)" + NoteEntry("finished") + R"(],
                 "TriggerEvent": [)" + NoteEntry("trigger") + R"(]}]}
        ]})");
        notes = scene.FindByPath("Notes")->GetComponent<Recorder>();
        return *scene.FindByPath("Spot")->GetComponent<FocusPoint_Trigger>();
    }

    Lines frame() {
        world.step();
        return notes->take();
    }

    Recorder* notes = nullptr;
};

TEST_F(FocusPointTriggerTest, TheLookTriggersAfterCDTimeAndFinishesRequireTimeAfterTheTrigger) {
    // Defaults: CDTime 0.3 s, RequireTime 3 s; frames of 1/32 s. Frame 0 is the arrival.
    struct Case {
        const char* name;
        Type type;
        bool armed;
        int secondsBeforeLook;
        // An empty value means the event is not expected; comparing it with a frame number is then
        // false in every frame.
        std::optional<int> triggerFrame;
        std::optional<int> finishFrame;
    };
    const Case cases[] = {
        // More than 0.3 s first in frame 10 (0.3125 s); then 96 frames (3 s) to the finish.
        {"armed, triggerable", Type::Triggerable, true, 1, 10, 106},
        {"spent, triggerable", Type::Triggerable, false, 1, std::nullopt, 96},
        // A hover-only point counts from application start: long past, it fires at once.
        {"armed, hover only", Type::HoverOnly, true, 1, 0, std::nullopt},
        {"spent, hover only", Type::HoverOnly, false, 1, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FocusPoint_Trigger& spot = load(c.type, c.armed);
        // This second exceeds CDTime, so the armed HoverOnly point fires on arrival. The armed
        // Triggerable point still waits until frame 10, which shows that time before the look does
        // not count for it.
        world.stepSeconds(c.secondsBeforeLook);
        EXPECT_EQ(spot.OnSelecting.EntryCount(), 1u);
        EXPECT_EQ(spot.OnSelecting.ListenerCount(), 1u) << "the check is added as a run-time entry";

        lookAt(spot);
        // The range runs past the latest finish, frame 106, to show that nothing follows it.
        for (int k = 0; k <= 130; ++k) {
            Lines expected = k == 0 ? Lines{"start", "selecting"} : Lines{"selecting"};
            // After the point's own scene-data entry.
            if (k == c.triggerFrame) expected.push_back("trigger");
            if (k == c.finishFrame) expected.push_back("finished");
            // A finish ends the selecting calls too, though the gaze still rests on the point;
            // HoverOnly cases have no finish and keep selecting.
            if (c.finishFrame && k > *c.finishFrame) expected.clear();
            ASSERT_EQ(frame(), expected) << "frame " << k;
            if (c.triggerFrame && k == *c.triggerFrame + 1 && c.type == Type::Triggerable) {
                // One frame of a 3 s dwell is 1/96. Without the restart the fill would stand at
                // 11/96 in frame 11.
                EXPECT_EQ(spot.FillAmount, static_cast<float>(kFrame) / 3.0f) << "the fill starts again at the trigger";
            }
        }
        EXPECT_FALSE(spot.IsTrigger);

        // Once fired, never again: the next look is a plain one.
        lookAway();
        EXPECT_EQ(frame(), (Lines{"leave"}));
        lookAt(spot);
        // Frames 0 to 99 include frame 96, where a plain 3 s dwell finishes; a trigger in this
        // look would have pushed that finish beyond the range.
        world.step(100);
        const Lines again = notes->take();
        EXPECT_EQ(std::count(again.begin(), again.end(), "trigger"), 0);
        EXPECT_EQ(std::count(again.begin(), again.end(), "finished"), c.type == Type::Triggerable ? 1 : 0);
        lookAway();
        world.step();
        // The next case loads another point at the same position, so this one and its recorder are
        // removed first.
        Object::DestroyImmediate(&spot.sceneObject());
        Object::DestroyImmediate(&notes->sceneObject());
    }
}

TEST_F(FocusPointTriggerTest, AHoverOnlyPointLookedAtFromTheStartTriggersOnceCDTimeHasPassedSinceStartUp) {
    FocusPoint_Trigger& spot = load(Type::HoverOnly, true);
    lookAt(spot);
    int frames = 0;
    float clockAtTrigger = 0.0f;
    // The clock is read inside the event, giving the moment of the trigger itself and not the time
    // after the loop.
    spot.TriggerEvent.AddListener([&] { clockAtTrigger = Time::realtimeSinceStartup(); });
    // The point clearing IsTrigger ends the loop; the limit of 60 frames, nearly 2 s, stops it if
    // the trigger never comes.
    for (; frames < 60 && spot.IsTrigger; ++frames) world.step();
    EXPECT_FALSE(spot.IsTrigger);
    EXPECT_GT(clockAtTrigger, spot.CDTime);
    // The check runs once per frame, so the trigger can come at most one frame after CDTime has
    // passed.
    EXPECT_LE(clockAtTrigger, spot.CDTime + kFrame) << "in the first frame past CDTime";
}

}  // namespace
