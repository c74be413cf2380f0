/*
 * Turns the fixture's camera toward and away from points and checks what a FocusRay holds, which
 * events the points report and how the marker and ring image react. A turn alone changes nothing
 * that is checked here: a world step has to follow, after which the ray's fields and the journal
 * are read. Reading the journal empties it, so later expectations see only newer lines. The last
 * test builds a separate world for each row, because it varies the runtime's playing and editor
 * flags.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "GazeWorld.h"
#include "platform/math/Mathf.h"

namespace {

using Lines = EventJournal::Lines;

class FocusRayTest : public GazeTest {};

TEST_F(FocusRayTest, RestingOnOnePointStartsItOnceAndLeavingClearsTheState) {
    FocusPoint& spot = point("Spot", {0, 0, 10});
    lookAt(spot);
    world.step(50);
    Lines lines = journal.take();
    // Selecting lines are left uncounted; across 50 frames of steady gaze the start must not
    // repeat.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Spot start"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Spot leave"), 0);
    EXPECT_EQ(ray->focus_status, FocusEnum::Selecting);
    EXPECT_EQ(ray->current_focuspoint.get(), &spot);
    EXPECT_EQ(ray->Get_CurrentObj(), &spot.sceneObject());
    EXPECT_EQ(ray->_FocusRay.origin, camera->transform().position());
    // The spot lies on the +z axis seen from the origin, so the direction is (0, 0, 1) up to the
    // rounding of the rotation.
    EXPECT_NEAR(ray->_FocusRay.direction.z, 1.0f, 1e-6f);

    lookAway();
    EXPECT_EQ(frame(), (Lines{"Spot leave"}));
    EXPECT_EQ(ray->focus_status, FocusEnum::NotDetecting);
    EXPECT_FALSE(ray->current_focuspoint);
    EXPECT_EQ(ray->Get_CurrentObj(), nullptr);
}

TEST_F(FocusRayTest, GazeMovedStraightFromAToBLeavesABeforeStartingBInOneFrame) {
    // Unit boxes centred at x = -1 and x = 1 cover -1.5 to -0.5 and 0.5 to 1.5, so a ray aimed at
    // one cannot touch the other.
    FocusPoint& a = point("A", {-1, 0, 10});
    FocusPoint& b = point("B", {1, 0, 10});
    lookAt(a);
    EXPECT_EQ(frame(), (Lines{"A start", "A selecting"}));
    lookAt(b);
    EXPECT_EQ(frame(), (Lines{"A leave", "B start", "B selecting"}));
    EXPECT_EQ(ray->current_focuspoint.get(), &b);
}

TEST_F(FocusRayTest, OnlyAPointOnTheHitObjectInTheMaskCountsAsAHit) {
    // The gaze rests on A; then something comes between the camera and A.
    struct Case {
        const char* name;
        // Gets the fixture so that it can add objects after the gaze has already settled on A.
        std::function<void(GazeTest&)> obstruct;
        // Lines other than "A selecting" gathered over the five frames after the obstruction.
        // Empty means that the gaze stays on A.
        Lines nextFrame;
    };
    const Case cases[] = {
        {"a box without a point", [](GazeTest& t) { t.blocker("Box", {0, 0, 5}); }, {"A leave"}},
        {"a box on a layer outside the mask", [](GazeTest& t) { t.blocker("Glass", {0, 0, 5}, 8); }, {}},
        {"a point on a layer outside the mask", [](GazeTest& t) { t.point("Hidden", {0, 0, 5}, 8); }, {}},
        {"a box whose parent carries a point",
         [](GazeTest& t) {
             // The parent sits 5 units above the ray and loses its collider, so only the child's
             // box can be hit. The child must keep its world position (0, 0, 5) when attached, or
             // it would leave the ray. The expected leave shows that a point on a parent does not
             // count.
             FocusPoint& parent = t.point("Parent", {0, 5, 5});
             Object::DestroyImmediate(parent.GetComponent<BoxCollider>());
             t.blocker("Child", {0, 0, 5}).transform().SetParent(&parent.transform(), true);
         },
         {"A leave"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears bit 8 alone, so objects on layer 8 are passed through while A on layer 0 is still
        // hit.
        ray->Targetlayer = LayerMask(~(1 << 8));
        FocusPoint& a = point("A", {0, 0, 10});
        lookAt(a);
        // Uses up A's start, so that the lines collected below come from the obstruction.
        world.step();
        journal.take();
        c.obstruct(*this);
        Lines seen;
        // Several frames are watched, so a late or repeated leave would also fail the comparison.
        for (int k = 0; k < 5; ++k)
            for (const std::string& line : frame())
                if (line != "A selecting") seen.push_back(line);
        EXPECT_EQ(seen, c.nextFrame);
        for (const char* name : {"A", "Box", "Glass", "Hidden", "Parent"})
            if (SceneObject* object = SceneObject::Find(name)) Object::DestroyImmediate(object);
        // Lets the ray run once without the destroyed objects, then drops what that frame reported
        // before the next row.
        world.step();
        journal.take();
    }
}

TEST_F(FocusRayTest, MarkerIsTurnedTowardTheRayOnAHitAndNeverMoved) {
    point("Spot", {4, 1, 10});
    lookAt(Vector3{4, 1, 10});
    // An arbitrary tilted rotation, so the expected direction can only come from the step.
    marker->transform().SetRotation(Quaternion::Euler(30, 60, 0));
    // Read after the head has turned: the marker is a child of the camera and swings along with
    // it.
    const Vector3 placed = marker->transform().position();
    world.step();
    const Vector3 towardRay = (camera->transform().position() - placed).normalized();
    const Vector3 forward = marker->transform().forward();
    EXPECT_NEAR(forward.x, towardRay.x, 1e-4f);
    EXPECT_NEAR(forward.y, towardRay.y, 1e-4f);
    EXPECT_NEAR(forward.z, towardRay.z, 1e-4f);
    // With world up as reference, up is perpendicular to forward in the same vertical plane, so
    // up.y = sqrt(1 - forward.y²). Here forward.y is -1/sqrt(117), about -0.092, which gives about
    // 0.996; a rolled marker would have a smaller value.
    EXPECT_NEAR(marker->transform().up().y, std::sqrt(1 - towardRay.y * towardRay.y), 1e-4f) << "upright: world up";
    EXPECT_EQ(marker->transform().position(), placed);

    lookAway();
    // Set again because the head's turn has carried the marker along. The value is then read back,
    // so the exact comparison is between two readings.
    marker->transform().SetRotation(Quaternion::Euler(30, 60, 0));
    const Quaternion untouched = marker->transform().rotation();
    world.step();
    EXPECT_EQ(marker->transform().rotation(), untouched) << "without a hit the marker is left as it is";
}

TEST_F(FocusRayTest, DisabledRayReportsNoLeaveAndSendsNothingNewWhenEnabledAgain) {
    FocusPoint& spot = point("Spot", {0, 0, 10});
    spot.focusType = FocusPoint::FocusType::Triggerable;
    // Eight frames of 1/32 s make a dwell of 0.25 s; the ray is switched off after three of them.
    spot.RequireTime = static_cast<float>(8 * kFrame);
    lookAt(spot);
    world.step(3);
    journal.take();
    ray->SetEnabled(false);
    lookAway();
    world.step(10);
    Lines lines = journal.take();
    // An assertion that stops the test, since back() on an empty list is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Spot finished") << "the dwell goes on as if the point were still looked at";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Spot leave"), 0);

    // The gaze returns before the ray is enabled, so the first new cast meets the point it still
    // holds and no second start is due.
    lookAt(spot);
    ray->SetEnabled(true);
    world.step(10);
    EXPECT_TRUE(journal.take().empty());
    EXPECT_EQ(ray->current_focuspoint.get(), &spot);
}

TEST(FocusRayStateTest, CastsAndZeroesTheRingOnlyWhenRunningAndStylesItOnlyWhileEdited) {
    struct Case {
        const char* name;
        bool playing, inEditor;
        // Whether the ray reaches the target, seen through the target's OnStart.
        bool casts;
        // The image shows 1 unless the ray zeroes it, so 1 means that the fill was left alone.
        float ringAfterStart;
        bool restyled;
    };
    const Case cases[] = {
        {"running application", true, false, true, 0.0f, false},
        {"played in the editing tools", true, true, true, 1.0f, false},
        {"edited", false, true, false, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row, with both flags set before the components are added, so no
        // state carries over from another mode.
        TestWorld fresh;
        fresh.runtime().playing = c.playing;
        fresh.runtime().inEditor = c.inEditor;
        SceneObject& head = fresh.create("Head");
        auto& focus = head.AddComponent<FocusRay>();
        focus.Targetlayer = LayerMask(~0);
        auto& ringImage = fresh.create("Ring", SceneObject::TransformKind::Rect).AddComponent<Image>();
        // Chosen to differ from Filled and Radial360, so a restyling is visible and its absence
        // too.
        ringImage.type = Image::Type::Simple;
        ringImage.fillMethod = Image::FillMethod::Horizontal;
        focus.fillAmountImage = ringImage;
        SceneObject& target = fresh.create("Target");
        target.transform().SetPosition({0, 0, 10});
        target.AddComponent<BoxCollider>();
        auto& spot = target.AddComponent<FocusPoint>();
        int starts = 0;
        spot.OnStart.AddListener([&starts] { ++starts; });

        fresh.step();
        EXPECT_EQ(starts, c.casts ? 1 : 0);
        EXPECT_EQ(ringImage.fillAmount(), c.ringAfterStart);
        EXPECT_EQ(ringImage.type == Image::Type::Filled, c.restyled);
        EXPECT_EQ(ringImage.fillMethod == Image::FillMethod::Radial360, c.restyled);
        // Origin and direction are checked only here, because the test sets no starting values for
        // them that the other rows could be compared with.
        if (c.restyled) {
            EXPECT_EQ(ringImage.fillOrigin, static_cast<int>(Image::Origin360::Top));
            EXPECT_FALSE(ringImage.fillClockwise);
        }
    }
}

}  // namespace
