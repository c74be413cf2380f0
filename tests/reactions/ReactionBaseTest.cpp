/*
 * Pins down when the base reaction sets "Call" and "Out" on its animator as a gaze starts, leaves
 * or finishes. A leave withdraws at once or 2 s later, depending on the stored view mode and
 * outImmediately; a finish opens a hold that takes over the withdrawal. The tests drive these
 * calls by hand and step the clock in frames of 1/8 s, so the order of calls and steps is the
 * scenario itself. Reading a trigger through out() or called() also clears it, so each read covers
 * only the time since the last one.
 */
#include "ReactionWorld.h"
#include "reactions/ReactionBase.h"

namespace {

class ReactionBaseTest : public ReactionTest {
public:
    ReactionBaseTest() {
        SceneObject& object = world.create("Reaction");
        animator = &ReactionAnimator(object);
        reaction = &object.AddComponent<ReactionBase>();
        reaction->animator = animator;
        world.step();
    }

    bool out() { return Took(*animator, "Out"); }
    bool called() { return Took(*animator, "Call"); }

    Animator* animator = nullptr;
    ReactionBase* reaction = nullptr;
};

TEST_F(ReactionBaseTest, LeavingWithdrawsAtOnceInTheHeadMountedViewOrWithOutImmediatelyElseTwoSecondsLater) {
    const struct {
        const char* mode;  // nullptr: no stored "VRMode"
        bool outImmediately;
        bool atOnce;
    } cases[] = {
        {"VR", false, true},    {"VR", true, true},      {nullptr, true, true},
        {nullptr, false, false}, {"", false, false},     {"vr", false, false},
        {"Phone", false, false}, {"Phone", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode ? c.mode : "<missing>") + (c.outImmediately ? ", outImmediately" : ""));
        // A fresh store for each row keeps the mode of the row before from leaking into the
        // "<missing>" ones.
        Settings::SetCurrent(nullptr);
        if (c.mode) Settings::Current().SetString("VRMode", c.mode);
        reaction->outImmediately = c.outImmediately;
        reaction->isFinished = false;

        reaction->PointOut();
        // This read takes an immediate "Out", so the checks that follow would catch a second,
        // delayed one. The mode must match "VR" exactly: "vr" waits like "Phone".
        EXPECT_EQ(out(), c.atOnce);
        world.step(2 * kFramesPerSecond - 1);
        EXPECT_FALSE(out());
        world.step();
        EXPECT_EQ(out(), !c.atOnce) << "the delayed withdrawal fires at 2 s";
        world.step(kFramesPerSecond);
        EXPECT_FALSE(out());
    }
}

TEST_F(ReactionBaseTest, TheViewModeIsReadAtEachLeave) {
    reaction->PointOut();
    EXPECT_FALSE(out());
    headMounted();
    reaction->PointOut();
    EXPECT_TRUE(out()) << "switched to the head-mounted view after the first leave";
    // No frame is stepped in this test, so the delayed withdrawals cannot fire and an "Out" can
    // only come from the leave itself.
    Settings::Current().SetString("VRMode", "Phone");
    reaction->PointOut();
    EXPECT_FALSE(out());
}

TEST_F(ReactionBaseTest, LookingBackWithinTwoSecondsCancelsThePendingWithdrawalAndCallsAgain) {
    reaction->PointStart();
    EXPECT_TRUE(called());
    reaction->PointOut();
    seconds(1);
    reaction->PointStart();
    EXPECT_TRUE(called());
    // The cancelled withdrawal was due 1 s from here, so 3 s go well past it.
    seconds(3);
    EXPECT_FALSE(out()) << "the withdrawal was cancelled";

    reaction->PointOut();
    world.step(2 * kFramesPerSecond);
    EXPECT_TRUE(out());
}

TEST_F(ReactionBaseTest, StartResetsAPendingOutBeforeCalling) {
    headMounted();
    reaction->PointOut();
    // GetBool leaves the trigger set, where out() would clear it and leave PointStart nothing to
    // reset.
    ASSERT_TRUE(animator->GetBool("Out"));
    reaction->PointStart();
    EXPECT_FALSE(animator->GetBool("Out"));
    EXPECT_TRUE(animator->GetBool("Call"));
}

TEST_F(ReactionBaseTest, OnlyTheNewestWithdrawalIsRememberedSoAStartCancelsOnlyThatOne) {
    reaction->PointOut();  // due at 2 s
    seconds(1);
    reaction->PointOut();  // due at 3 s, the one remembered
    // The start comes at 1.5 s. Three more frames reach 1.875 s, and the fourth reaches 2 s, when
    // the first leave is due.
    world.step(kFramesPerSecond / 2);
    reaction->PointStart();
    world.step(kFramesPerSecond / 2 - 1);
    EXPECT_FALSE(out());
    world.step();
    EXPECT_TRUE(out()) << "the older withdrawal runs on at 2 s";
    seconds(2);
    EXPECT_FALSE(out()) << "the newer one was cancelled";
}

TEST_F(ReactionBaseTest, AFinishHoldsForItsSecondsThenTheNextLeaveOrTheEndOfTheHoldWithdraws) {
    headMounted();

    // Looking away after 1 s: no "Out" at the leave, "Out" 3 s after the finish.
    reaction->PointFinished(3.0f);
    EXPECT_TRUE(reaction->isFinished);
    seconds(1);
    reaction->PointOut();
    EXPECT_FALSE(out());
    EXPECT_FALSE(reaction->isFinished);
    // The leave came 8 frames after the finish. With these 15 and one more that makes 24 frames,
    // the 3 s of the hold.
    world.step(2 * kFramesPerSecond - 1);
    EXPECT_FALSE(out());
    world.step();
    EXPECT_TRUE(out());

    // Looking on for 5 s: the end of the hold only clears it, the leave withdraws.
    reaction->PointFinished(3.0f);
    seconds(3);
    EXPECT_FALSE(out());
    EXPECT_FALSE(reaction->isFinished);
    seconds(2);
    reaction->PointOut();
    EXPECT_TRUE(out());
}

TEST_F(ReactionBaseTest, AFinishReplacesThePendingWithdrawalWithItsOwnHold) {
    reaction->PointOut();  // hand-held: due at 2 s
    seconds(1);
    reaction->PointFinished(0.5f);
    world.step(kFramesPerSecond / 2);
    EXPECT_FALSE(out()) << "holding when the hold ends";
    EXPECT_FALSE(reaction->isFinished);
    // This runs to 3.5 s, past the 2 s at which the first leave would have withdrawn.
    seconds(2);
    EXPECT_FALSE(out()) << "the leave's withdrawal was stopped";
}

TEST_F(ReactionBaseTest, WithoutAnAnimatorTheStateStillChanges) {
    reaction->animator = nullptr;
    headMounted();
    reaction->PointStart();
    reaction->PointFinished(1.0f);
    reaction->PointOut();
    EXPECT_FALSE(reaction->isFinished);
    seconds(2);
    EXPECT_TRUE(Log::Texts(Log::Level::Error).empty());
}

}  // namespace
