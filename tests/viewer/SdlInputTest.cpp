/*
 * Feeds hand-made SDL events to SdlInput and reads the outcome through the engine's own input:
 * buttons, touches, keys and the sensor attitude. An event changes nothing that Input reports
 * until the world takes a step, so the tests send first, step, and then check. The builders below
 * fill in just the fields a test cares about and leave the rest zero. The window is 200 × 100,
 * which makes mixed-up axes show in the expected positions.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "platform/input/DeviceAttitude.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "support/TestWorld.h"
#include "viewer/SdlInput.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;

// `which` names the mouse; SDL puts SDL_TOUCH_MOUSEID there for mouse events it makes up from
// touches, and 0 stands for an ordinary mouse here.
SDL_Event MouseButton(uint8_t button, bool down, int x, int y, uint32_t which = 0) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1 with y downwards from the top, not
// as pixels.
SDL_Event Finger(uint32_t type, int64_t finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event MouseMotion(int xrel, int yrel) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = xrel;
    event.motion.yrel = yrel;
    return event;
}

SDL_Event KeyEvent(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

/// The SDL events go through SdlInput into the device input of a running world; what
/// the engine's input reports after the next frame is checked.
class SdlInputTest : public ::testing::Test {
protected:
    // The window size goes along with the event because it is needed to flip y and to turn finger
    // fractions into pixels.
    void Send(const SDL_Event& event) { sdl.Handle(event, kWidth, kHeight); }
    /// Where a camera driven by the reported attitude looks, after the next frame.
    Vector3 ViewForward() {
        world.step();
        return DeviceAttitude::ToViewRotation(world.runtime().Service<InputService>().sensorAttitude()) *
               Vector3{0, 0, 1};
    }

    // The order of these three members matters: the device is made inside the world's input
    // service, and sdl holds on to the device, so each must be built after the one above it and
    // destroyed before it.
    TestWorld world;
    DeviceInput& device = world.runtime().Service<InputService>().Use<DeviceInput>();
    SdlInput sdl{device};
};

TEST_F(SdlInputTest, MouseButtonsBecomePointerButtonsAtPixelsFromTheBottomLeft) {
    struct Case {
        uint8_t sdlButton;
        int engineButton;
    };
    for (const Case& c : {Case{SDL_BUTTON_LEFT, 0}, Case{SDL_BUTTON_RIGHT, 1}, Case{SDL_BUTTON_MIDDLE, 2}}) {
        Send(MouseButton(c.sdlButton, true, 10, 20));
        // Press and release need a frame each, since GetMouseButtonDown and GetMouseButtonUp tell
        // of a change within one frame.
        world.step();
        EXPECT_TRUE(Input::GetMouseButtonDown(c.engineButton)) << "SDL button " << int(c.sdlButton);
        EXPECT_FLOAT_EQ(Input::mousePosition().x, 10.5f);
        // The half is the pixel's centre: SDL's row 20 from the top becomes 100 − 20.5 = 79.5 from
        // the bottom.
        EXPECT_FLOAT_EQ(Input::mousePosition().y, kHeight - 20.5f);
        Send(MouseButton(c.sdlButton, false, 10, 20));
        world.step();
        EXPECT_TRUE(Input::GetMouseButtonUp(c.engineButton));
    }
}

TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreDropped) {
    Send(MouseButton(SDL_BUTTON_LEFT, true, 10, 20, SDL_TOUCH_MOUSEID));
    world.step();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, FingersBecomeTouchesWithSmallIdsThatAreReusedAfterLifting) {
    // A quarter of 200 × 100 is (50, 25) from the top left, hence (50, 75) from the bottom left.
    Send(Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 9002, 0.5f, 0.5f));
    world.step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 50.0f);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 75.0f);

    Send(Finger(SDL_FINGERUP, 7001, 0.25f, 0.25f));
    // Two frames pass so that the lifted touch is no longer listed when the touches are counted
    // again.
    world.step();
    world.step();
    Send(Finger(SDL_FINGERDOWN, 5003, 0.75f, 1.0f));
    Send(Finger(SDL_FINGERMOTION, 9002, 1.0f, 0.0f));
    world.step();
    ASSERT_EQ(Input::touchCount(), 2);
    // The touches are told apart by finger id, so the test doesn't depend on their order in the
    // list.
    for (int i = 0; i < 2; ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.fingerId == 0) {
            EXPECT_FLOAT_EQ(touch.position.x, 150.0f) << "the new finger takes the free id";
            EXPECT_FLOAT_EQ(touch.position.y, 0.0f);
        } else {
            EXPECT_EQ(touch.fingerId, 1);
            EXPECT_FLOAT_EQ(touch.position.x, 200.0f);
            EXPECT_FLOAT_EQ(touch.position.y, 100.0f);
        }
    }
}

TEST_F(SdlInputTest, TheTourKeysArePassedOnButRepeatsAreNot) {
    struct Case {
        SDL_Keycode sdlKey;
        KeyCode key;
    };
    for (const Case& c : {Case{SDLK_r, KeyCode::R}, Case{SDLK_f, KeyCode::F}, Case{SDLK_ESCAPE, KeyCode::Escape},
                          Case{SDLK_UP, KeyCode::UpArrow}, Case{SDLK_DOWN, KeyCode::DownArrow},
                          Case{SDLK_LEFT, KeyCode::LeftArrow}, Case{SDLK_RIGHT, KeyCode::RightArrow}}) {
        Send(KeyEvent(c.sdlKey, true));
        world.step();
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetKeyName(c.sdlKey);
        Send(KeyEvent(c.sdlKey, false));
        world.step();
        EXPECT_TRUE(Input::GetKeyUp(c.key)) << SDL_GetKeyName(c.sdlKey);
    }
    // R was released in the loop above, so this repeat comes without a press before it.
    Send(KeyEvent(SDLK_r, true, true));
    world.step();
    EXPECT_FALSE(Input::GetKey(KeyCode::R)) << "a repeat alone is no press";
}

TEST_F(SdlInputTest, RightDragAndArrowKeysTurnTheViewAndRLooksAheadAgain) {
    const float tolerance = 1e-3f;
    Send(MouseMotion(100, 0));  // without the right button: no turn
    Vector3 ahead = ViewForward();
    EXPECT_NEAR(ahead.z, 1.0f, tolerance);

    Send(MouseButton(SDL_BUTTON_RIGHT, true, 0, 0));
    // 150 pixels for 30 degrees is 0.2 degrees a pixel, and the forward vector's x is then sin 30°
    // = 0.5.
    Send(MouseMotion(150, 0));  // 30 degrees to the right
    Vector3 right = ViewForward();
    EXPECT_NEAR(right.x, 0.5f, tolerance);
    EXPECT_NEAR(right.y, 0.0f, tolerance);

    // At 0.2 degrees a pixel this would be 2000 degrees; without a limit the view would tumble
    // over. A y below −0.99 means within about 8 degrees of straight down.
    Send(MouseMotion(0, 10000));  // far down: held just short of straight down
    EXPECT_LT(ViewForward().y, -0.99f);
    Send(MouseButton(SDL_BUTTON_RIGHT, false, 0, 0));

    Send(KeyEvent(SDLK_r, true));
    ahead = ViewForward();
    EXPECT_NEAR(ahead.z, 1.0f, tolerance) << "R looks straight ahead";

    // Both key events arrive before one frame, and their turns must add up: 2 × 5 = 10 degrees, so
    // y is sin 10° ≈ 0.174.
    Send(KeyEvent(SDLK_UP, true));
    Send(KeyEvent(SDLK_UP, true, true));  // held: a repeat turns another step
    Vector3 up = ViewForward();
    EXPECT_NEAR(up.y, std::sin(10.0f * 3.14159265f / 180.0f), tolerance) << "two steps of 5 degrees up";
    EXPECT_NEAR(up.x, 0.0f, tolerance);
    Send(KeyEvent(SDLK_LEFT, true));
    EXPECT_LT(ViewForward().x, -0.05f) << "left turns left";
}

}  // namespace
