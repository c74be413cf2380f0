#include "GazeWorld.h"
#include "gaze/EventFocusPoint.h"
#include "gaze/ProgressShow.h"
#include "platform/core/Log.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GazePointerInputModule.h"
#include "platform/ui/PhysicsRaycaster.h"

namespace {

using Lines = std::vector<std::string>;

/// A menu element 10 m ahead that the VR gaze pointer reaches through the event system
/// (a physics raycaster on the camera), with its hover progress shown on an image.
///
/// With the defaults a resting click comes after 1 s of frame time (32 frames); the
/// cool-down of 2 counts 1/64 per frame and runs out after 129 frames, the click frame
/// included; the next count then starts: clicks every 160 frames.
class EventFocusPointTest : public GazeTest {
public:
    EventFocusPointTest() {
        ray->SetEnabled(false);
        lookAway();
        SceneObject& events = world.create("EventSystem");
        events.AddComponent<EventSystem>();
        events.AddComponent<GazePointerInputModule>();
        camera->sceneObject().AddComponent<PhysicsRaycaster>();

        SceneObject& object = world.create("Menu");
        object.transform().SetPosition({0, 0, 10});
        object.AddComponent<BoxCollider>();
        menu = &object.AddComponent<EventFocusPoint>();
        fill = &world.create("Fill", SceneObject::TransformKind::Rect).AddComponent<Image>();
        object.AddComponent<ProgressShow>().progressImg = fill;
        for (auto [list, name] : {std::pair{&menu->OnEnter, "enter"}, {&menu->OnExit, "exit"}, {&menu->OnClick, "click"}})
            list->AddListener([this, name = std::string(name)] { lines.push_back(name); });
        menu->OnHover.AddListener([this] { ++hovers; });
    }

    /// Steps one frame; the lines of the lists and of the log written in it.
    Lines frame() {
        Log::Clear();
        world.step();
        for (const std::string& text : Log::Texts(Log::Level::Info)) lines.push_back("log " + text);
        return std::exchange(lines, {});
    }

    EventFocusPoint* menu = nullptr;
    Image* fill = nullptr;
    Lines lines;
    int hovers = 0;
    ScriptedInput& script = world.runtime().Service<InputService>().Use<ScriptedInput>();
};

TEST_F(EventFocusPointTest, APointerRestingClicksAfterHoverTimeThenAgainAfterEachCoolDown) {
    world.step();
    EXPECT_EQ(fill->fillAmount(), 0.0f) << "emptied before the first frame";
    lookAt(*menu);
    for (int k = 1; k <= 400; ++k) {
        Lines expected = k == 1 ? Lines{"enter"} : Lines{};
        if (k == 32 || k == 192 || k == 352) expected.insert(expected.end(), {"click", "log Focus Point"});
        ASSERT_EQ(frame(), expected) << "frame " << k;
        ASSERT_EQ(hovers, k);
        const int counted = k <= 160 ? k : k <= 320 ? k - 160 : k - 320;  // frames of the current count
        ASSERT_EQ(menu->progress, static_cast<float>(counted) / 32.0f) << "frame " << k;
        ASSERT_EQ(fill->fillAmount(), std::min(menu->progress, 1.0f));
    }
    EXPECT_TRUE(menu->isHovering);

    lookAway();
    EXPECT_EQ(frame(), (Lines{"exit"}));
    EXPECT_EQ(menu->progress, 0.0f);
    EXPECT_EQ(fill->fillAmount(), 0.0f);
    world.step(200);
    EXPECT_EQ(frame(), Lines{});
    EXPECT_EQ(hovers, 400);
}

TEST_F(EventFocusPointTest, LeavingRestartsTheCountAndTheCoolDown) {
    struct Case {
        const char* name;
        int framesBeforeLeaving;
        Lines beforeLeaving;
    };
    const Case cases[] = {
        {"before the click", 31, {"enter"}},
        {"during the cool-down", 40, {"enter", "click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lookAt(*menu);
        world.step(c.framesBeforeLeaving);
        EXPECT_EQ(std::exchange(lines, {}), c.beforeLeaving);
        lookAway();
        EXPECT_EQ(frame(), (Lines{"exit"}));
        lookAt(*menu);
        EXPECT_EQ(frame(), (Lines{"enter"}));
        EXPECT_EQ(menu->progress, 1.0f / 32.0f);
        world.step(30);
        EXPECT_EQ(std::exchange(lines, {}), Lines{});
        EXPECT_EQ(frame(), (Lines{"click", "log Focus Point"})) << "a full HoverTime after the re-entry";
        lookAway();
        world.step();
        lines.clear();
    }
}

TEST_F(EventFocusPointTest, ARealClickReportsAtOnceWithoutTheLogLine) {
    lookAt(*menu);
    world.step(5);
    lines.clear();
    script.PressPointer({400, 300});
    EXPECT_EQ(frame(), Lines{});
    script.ReleasePointer();
    EXPECT_EQ(frame(), (Lines{"click"}));
}

TEST_F(EventFocusPointTest, NothingClicksWhileThePointerIsElsewhere) {
    // A hover time of 0 clicks at once while resting, but never without a pointer; and an
    // element switched off while hovered gets no exit, yet must not keep counting.
    menu->HoverTime = 0.0f;
    world.step(50);
    EXPECT_EQ(std::exchange(lines, {}), Lines{});

    lookAt(*menu);
    EXPECT_EQ(frame(), (Lines{"enter", "click", "log Focus Point"}));
    EXPECT_EQ(menu->progress, 1.0f);
    menu->HoverTime = 1.0f;

    menu->sceneObject().SetActive(false);
    world.step();
    lookAway();
    menu->sceneObject().SetActive(true);
    world.step(60);
    EXPECT_EQ(std::exchange(lines, {}), Lines{});
    EXPECT_FALSE(menu->isHovering);
    EXPECT_EQ(menu->progress, 0.0f);
}

}  // namespace
