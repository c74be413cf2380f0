/*
 * Follows scripted mouse and touch input through the event system to buttons and images, and
 * compares the exact order of the events they receive. Each test changes the input, steps the
 * world so that the change is processed, and takes what the probes recorded. Clicks are also
 * counted per button name through the buttons' own listeners. The steps between input changes
 * matter, because each change is meant to be seen in a frame of its own.
 */
#include <functional>
#include <map>

#include "UiTest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

class PointerEventsTest : public UiTest {
public:
    /// A 200 × 100 button at `offset` from the screen centre, with a label on top of it
    /// that takes the raycast (the events reach the button through its parent chain).
    Button& button(const std::string& name, Vector2 offset = {}) {
        Image& face = image(name, screen, {200, 100}, offset);
        element<Text>(name + " Label", face, {120, 40});
        Button& created = face.sceneObject().AddComponent<Button>();
        // The count is looked up by name when the click happens. A button that was never clicked
        // has no entry, so an empty map proves that there were no clicks at all.
        created.onClick.AddListener([&created, this] { ++clicks[created.sceneObject().name()]; });
        return created;
    }

    Canvas& screen = canvas("Canvas");
    std::map<std::string, int> clicks;
};

// A mouse stays over the button after the release and exits only when it moves away, whereas a
// touch pointer ends with its touch, so its exit comes in the release frame. A canceled touch
// still sends up, to close the press, but no click.
TEST_F(PointerEventsTest, TapDeliversEachEventInItsFrameAndClicksOnce) {
    struct Case {
        const char* name;
        std::function<void(ScriptedInput&)> press, release, afterwards;
        Events onPress, onRelease, later;
        int clicks;
    };
    const Case cases[] = {
        {"mouse", [](ScriptedInput& in) { in.PressPointer(kCentre); }, [](ScriptedInput& in) { in.ReleasePointer(); },
         [](ScriptedInput& in) { in.MovePointer({20, 20}); }, {"enter", "down"}, {"up", "click"}, {"exit"}, 1},
        {"touch", [](ScriptedInput& in) { in.AddTouch(3, kCentre); }, [](ScriptedInput& in) { in.EndTouch(3); },
         [](ScriptedInput&) {}, {"enter", "down"}, {"up", "click", "exit"}, {}, 1},
        {"canceled touch", [](ScriptedInput& in) { in.AddTouch(3, kCentre); },
         [](ScriptedInput& in) { in.CancelTouch(3); }, [](ScriptedInput&) {}, {"enter", "down"}, {"up", "exit"}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A button of its own for each case, with its own name, starts the click count from zero.
        Button& target = button(std::string("Button ") + c.name);
        PointerProbe& events = probe(target);
        world.step();
        c.press(script);
        world.step();
        EXPECT_EQ(events.take(), c.onPress);
        c.release(script);
        world.step();
        EXPECT_EQ(events.take(), c.onRelease);
        // Moving the mouse to the corner also keeps it off the buttons of the touch cases that
        // follow, so their enter events come from the touch alone.
        c.afterwards(script);
        world.step(3);
        EXPECT_EQ(events.take(), c.later) << "nothing follows but the mouse's exit when it moves away";
        EXPECT_EQ(clicks[target.sceneObject().name()], c.clicks);
        // Removed at once, so this button does not lie in the same place as the next case's.
        Object::DestroyImmediate(&target.sceneObject());
    }
}

// The buttons cover x 150 to 350 and 450 to 650. The up event goes to the pressed button even
// though the pointer has left it, but a click also needs the release to be over that button.
TEST_F(PointerEventsTest, ReleaseClicksOnlyOverTheObjectThatWasPressed) {
    Button& left = button("Left", {-150, 0});
    Button& right = button("Right", {150, 0});
    PointerProbe& leftEvents = probe(left);
    PointerProbe& rightEvents = probe(right);
    const Vector2 overLeft{250, 300}, overRight{550, 300};

    script.PressPointer(overLeft);
    world.step();
    script.MovePointer(overRight);
    world.step();
    script.ReleasePointer();
    world.step();
    EXPECT_EQ(leftEvents.take(), (Events{"enter", "down", "exit", "up"}));
    EXPECT_EQ(rightEvents.take(), (Events{"enter"})) << "the release over another object neither ups nor clicks it";
    EXPECT_TRUE(clicks.empty());

    // Leaving the pressed object and coming back before the release still clicks.
    script.PressPointer(overRight);
    world.step();
    // This point is above both buttons, which reach only from y 250 to 350.
    script.MovePointer({400, 500});
    world.step();
    script.MovePointer(overRight);
    world.step();
    script.ReleasePointer();
    world.step();
    EXPECT_EQ(rightEvents.take(), (Events{"down", "exit", "enter", "up", "click"}));
    EXPECT_EQ(clicks["Right"], 1);
    EXPECT_TRUE(leftEvents.take().empty());
}

// The panel spans x 100 to 700, the first image 200 to 300 and the second 500 to 600. The pointer
// visits both images, then the bare panel between them, then leaves. The panel must see one enter
// and one exit over the whole path, since its children count as part of it.
TEST_F(PointerEventsTest, HoverMovesFromObjectToObjectAndSharedAncestorsStayEntered) {
    Image& panel = image("Panel", screen, {600, 200});
    Image& first = image("First", panel, {100, 100}, {-150, 0});
    Image& second = image("Second", panel, {100, 100}, {150, 0});
    PointerProbe& panelEvents = probe(panel);
    PointerProbe& firstEvents = probe(first);
    PointerProbe& secondEvents = probe(second);

    script.MovePointer({250, 300});
    world.step();
    script.MovePointer({550, 300});
    world.step();
    script.MovePointer({400, 300});
    world.step();
    script.MovePointer({20, 20});
    world.step();
    EXPECT_EQ(firstEvents.take(), (Events{"enter", "exit"}));
    EXPECT_EQ(secondEvents.take(), (Events{"enter", "exit"}));
    EXPECT_EQ(panelEvents.take(), (Events{"enter", "exit"})) << "the panel stays entered while the pointer is on it";
}

TEST_F(PointerEventsTest, DestroyingTheHoveredObjectIsSafe) {
    Image& doomed = image("Doomed", screen, {200, 200});
    Image& inner = image("Inner", doomed, {100, 100});
    probe(inner);
    script.PressPointer(kCentre);
    world.step();
    // Destroying the parent between press and release takes the hovered and pressed child with it.
    // The release and the move that follow must then cope with a target that is gone, and no click
    // may result.
    Object::DestroyImmediate(&doomed.sceneObject());
    script.ReleasePointer();
    script.MovePointer({20, 20});
    world.step(2);
    EXPECT_TRUE(clicked().empty());
}

}  // namespace
