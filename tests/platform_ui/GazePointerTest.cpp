/*
 * Drives the UI by where the camera looks: the gaze module casts from the centre of the view, and
 * a button on a panel ahead records the events it receives. The icon lies on top of the button and
 * is what the ray hits, so events reach the button through its child. Tests turn the camera or
 * script a press, step the world, then take the recorded events, which also empties the record for
 * the next comparison.
 */
#include "UiTest.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GazePointerInputModule.h"

namespace {

/// The head-mounted arrangement: the gaze module on the event system, a world-space panel
/// 5 units ahead with a card (a button) and an icon on the card.
class GazePointerTest : public UiTest {
public:
    // The members below are initialised before this body runs, so the panel and the card already
    // exist. The standalone module is switched off so that the gaze module is the one that
    // processes.
    GazePointerTest() {
        eventSystemObject().GetComponent<StandaloneInputModule>()->SetEnabled(false);
        panel.transform().SetPosition({0, 0, 5});
        card.onClick.AddListener([this] { ++clicks; });
    }

    GazePointerInputModule& gaze = eventSystemObject().AddComponent<GazePointerInputModule>();
    Camera& camera = mainCamera();
    Canvas& panel = canvas("Panel", RenderMode::WorldSpace);
    Button& card = image("Card", panel, {2, 2}).sceneObject().AddComponent<Button>();
    Image& icon = image("Icon", card, {1, 1});
    PointerProbe& cardEvents = probe(card);
    int clicks = 0;
};

TEST_F(GazePointerTest, RestingGazeEntersOnceAndTurningAwayExits) {
    EXPECT_EQ(gaze.Impl().CurrentEventData(), nullptr) << "no pointer before the first frame";
    world.step(30);
    EXPECT_EQ(cardEvents.take(), (Events{"enter"}));
    // Kept across the following steps, so the test relies on the module updating this same event
    // data in place.
    PointerEventData* pointer = gaze.Impl().CurrentEventData();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->pointerCurrentRaycast.gameObject.get(), &icon.sceneObject());
    // The distance counts from the near clip plane, not from the camera's position.
    EXPECT_NEAR(pointer->pointerCurrentRaycast.distance, 5.0f - camera.nearClipPlane, 1e-4f);
    EXPECT_EQ(pointer->position, (Vector2{400, 300})) << "the centre of the view";

    // Turned by 40 degrees, the gaze crosses the panel's plane about 4.2 units to the side, well
    // past the card's edge at 1.
    camera.transform().SetEulerAngles({0, 40, 0});
    world.step();
    EXPECT_EQ(cardEvents.take(), (Events{"exit"}));
    EXPECT_FALSE(pointer->pointerCurrentRaycast.gameObject);
    world.step(5);
    EXPECT_TRUE(cardEvents.take().empty());

    // Looking back at the panel from the side still hits it where the gaze meets its plane.
    camera.transform().SetPosition({3, 0, 0});
    // The aim at x = 0.8 lies between the icon's edge at 0.5 and the card's at 1, so the card
    // itself is hit.
    camera.transform().LookAt({0.8f, 0.0f, 5.0f});
    world.step();
    EXPECT_EQ(cardEvents.take(), (Events{"enter"}));
    EXPECT_EQ(pointer->pointerCurrentRaycast.gameObject.get(), &card.sceneObject()) << "beside the icon";
}

// The search starts at the given object and climbs through its parents; it does not look into
// children, so the panel finds nothing although its card handles clicks. Null input gives null.
TEST_F(GazePointerTest, ExecutorFindsTheNearestHandlerOnTheObjectOrItsAncestors) {
    world.step();
    const GazeEventExecutor& executor = gaze.Impl().EventExecutor();
    SceneObject* looked = gaze.Impl().CurrentEventData()->pointerCurrentRaycast.gameObject.get();
    ASSERT_EQ(looked, &icon.sceneObject());
    EXPECT_EQ(executor.GetEventHandler<IPointerClickHandler>(*looked), &card.sceneObject());
    EXPECT_EQ(executor.GetEventHandler<IDragHandler>(*looked), nullptr) << "a button does not drag";
    EXPECT_EQ(executor.GetEventHandler<IPointerClickHandler>(&panel.sceneObject()), nullptr);
    EXPECT_EQ(executor.GetEventHandler<IPointerClickHandler>(nullptr), nullptr);

    // An event trigger handles drags as well as clicks, so the panel becomes the drag handler,
    // while the card stays nearer for clicks.
    panel.sceneObject().AddComponent<EventTrigger>();
    EXPECT_EQ(executor.GetEventHandler<IDragHandler>(*looked), &panel.sceneObject());
    EXPECT_EQ(executor.GetEventHandler<IPointerClickHandler>(*looked), &card.sceneObject()) << "the nearest one";
    // The button and the probe on the card both handle clicks, so both must be off before the
    // search passes on to the panel.
    card.SetEnabled(false);
    cardEvents.SetEnabled(false);
    EXPECT_EQ(executor.GetEventHandler<IPointerClickHandler>(*looked), &panel.sceneObject())
        << "a disabled handler does not count";
}

TEST_F(GazePointerTest, TriggerPressesAndClicksWhatTheGazeRestsOn) {
    world.step(3);
    // Discards the enter event, so the next comparison holds only what the press causes.
    cardEvents.take();
    script.PressPointer({10, 10});  // where the system pointer is does not matter
    world.step();
    PointerEventData* pointer = gaze.Impl().CurrentEventData();
    EXPECT_EQ(cardEvents.take(), (Events{"down"}));
    // The press is credited to the object that handles it, while the raw press keeps the object
    // the ray hit. The release clears the former, and the click comes with the release.
    EXPECT_EQ(pointer->pointerPress.get(), &card.sceneObject());
    EXPECT_EQ(pointer->rawPointerPress.get(), &icon.sceneObject());
    script.ReleasePointer();
    world.step();
    EXPECT_EQ(cardEvents.take(), (Events{"up", "click"}));
    EXPECT_FALSE(pointer->pointerPress);
    EXPECT_EQ(clicks, 1);

    // A touch on the screen is the viewer's trigger too.
    script.AddTouch(0, {700, 100});
    world.step();
    script.EndTouch(0);
    world.step();
    EXPECT_EQ(cardEvents.take(), (Events{"down", "up", "click"}));
    EXPECT_EQ(clicks, 2);
}

}  // namespace
