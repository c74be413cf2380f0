/*
 * Drives a video player through a simulated world in fixed engine frames and checks the video
 * frame, time, state and events that come out. Tests build a clip in the global asset store, put a
 * player on a new scene object and then alternate player calls with world steps, which move the
 * playback clock. The first step after a start, a resume or a seek shows its frame without
 * advancing time, so n steps cover n - 1 frame times, and the expected numbers rest on this.
 * Handlers added by the fixture gather events in fields that a test clears before counting afresh.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/RenderTexture.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoTypes.h"
#include "support/TestWorld.h"

namespace {

/// Engine frames of 0.05 s against clips of 10 frames per second: two engine frames per
/// video frame.
class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterVideoTypes(); }
    // Clips and textures live in the process-wide store, so they are dropped here to keep one
    // test's assets out of the next.
    void TearDown() override { AssetStore::Global().Clear(); }

    VideoClip& Clip(uint64_t frames, double fps) {
        // The last two arguments are the picture size; the player's own texture is later expected
        // to be 64 by 36.
        return AssetStore::Global().Create<VideoClip>("clip", frames, fps, 64, 36);
    }
    VideoPlayer& Player(VideoClip& clip) {
        VideoPlayer& player = world.create("screen").AddComponent<VideoPlayer>();
        player.SetClip(clip);
        return player;
    }
    /// Collects the frames of frameReady and counts loopPointReached.
    void Listen(VideoPlayer& player) {
        // Both handlers write to fixture fields, so the events of several players listened to in
        // one test end up in the same lists.
        player.frameReady.Add([this](VideoPlayer&, int64_t frame) { readyFrames.push_back(frame); });
        player.loopPointReached.Add([this](VideoPlayer& vp) {
            ++loopPoints;
            // The frame is read inside the handler because its value at the moment of the event
            // differs between looping and single playback.
            framesAtLoopPoint.push_back(vp.frame());
        });
    }

    TestWorld world{0.05};
    std::vector<int64_t> readyFrames;
    std::vector<int64_t> framesAtLoopPoint;
    int loopPoints = 0;
};

TEST_F(VideoPlayerTest, FrameFollowsTheScaledGameClock) {
    VideoPlayer& player = Player(Clip(100, 10));
    EXPECT_EQ(player.frame(), -1);
    player.Play();
    EXPECT_TRUE(player.isPlaying());
    struct Expected {
        int totalSteps;
        double time;
        int64_t frame;
    };
    // The step that shows the first frame does not move the clock.
    for (const Expected& e : std::vector<Expected>{{1, 0.0, 0}, {2, 0.05, 0}, {3, 0.1, 1}, {12, 0.55, 5}}) {
        // The table holds running totals, so only the difference to the frames already run is
        // stepped: 1, 1, 1 and then 9 steps.
        world.step(e.totalSteps - static_cast<int>(world.runtime().frameCount()));
        EXPECT_NEAR(player.time(), e.time, 1e-9) << e.totalSteps;
        EXPECT_EQ(player.frame(), e.frame) << e.totalSteps;
    }
    // With a time scale of 0 the ten steps add nothing, and the player stays at 0.55 s on frame 5.
    Time::SetTimeScale(0.0f);
    world.step(10);
    EXPECT_EQ(player.frame(), 5);
    Time::SetTimeScale(0.5f);
    // Four steps of 0.05 s at half speed add 4 * 0.025 = 0.1 s, which takes 0.55 s to 0.65 s and
    // so to frame 6.
    world.step(4);  // 0.1 s of game time
    EXPECT_NEAR(player.time(), 0.65, 1e-9);
    EXPECT_EQ(player.frame(), 6);
}

TEST_F(VideoPlayerTest, EndOfClipRaisesTheLoopPointOncePerEnd) {
    struct Case {
        bool looping;
        int loopPoints;
        bool playingAfter;
        int64_t frameAfter;
    };
    // A 0.6 s clip played for 1.95 s: ends at 0.6, 1.2 and 1.8 when looping.
    for (const Case& c : std::vector<Case>{{false, 1, false, 5}, {true, 3, true, 1}}) {
        SCOPED_TRACE(c.looping ? "looping" : "once");
        loopPoints = 0;
        framesAtLoopPoint.clear();
        VideoPlayer& player = Player(Clip(6, 10));
        player.SetLooping(c.looping);
        Listen(player);
        player.Play();
        world.step(40);
        EXPECT_EQ(loopPoints, c.loopPoints);
        EXPECT_EQ(player.isPlaying(), c.playingAfter);
        EXPECT_FALSE(player.isPaused());
        EXPECT_EQ(player.frame(), c.frameAfter);
        // A looping player has already wrapped to frame 0 when the handler runs, while a single
        // playback still reports its last frame.
        const int64_t expectedAtLoop = c.looping ? 0 : 5;
        for (int64_t frame : framesAtLoopPoint) EXPECT_EQ(frame, expectedAtLoop);
        // The player stays in the world for the next case and its handlers still feed the shared
        // counters, so it must not go on playing.
        player.Stop();
    }
}

TEST_F(VideoPlayerTest, PlayAfterTheEndStartsOverAndPausingAtTheLoopPointHoldsTheLastFrame) {
    VideoPlayer& player = Player(Clip(6, 10));
    Listen(player);
    player.Play();
    // Nineteen advances make 0.95 s, well past the 0.6 s end, yet the event is counted once.
    world.step(20);
    ASSERT_EQ(loopPoints, 1);
    player.Play();
    world.step();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.frame(), 0);

    // This handler joins the counting one from Listen and pauses from within the event itself. The
    // pause has to survive the end-of-clip handling, leaving the player paused on frame 5 rather
    // than stopped.
    player.loopPointReached.Add([](VideoPlayer& vp) { vp.Pause(); });
    world.step(20);
    EXPECT_EQ(loopPoints, 2);
    EXPECT_TRUE(player.isPaused());
    EXPECT_EQ(player.frame(), 5);
    // Further steps while paused at the end must not raise the event again.
    world.step(5);
    EXPECT_EQ(loopPoints, 2);
}

TEST_F(VideoPlayerTest, FrameReadyEventsFollowTheSwitchAtMostOncePerEngineFrame) {
    VideoPlayer& player = Player(Clip(100, 10));
    Listen(player);
    player.Play();
    world.step(6);  // frames 0 to 2 shown, none reported
    EXPECT_TRUE(readyFrames.empty());

    player.SetSendFrameReadyEvents(true);
    // The five steps show 0.3, 0.35, 0.4, 0.45 and 0.5 s. Two engine frames fall on video frame 3
    // and two on 4, but each video frame is reported once.
    world.step(5);  // 0.3 to 0.5 s
    EXPECT_EQ(readyFrames, (std::vector<int64_t>{3, 4, 5}));

    // Engine frames longer than video frames report only the frame shown at their end.
    readyFrames.clear();
    world.clock().frameTime = 0.25;
    // From 0.5 s the steps land on 0.75, 1.0 and 1.25 s; at 10 frames per second these are frames
    // 7, 10 and 12, and the ones skipped between them are not reported.
    world.step(3);  // 0.75, 1.0, 1.25 s
    EXPECT_EQ(readyFrames, (std::vector<int64_t>{7, 10, 12}));

    readyFrames.clear();
    player.SetSendFrameReadyEvents(false);
    world.step(3);
    EXPECT_TRUE(readyFrames.empty());
}

TEST_F(VideoPlayerTest, StopGoesBackToFrameMinusOneAndDropsTheMedia) {
    VideoPlayer& player = Player(Clip(250, 25));
    EXPECT_EQ(player.frameCount(), 250u);  // known from the clip before preparing
    EXPECT_DOUBLE_EQ(player.frameRate(), 25.0);
    player.Play();
    // Nine advances reach 0.45 s, so playback is clearly under way, at frame 11, before the stop.
    world.step(10);
    ASSERT_GT(player.frame(), 0);
    player.Stop();
    // Stepping after the stop shows that nothing left over from playback moves the frame or the
    // clock again.
    world.step(3);
    EXPECT_EQ(player.frame(), -1);
    EXPECT_DOUBLE_EQ(player.time(), 0.0);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.isPaused());
    EXPECT_FALSE(player.isPrepared());
    player.Play();
    world.step();
    EXPECT_EQ(player.frame(), 0);
}

TEST_F(VideoPlayerTest, SeeksClampIntoTheClipAndLeaveAStoppedPlayerPaused) {
    // Each seek is given with the frame and the time it must lead to. A frame seek sets the time
    // to frame / 25, as in 249 / 25 = 9.96, whereas a time seek keeps the exact time: 3.3 s stays
    // 3.3 although 3.3 * 25 = 82.5 shows frame 82. Past the end, the time clamps to the full 10 s
    // but the frame to 249.
    struct Case {
        const char* name;
        std::function<void(VideoPlayer&)> seek;
        int64_t frame;
        double time;
    };
    const std::vector<Case> cases = {
        {"frame", [](VideoPlayer& p) { p.SetFrame(100); }, 100, 4.0},
        {"frame before the start", [](VideoPlayer& p) { p.SetFrame(-5); }, 0, 0.0},
        {"frame past the end", [](VideoPlayer& p) { p.SetFrame(1000); }, 249, 9.96},
        {"time between frames", [](VideoPlayer& p) { p.SetTime(3.3); }, 82, 3.3},
        {"time of a frame that rounds short", [](VideoPlayer& p) { p.SetTime(29.0 / 25.0); }, 29, 1.16},
        {"negative time", [](VideoPlayer& p) { p.SetTime(-1.0); }, 0, 0.0},
        {"time past the end", [](VideoPlayer& p) { p.SetTime(99.0); }, 249, 10.0},
        {"step from stopped", [](VideoPlayer& p) { p.StepForward(); }, 0, 0.0},
        {"step on", [](VideoPlayer& p) { p.SetFrame(82); p.StepForward(); }, 83, 3.32},
        {"step at the last frame", [](VideoPlayer& p) { p.SetFrame(249); p.StepForward(); }, 249, 9.96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        readyFrames.clear();
        VideoPlayer& player = Player(Clip(250, 25));
        // Reporting is switched on before the seek so that the frame it shows is caught.
        player.SetSendFrameReadyEvents(true);
        Listen(player);
        c.seek(player);
        EXPECT_TRUE(player.isPrepared());
        EXPECT_TRUE(player.isPaused());
        world.step(3);
        EXPECT_EQ(player.frame(), c.frame);
        EXPECT_NEAR(player.time(), c.time, 1e-9);
        // Exactly one report is expected over three steps: a paused player does not report its
        // frame again, and SetFrame(82) followed by StepForward reports only 83.
        EXPECT_EQ(readyFrames, (std::vector<int64_t>{c.frame}));
        // Removes the player at once, so that no earlier case's player is left in the world while
        // the next one runs.
        Object::DestroyImmediate(&player.sceneObject());
    }
}

TEST_F(VideoPlayerTest, PlayResumesFromAPauseOrASeek) {
    VideoPlayer& player = Player(Clip(100, 10));
    player.Play();
    world.step(9);  // 0.4 s
    player.Pause();
    world.step(10);
    EXPECT_EQ(player.frame(), 4);
    player.Play();
    // Resuming spends one step on showing frame 4 again, so three steps add two advances: 0.4 +
    // 0.1 = 0.5 s.
    world.step(3);  // shows frame 4, then 0.1 s on
    EXPECT_NEAR(player.time(), 0.5, 1e-9);

    player.SetFrame(50);  // a seek while playing shows its frame first
    world.step();
    EXPECT_EQ(player.frame(), 50);
    EXPECT_TRUE(player.isPlaying());
    // Frame 50 was shown at 5.0 s; two advances lead to 5.1 s and frame 51.
    world.step(2);
    EXPECT_NEAR(player.time(), 5.1, 1e-9);
    EXPECT_EQ(player.frame(), 51);
}

TEST_F(VideoPlayerTest, PreparationIsReportedAtTheNextStepOnce) {
    VideoPlayer& player = Player(Clip(10, 10));
    int completed = 0;
    player.prepareCompleted.Add([&](VideoPlayer& vp) {
        EXPECT_TRUE(vp.isPrepared());
        ++completed;
    });
    player.Prepare();
    // The prepared state is visible right after the call, but the event waits for the next step.
    EXPECT_TRUE(player.isPrepared());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(completed, 0);
    world.step();
    player.Play();
    // Playing an already prepared player must not raise the event a second time.
    world.step(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(VideoPlayerTest, HandlerThatThrowsIsLoggedAndTheOthersStillRun) {
    VideoPlayer& player = Player(Clip(6, 10));
    // Added before Listen, so the counting handler comes after the one that throws and is counted
    // only if the exception does not end the round.
    player.loopPointReached.Add([](VideoPlayer&) { throw std::runtime_error("broken handler"); });
    Listen(player);
    player.Play();
    world.step(20);
    EXPECT_EQ(loopPoints, 1);
    EXPECT_TRUE(Log::Contains("broken handler"));
}

TEST_F(VideoPlayerTest, FramesReachTheTargetTextureOrThePlayersOwn) {
    // The target's size differs from the clip's 64 by 36, which lets the size checks below tell it
    // from the player's own texture.
    RenderTexture& screen = AssetStore::Global().Create<RenderTexture>(128, 72);
    VideoPlayer& player = Player(Clip(10, 10));
    player.SetTargetTexture(screen);
    player.Play();
    world.step();
    EXPECT_TRUE(screen.IsCreated());
    EXPECT_EQ(player.texture(), &screen);

    // A released target is set up again by the next playback.
    player.Stop();
    screen.Release();
    player.Play();
    world.step();
    EXPECT_TRUE(screen.IsCreated());

    // The mode is changed during playback; after one more step the picture must sit in a texture
    // of the clip's size instead of the target.
    player.SetRenderMode(VideoRenderMode::APIOnly);
    world.step();
    Ref<Texture> own = player.texture();
    ASSERT_TRUE(own);
    EXPECT_NE(own, &screen);
    EXPECT_EQ(own->width(), 64);
    EXPECT_EQ(own->height(), 36);
    player.Stop();
    EXPECT_FALSE(player.texture());
}

TEST_F(VideoPlayerTest, DisabledPlayerStopsAndCannotPlay) {
    VideoPlayer& player = Player(Clip(100, 10));
    player.Play();
    world.step(5);
    // Disabling takes effect without a world step, so the frame is back at -1 on the next line.
    player.SetEnabled(false);
    EXPECT_EQ(player.frame(), -1);
    player.Play();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(Log::Contains("a disabled video player cannot play"));
    // The play-on-awake switch decides whether enabling starts playback: off leaves the player
    // idle, on starts it within SetEnabled.
    player.SetPlayOnAwake(false);
    player.SetEnabled(true);
    EXPECT_FALSE(player.isPlaying());
    player.SetPlayOnAwake(true);
    // The switch acts when the player becomes enabled, so the player is turned off and on again to
    // see it work.
    player.SetEnabled(false);
    player.SetEnabled(true);
    EXPECT_TRUE(player.isPlaying());
}

}  // namespace
