/*
 * Checks two reactions whose argument-free finish runs a timed sequence: one sends out a tray for
 * 3 s, the other plays a clip for 6 s. Each fixture wires its reaction to an animator and to a
 * HotSpots set, which the sequence switches off at its start and on again at its end. The sequence
 * tests step the manual clock to the last frame before the deadline and then one frame further,
 * which pins the change to a single frame. Took clears the trigger it reports, so a later check
 * sees only what was set since.
 */
#include "ReactionWorld.h"
#include "platform/render/RenderTexture.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "reactions/ReactionFood.h"
#include "reactions/ReactionTV.h"

namespace {

class ReactionFoodTest : public ReactionTest {
public:
    ReactionFoodTest() : spots(world) {
        SceneObject& object = world.create("Food");
        animator = &ReactionAnimator(object);
        tray = &ReactionAnimator(world.create("Tray"));
        food = &object.AddComponent<ReactionFood>();
        food->animator = animator;
        food->FoodWindow = tray;
        food->pm = spots.registry;
        // The references are set before the first frame runs, so the reaction never gets a frame
        // without them.
        world.step();
    }

    HotSpots spots;
    Animator* animator = nullptr;
    Animator* tray = nullptr;
    ReactionFood* food = nullptr;
};

TEST_F(ReactionFoodTest, TheTrayComesOutAndTheReactionWithdrawsAfterTweenTimeAsIdle) {
    food->PointFinished();
    EXPECT_FALSE(spots.on());
    EXPECT_TRUE(Took(*tray, "Call"));
    EXPECT_TRUE(food->isFinished);
    // The default TweenTime of 3 s is 24 frames of 1/8 s: after 23 the tray is still out, and the
    // 24th ends the sequence.
    world.step(3 * kFramesPerSecond - 1);
    EXPECT_FALSE(spots.on());
    EXPECT_TRUE(food->isFinished);
    EXPECT_FALSE(Took(*animator, "Out"));
    world.step();
    EXPECT_TRUE(spots.on());
    EXPECT_FALSE(food->isFinished);
    EXPECT_TRUE(Took(*animator, "Out"));
    // The withdrawal goes to the reaction's own animator, while the tray gets nothing beyond the
    // one "Call" taken above.
    EXPECT_FALSE(Took(*tray, "Out"));
    EXPECT_FALSE(Took(*tray, "Call"));
}

TEST_F(ReactionFoodTest, TheTimedFinishIsTheBaseHoldAndLeavesTheTrayAlone) {
    food->PointFinished(1.0f);
    EXPECT_TRUE(food->isFinished);
    EXPECT_TRUE(spots.on());
    EXPECT_FALSE(Took(*tray, "Call"));
    seconds(1);
    EXPECT_FALSE(food->isFinished);
    EXPECT_FALSE(Took(*animator, "Out")) << "the hold ended while holding";
}

class ReactionTvTest : public ReactionTest {
public:
    ReactionTvTest() : spots(world) {
        SceneObject& object = world.create("Screen");
        animator = &ReactionAnimator(object);
        player = &object.AddComponent<VideoPlayer>();
        player->SetPlayOnAwake(false);
        // 1000 frames at 25 per second last 40 s, so the clip cannot run out within the 6 s of
        // PlayTime and the stop has to come from the reaction.
        player->SetClip(&AssetStore::Global().Create<VideoClip>("clip", 1000, 25.0, 64, 36));
        screen = &AssetStore::Global().Create<RenderTexture>(64, 36);
        player->SetTargetTexture(screen);
        cover = &world.create("Black");
        tv = &object.AddComponent<ReactionTV>();
        tv->animator = animator;
        tv->vp = player;
        tv->black = cover;
        tv->pm = spots.registry;
        world.step();
    }

    HotSpots spots;
    Animator* animator = nullptr;
    VideoPlayer* player = nullptr;
    RenderTexture* screen = nullptr;
    SceneObject* cover = nullptr;
    ReactionTV* tv = nullptr;
};

TEST_F(ReactionTvTest, TheScreenPlaysForPlayTimeThenStopsReleasesShowsTheCoverAndFreesTheHotSpotsInOneFrame) {
    tv->PointFinished();
    EXPECT_TRUE(tv->isFinished);
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(spots.on());

    // 47 frames are 5.875 s, or about 146 clip frames, well past the 100 asked for below.
    world.step(6 * kFramesPerSecond - 1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_GT(player->frame(), 100) << "the clip ran";
    EXPECT_TRUE(screen->IsCreated());
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_FALSE(spots.on());
    EXPECT_FALSE(Took(*animator, "Out"));

    world.step();  // 6 s
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frame(), -1);
    EXPECT_FALSE(screen->IsCreated());
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_TRUE(Took(*animator, "Out"));
    EXPECT_TRUE(spots.on());
    EXPECT_TRUE(tv->isFinished) << "the screen leaves the hold to the next leave";

    seconds(5);
    EXPECT_TRUE(tv->isFinished);
    // In this view a leave outside a hold sets "Out" at once, so its absence below shows a hold
    // being ended and not a withdrawal still waiting for its 2 s.
    headMounted();
    tv->PointOut();
    EXPECT_FALSE(tv->isFinished);
    EXPECT_FALSE(Took(*animator, "Out")) << "the leave after a hold does not withdraw again";

    tv->PointFinished();
    world.step();
    EXPECT_TRUE(screen->IsCreated()) << "the next playback sets the texture up again";
}

TEST_F(ReactionTvTest, TheTimedFinishIsTheBaseHoldAndLeavesTheScreenDark) {
    tv->PointFinished(2.0f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_TRUE(spots.on());
    seconds(2);
    EXPECT_FALSE(tv->isFinished);
}

TEST_F(ReactionTvTest, WithoutPlayerCoverOrRegistryTheSequenceStillEnds) {
    tv->vp = nullptr;
    tv->black = nullptr;
    tv->pm = nullptr;
    tv->PointFinished();
    seconds(6);
    EXPECT_TRUE(Took(*animator, "Out"));
    // Without a registry the reaction has no hot spots to switch, so they stay on throughout.
    EXPECT_TRUE(spots.on());
    EXPECT_TRUE(Log::Texts(Log::Level::Error).empty());
}

}  // namespace
