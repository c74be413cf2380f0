/*
 * Moves the gaze on and off points and compares the event lines gathered in a journal with the
 * expected ones, mostly frame by frame. A look on an active point yields start, then selecting
 * frame after frame, then a finish once a Triggerable dwell is complete; the leave follows when
 * the ray loses the point. Moving the gaze takes effect in the next stepped frame. Taking the
 * journal empties it, so a check sees just the lines since the previous take.
 */
#include <functional>

#include "GazeWorld.h"

namespace {

using Lines = EventJournal::Lines;
using Type = FocusPoint::FocusType;

class FocusPointTest : public GazeTest {
public:
    /// A Triggerable point 10 m ahead whose dwell lasts `frames` frames.
    FocusPoint& dwellPoint(int frames, const std::string& name = "Spot") {
        FocusPoint& spot = point(name, {0, 0, 10});
        spot.focusType = Type::Triggerable;
        // With frames of 1/32 s, 32 frames give a RequireTime of 1 s; the arrival frame comes on
        // top, so the finish falls in frame 32 counted from 0.
        spot.RequireTime = static_cast<float>(frames * kFrame);
        return spot;
    }
};

TEST_F(FocusPointTest, TriggerableLookSelectsEveryFrameFillsTheRingAndFinishesOnceAtTheDwell) {
    FocusPoint& spot = dwellPoint(32);
    lookAt(spot);
    EXPECT_EQ(frame(), (Lines{"Spot start", "Spot selecting"}));
    EXPECT_EQ(spot.FillAmount, 0.0f);
    // The arrival was frame 0 with a fill of 0, so frame k shows k/32, up to 31/32; the finish in
    // frame 32 resets the fill instead of leaving it at 1.
    for (int k = 1; k < 32; ++k) {
        ASSERT_EQ(frame(), (Lines{"Spot selecting"})) << "frame " << k;
        EXPECT_EQ(spot.FillAmount, k / 32.0f);
        EXPECT_EQ(ring->fillAmount(), spot.FillAmount) << "the ray's ring follows the dwell";
    }
    EXPECT_EQ(frame(), (Lines{"Spot selecting", "Spot finished"}));
    EXPECT_EQ(spot.FillAmount, 0.0f);
    EXPECT_EQ(ring->fillAmount(), 0.0f);

    world.step(20);
    EXPECT_TRUE(journal.take().empty()) << "the gaze resting on a finished point starts nothing";
    lookAway();
    EXPECT_EQ(frame(), (Lines{"Spot leave"}));

    // No cool-down: looking back starts a full new dwell at once.
    lookAt(spot);
    EXPECT_EQ(frame(), (Lines{"Spot start", "Spot selecting"}));
    // These are frames 1 to 31 of the second look; a finish here would mean that some of the first
    // dwell had been carried over.
    world.step(31);
    journal.take();
    EXPECT_EQ(frame(), (Lines{"Spot selecting", "Spot finished"}));
}

TEST_F(FocusPointTest, LookingAwayBeforeTheDwellLeavesWithoutFinishingAndEmptiesTheRing) {
    FocusPoint& spot = dwellPoint(32);
    lookAt(spot);
    world.step(10);
    EXPECT_EQ(journal.take().size(), 11u);  // start and ten selecting
    EXPECT_GT(ring->fillAmount(), 0.0f);

    lookAway();
    EXPECT_EQ(frame(), (Lines{"Spot leave"}));
    EXPECT_EQ(spot.FillAmount, 0.0f);
    EXPECT_EQ(ring->fillAmount(), 0.0f);
    world.step(40);
    EXPECT_TRUE(journal.take().empty()) << "the dwell and the selecting routine are over";
}

// A RequireTime of 0 or less finishes a Triggerable point in its arrival frame. HoverOnly keeps
// selecting and never finishes, and a point with Activate off reports nothing but the leave.
TEST_F(FocusPointTest, ArrivalAndStayDependOnTheKindAndActivate) {
    struct Case {
        const char* name;
        Type type;
        float requireTime;
        bool activate;
        Lines arrival;
        Lines everyFrameAfter;
        float fillDuringLook;
    };
    const Case cases[] = {
        {"dwell of 0", Type::Triggerable, 0.0f, true, {"P start", "P selecting", "P finished"}, {}, 0.0f},
        {"negative dwell", Type::Triggerable, -1.0f, true, {"P start", "P selecting", "P finished"}, {}, 0.0f},
        {"hover only", Type::HoverOnly, 0.0f, true, {"P start", "P selecting"}, {"P selecting"}, 0.25f},
        {"switched off", Type::Triggerable, 0.5f, false, {}, {}, 0.25f},
        {"hover only, switched off", Type::HoverOnly, 0.5f, false, {}, {}, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FocusPoint& spot = point("P", {0, 0, 10});
        spot.focusType = c.type;
        spot.RequireTime = c.requireTime;
        spot.Activate = c.activate;
        // A fill that is neither empty nor full tells the two outcomes apart: a dwell resets it to
        // 0, while a hover or an ignored look leaves 0.25 untouched.
        spot.FillAmount = 0.25f;
        lookAt(spot);
        EXPECT_EQ(frame(), c.arrival);
        // Forty frames outlast the 0.5 s (16 frames) of the switched-off cases, so a dwell running
        // unseen would show up as a finish.
        for (int k = 0; k < 40; ++k) ASSERT_EQ(frame(), c.everyFrameAfter) << "frame " << k;
        EXPECT_EQ(spot.FillAmount, c.fillDuringLook);
        EXPECT_EQ(ray->current_focuspoint.get(), &spot) << "an ignored arrival still makes the point current";

        lookAway();
        EXPECT_EQ(frame(), (Lines{"P leave"}));
        // The next case puts its point at the same place, so this one must be gone before the ray
        // looks there again.
        Object::DestroyImmediate(&spot.sceneObject());
    }
}

TEST_F(FocusPointTest, LookOnceSwitchesTheColliderOffSoTheRayReportsTheLeaveNextFrame) {
    FocusPoint& spot = dwellPoint(8);
    spot.Look_Once = true;
    auto& collider = *spot.GetComponent<BoxCollider>();
    lookAt(spot);
    // Frames 0 to 7 of a dwell of 8: the last one still only selects, and the finish comes in the
    // next frame.
    world.step(8);
    EXPECT_EQ(journal.take().back(), "Spot selecting");
    EXPECT_EQ(frame(), (Lines{"Spot selecting", "Spot finished"}));
    EXPECT_FALSE(collider.enabled());
    // The collider went off during this frame's finish, but the ray keeps its status until it
    // looks again in the next frame and finds nothing.
    EXPECT_EQ(ray->focus_status, FocusEnum::Selecting);

    EXPECT_EQ(frame(), (Lines{"Spot leave"}));
    EXPECT_EQ(ray->focus_status, FocusEnum::NotDetecting);

    spot.TriggerActivate(true);
    EXPECT_FALSE(collider.enabled()) << "switching the point on again leaves the collider off";
    world.step(20);
    EXPECT_TRUE(journal.take().empty());
}

// TriggerActivate(false) raises the finish inside the call, with no look under way and no frame
// stepped. With Look_Once it also takes the collider off, just as a completed dwell does.
TEST_F(FocusPointTest, SwitchingAnIdlePointOffReportsItFinished) {
    for (bool lookOnce : {false, true}) {
        SCOPED_TRACE(lookOnce ? "look once" : "plain");
        FocusPoint& spot = point("Idle", {5, 0, 0});
        spot.Look_Once = lookOnce;
        world.step();
        spot.TriggerActivate(false);
        EXPECT_EQ(journal.take(), (Lines{"Idle finished"}));
        EXPECT_FALSE(spot.Activate);
        EXPECT_EQ(spot.GetComponent<BoxCollider>()->enabled(), !lookOnce);
        Object::DestroyImmediate(&spot.sceneObject());
    }
}

TEST_F(FocusPointTest, SwitchingOffDuringADwellFinishesItOnlyOnce) {
    // Switched off in the frame before the dwell would end, or well before it: the look
    // is over; the running dwell must neither finish again nor refill.
    for (int framesLooked : {7, 3}) {
        SCOPED_TRACE(framesLooked);
        FocusPoint& spot = dwellPoint(8);
        lookAt(spot);
        world.step(framesLooked);
        journal.take();
        spot.TriggerActivate(false);
        EXPECT_EQ(journal.take(), (Lines{"Spot finished"}));
        // Twenty frames run well past frame 8, where the dwell would have ended had it not been
        // stopped.
        world.step(20);
        EXPECT_TRUE(journal.take().empty());
        EXPECT_EQ(spot.FillAmount, 0.0f);
        lookAway();
        // The ray still holds the switched-off point as its current one, so moving away reports
        // the leave as usual.
        EXPECT_EQ(frame(), (Lines{"Spot leave"}));
        Object::DestroyImmediate(&spot.sceneObject());
    }
}

TEST_F(FocusPointTest, DestroyingTheLookingRayEndsTheLookSilently) {
    FocusPoint& spot = dwellPoint(8);
    lookAt(spot);
    world.step(3);
    journal.take();
    Object::DestroyImmediate(&camera->sceneObject());
    // Three of the frames were used before the ray vanished, so 20 more would cover the rest of
    // the dwell if the point went on counting by itself.
    world.step(20);
    EXPECT_TRUE(journal.take().empty()) << "no selecting, leave or finish for a vanished ray";
}

}  // namespace
