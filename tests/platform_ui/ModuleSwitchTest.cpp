/*
 * Checks which input module the event system runs when modules are enabled and disabled, and that
 * a module's pointers are ended when it stops. Each module has its own target with a probe, so the
 * events show which one is processing: the gaze hits an image ahead in the world, the mouse one in
 * the screen's corner. Tests change the enabled flags, step once, and expect the old target's exit
 * and the new one's enter from that same step.
 */
#include "UiTest.h"
#include "platform/ui/BaseInput.h"
#include "platform/ui/GazePointerInputModule.h"

namespace {

/// The camera-mode switch's arrangement: gaze module, touch-and-mouse module and base
/// input on the event system; a world-space image ahead for the gaze and an overlay image
/// in a corner for the mouse.
class ModuleSwitchTest : public UiTest {
public:
    ModuleSwitchTest() {
        worldCanvas.transform().SetPosition({0, 0, 5});
        standalone.SetEnabled(false);
    }

    GazePointerInputModule& gaze = eventSystemObject().AddComponent<GazePointerInputModule>();
    // This module is already on the object when the gaze module is added, so it comes first in
    // component order. That decides which one runs when both are enabled.
    StandaloneInputModule& standalone = *eventSystemObject().GetComponent<StandaloneInputModule>();
    BaseInput& input = eventSystemObject().AddComponent<BaseInput>();
    EventSystem& system = *eventSystemObject().GetComponent<EventSystem>();
    Camera& camera = mainCamera();
    Canvas& worldCanvas = canvas("World", RenderMode::WorldSpace);
    PointerProbe& ahead = probe(image("Ahead", worldCanvas, {2, 2}));
    // Offset by (−350, −250) from the centre of an 800 × 600 screen, this image covers pixels 0 to
    // 100 on both axes. The mouse at (50, 50) is therefore on it, and at (20, 500) it is not.
    PointerProbe& corner = probe(image("Corner", canvas("Overlay"), {100, 100}, {-350, -250}));
};

TEST_F(ModuleSwitchTest, TheFirstEnabledModuleProcessesAndSwitchingHandsThePointersOver) {
    script.MovePointer({50, 50});
    world.step(2);
    EXPECT_EQ(system.currentInputModule(), &gaze);
    EXPECT_EQ(ahead.take(), (Events{"enter"}));
    EXPECT_TRUE(corner.take().empty()) << "the mouse is not read while the gaze module runs";

    gaze.SetEnabled(false);
    standalone.SetEnabled(true);
    input.SetEnabled(true);
    world.step();
    EXPECT_EQ(system.currentInputModule(), &standalone);
    EXPECT_EQ(ahead.take(), (Events{"exit"})) << "the gaze's hover ends when its module stops";
    EXPECT_EQ(corner.take(), (Events{"enter"}));
    EXPECT_EQ(gaze.Impl().CurrentEventData(), nullptr);

    // The base input source switched off still feeds the module that reads it.
    input.SetEnabled(false);
    script.MovePointer({20, 500});
    world.step();
    EXPECT_EQ(corner.take(), (Events{"exit"}));

    script.MovePointer({50, 50});
    // Enabling the gaze module again must not take over from the module that runs already, so the
    // image ahead gets no event.
    gaze.SetEnabled(true);
    world.step();
    EXPECT_EQ(system.currentInputModule(), &standalone) << "with both enabled the first one on the object runs";
    EXPECT_EQ(corner.take(), (Events{"enter"}));
    EXPECT_TRUE(ahead.take().empty());

    standalone.SetEnabled(false);
    world.step();
    EXPECT_EQ(system.currentInputModule(), &gaze);
    EXPECT_EQ(corner.take(), (Events{"exit"}));
    EXPECT_EQ(ahead.take(), (Events{"enter"}));

    // With no module enabled there is no current one, yet the hover left by the last must still be
    // closed with an exit.
    gaze.SetEnabled(false);
    world.step();
    EXPECT_EQ(system.currentInputModule(), nullptr);
    EXPECT_EQ(ahead.take(), (Events{"exit"}));
}

// The exit arrives inside the call that disables the system, with no step in between, and the
// steps after it bring no further events.
TEST_F(ModuleSwitchTest, DisablingTheEventSystemEndsItsPointers) {
    world.step();
    EXPECT_EQ(EventSystem::current(), &system);
    EXPECT_EQ(ahead.take(), (Events{"enter"}));
    system.SetEnabled(false);
    EXPECT_EQ(ahead.take(), (Events{"exit"}));
    EXPECT_EQ(EventSystem::current(), nullptr);
    world.step(3);
    EXPECT_TRUE(ahead.take().empty());
}

}  // namespace
