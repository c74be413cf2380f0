#include <string>

#include "OverviewTest.h"
#include "overview/LookAtScript.h"
#include "platform/core/Transform.h"

namespace {

using Direction = LookAtScript::LookDirection;

/// The main camera at the origin looking along +z.
class LookAtTest : public OverviewTest {
protected:
    LookAtTest() : camera(mainCamera()) {}

    LookAtScript& looker(const Vector3& position) {
        SceneObject& object = make("Looker");
        object.transform().SetPosition(position);
        return object.AddComponent<LookAtScript>();
    }

    Camera& camera;
};

TEST_F(LookAtTest, EachDirectionTurnsItsSideAwayFromTheMainCamera) {
    // The object lies along +x from the camera: "away" is +x.
    struct Case {
        Direction direction;
        Vector3 forward, up;
    };
    const Case cases[] = {
        {Direction::Forward, {1, 0, 0}, {0, 1, 0}}, {Direction::Back, {-1, 0, 0}, {0, 1, 0}},
        {Direction::Left, {0, 0, -1}, {0, 1, 0}},   {Direction::Right, {0, 0, 1}, {0, 1, 0}},
        {Direction::Top, {0, 1, 0}, {-1, 0, 0}},    {Direction::Down, {0, -1, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        LookAtScript& look = looker({10, 0, 0});
        look.Look_Direction = c.direction;
        world.step();
        EXPECT_EQ(look.LookAtObject.get(), &camera.sceneObject()) << "the main camera's object by default";
        ExpectNear(look.transform().forward(), c.forward);
        ExpectNear(look.transform().up(), c.up);
        Object::DestroyImmediate(&look.sceneObject());
    }
}

TEST_F(LookAtTest, ALockedZHoldsTheRollWhileXAndYStillTurn) {
    // Above and ahead of the camera the look rotation pitches up, which the Left side
    // puts into z: atan(1/2) here, then asin(1/sqrt(6)) once the object has moved.
    const float firstRoll = 360 - 26.56505f, movedRoll = 360 - 24.09484f;
    for (const bool lockZ : {false, true}) {
        SCOPED_TRACE(lockZ);
        LookAtScript& look = looker({0, 5, 10});
        look.Look_Direction = Direction::Left;
        world.step();  // leaving the default Forward releases the locks, so lock only now
        ExpectNear(look.transform().localEulerAngles(), {0, 90, firstRoll}, 1e-2f);
        look.LockAxis.Z = lockZ;
        look.transform().SetPosition({5, 5, 10});
        world.step();
        ExpectNear(look.transform().localEulerAngles(), {0, 90 + 26.56505f, lockZ ? firstRoll : movedRoll}, 1e-2f);
        Object::DestroyImmediate(&look.sceneObject());
    }
}

TEST_F(LookAtTest, SwitchingTheDirectionReleasesEveryLock) {
    LookAtScript& look = looker({10, 0, 0});
    look.LookAtObject = &camera.sceneObject();
    look.LockAxis = {true, true, true};
    world.step(2);
    ExpectNear(look.transform().forward(), {0, 0, 1});  // every axis held

    look.Look_Direction = Direction::Top;
    world.step();
    EXPECT_FALSE(look.LockAxis.X);
    EXPECT_FALSE(look.LockAxis.Y);
    EXPECT_FALSE(look.LockAxis.Z);
    ExpectNear(look.transform().forward(), {0, 1, 0});
    ExpectNear(look.transform().up(), {-1, 0, 0});
}

TEST_F(LookAtTest, AnyObjectCanBeLookedFromAndWithoutOneNothingTurns) {
    SceneObject& mark = make("Mark");
    mark.transform().SetPosition({0, 0, 20});
    LookAtScript& look = looker({0, 0, 10});
    look.LookAtObject = &mark;
    world.step();
    ExpectNear(look.transform().forward(), {0, 0, -1});  // away from the mark, toward the camera

    Object::DestroyImmediate(&camera.sceneObject());
    LookAtScript& stray = looker({3, 0, 0});
    world.step(3);
    ExpectNear(stray.transform().forward(), {0, 0, 1});
    EXPECT_EQ(warningsContaining("no LookAtObject and no main camera"), 1u);
}

}  // namespace
