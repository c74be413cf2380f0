/*
 * Tests UIVideoPlayer, the panel that ties a VideoPlayer to an optional Slider and to an Image or
 * RawImage. Tests build a panel, start it with one step, then seek, play or pause and compare the
 * player's frame, the slider and the textures. The world's step equals one frame of a 25 fps clip,
 * so frames and seconds convert by 25. A derived fixture adds a folder tree and stored settings to
 * check which video addresses open. The asset store, the screen size and the current settings are
 * global, so tests that change them put them back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/AssetStore.h"
#include "platform/core/Screen.h"
#include "platform/settings/FileSettings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "sceneflow/SceneflowTypes.h"
#include "sceneflow/UIVideoPlayer.h"
#include "support/TestWorld.h"

namespace {

using Mode = UIVideoPlayer::UIMode;

/// A world whose frames last one video frame at 25 fps, with a panel builder.
class VideoPanelTest : public ::testing::Test {
protected:
    VideoPanelTest() : world(1.0 / 25.0) {
        RegisterSceneflowTypes();
        Settings::SetCurrent(nullptr);
    }
    ~VideoPanelTest() override { Settings::SetCurrent(nullptr); }

    static VideoClip& clip(uint64_t frames, double fps) {
        return AssetStore::Global().Create<VideoClip>("clip", frames, fps, 64, 36);
    }
    /// A panel on an object with a player holding `video` (not playing yet); started.
    UIVideoPlayer& panel(VideoClip* video, bool withSlider, Mode mode = Mode::None) {
        SceneObject& object = world.create("Screen", SceneObject::TransformKind::Rect);
        if (mode == Mode::Image) object.AddComponent<Image>();
        if (mode == Mode::RawImage) object.AddComponent<RawImage>();
        player = &object.AddComponent<VideoPlayer>();
        player->SetClip(video);
        UIVideoPlayer& panel = object.AddComponent<UIVideoPlayer>();
        // Mode and slider are set before the step below, because that step starts the panel, and
        // the start sets the slider's maximum and prepares the player for its mode.
        panel.UGUI = mode;
        if (withSlider) {
            slider = &world.create("Progress", SceneObject::TransformKind::Rect).AddComponent<Slider>();
            panel.slider = slider;
        }
        world.step();
        return panel;
    }
    /// Puts the player paused at `seconds` and lets it show that frame.
    void pauseAt(double seconds) {
        player->Pause();
        player->SetTime(seconds);
        world.step();
    }

    TestWorld world;
    VideoPlayer* player = nullptr;
    Slider* slider = nullptr;
};

TEST_F(VideoPanelTest, TheLengthIsWholeSecondsRoundedHalfUpAndBecomesTheSlidersMaximum) {
    struct Case {
        uint64_t frames;
        double fps;
        int seconds;
    };
    // No clip: the player knows no frame rate yet.
    for (const Case c : {Case{250, 25, 10}, Case{262, 25, 10}, Case{263, 25, 11}, Case{0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames at " + std::to_string(c.fps));
        // The length is frames / fps: 262 / 25 = 10.48 gives 10, and 263 / 25 = 10.52 gives 11.
        UIVideoPlayer& video = panel(c.frames ? &clip(c.frames, c.fps) : nullptr, true);
        EXPECT_EQ(video.GetTime(), c.seconds);
        EXPECT_EQ(slider->maxValue(), static_cast<float>(c.seconds));
        Object::DestroyImmediate(&video.gameObject());
    }
}

TEST_F(VideoPanelTest, SeeksGoToTheTruncatedFrameOfAWholeSecondAndPlay) {
    UIVideoPlayer& video = panel(&clip(600, 29.97), false);
    struct Case {
        const char* what;
        std::function<void()> seek;
        int64_t frame;
    };
    // Seconds are made whole first and then turned into a frame, again by truncation. 3.9 becomes
    // 3, and 3 * 29.97 = 89.91 becomes frame 89; using 3.9 directly would give 116. Likewise 10 *
    // 29.97 = 299.7 becomes 299, and negative seconds end at frame 0.
    const Case cases[] = {
        {"SetTime(3)", [&] { video.SetTime(3); }, 89},  // 89.91 is truncated
        {"slider at 3.9", [&] { video.OnValueChanged(3.9f); }, 89},
        {"SetTime(-2)", [&] { video.SetTime(-2); }, 0},
        {"slider at -0.5", [&] { video.OnValueChanged(-0.5f); }, 0},
        {"slider at 10", [&] { video.OnValueChanged(10.0f); }, 299},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Neighbouring cases expect the same frame, so the player is stopped first; otherwise a
        // seek that did nothing could pass.
        video.Stop();
        c.seek();
        EXPECT_EQ(player->frame(), c.frame);
        EXPECT_TRUE(player->isPlaying());
        world.step();  // the first step after a seek shows that frame
        EXPECT_EQ(player->frame(), c.frame);
    }
}

TEST_F(VideoPanelTest, StepsJumpByProgressValueToWholeSecondsNeverBeforeTheStart) {
    UIVideoPlayer& video = panel(&clip(500, 25), false);
    struct Case {
        double at;
        bool forward;
        int64_t frame;
    };
    // The expected frames fit a default step of 4 seconds: 7.9 + 4 = 11.9 gives second 11, 7.9 - 4
    // = 3.9 gives second 3, and 1.5 - 4 is held at 0.
    for (const Case c : {Case{7.9, true, 11 * 25}, Case{7.9, false, 3 * 25}, Case{1.5, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.at) + (c.forward ? " plus" : " minus"));
        pauseAt(c.at);
        if (c.forward) video.ProgressPlus();
        else video.ProgressSub();
        EXPECT_EQ(player->frame(), c.frame);
        EXPECT_TRUE(player->isPlaying());
    }
    // A fractional step shows that the sum is truncated and not its parts: a whole current second
    // would give 7 + 2.5 = 9.5 and so second 9.
    video.progressValue = 2.5f;
    pauseAt(7.9);
    video.ProgressPlus();  // 10.4 truncates to 10
    EXPECT_EQ(player->frame(), 10 * 25);
}

TEST_F(VideoPanelTest, ShownFramesSetTheSliderToTheWholeSecondPlayed) {
    UIVideoPlayer& video = panel(&clip(500, 25), true);
    ASSERT_EQ(slider->maxValue(), 20.0f);
    // 7.96 is frame 199, the last one within second 7, and 8.0 is frame 200. The closing 6.96
    // checks that the slider also moves back.
    for (const double at : {7.0, 7.5, 7.96, 8.0, 6.96}) {
        SCOPED_TRACE(at);
        pauseAt(at);
        EXPECT_EQ(slider->value(), std::trunc(at));
    }
    // While it plays, the slider follows every frame shown.
    video.Play(true);
    for (int frame = 0; frame < 60; ++frame) {
        world.step();
        ASSERT_EQ(slider->value(), std::trunc(player->time())) << "at " << player->time();
    }
    EXPECT_GE(slider->value(), 2.0f);
}

TEST_F(VideoPanelTest, TheEndOfTheClipPausesThePlayerOnlyWhenThereIsASlider) {
    struct Case {
        bool withSlider;
        bool looping;
    };
    for (const Case c : {Case{true, false}, Case{false, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.withSlider ? "slider" : "no slider") + (c.looping ? ", looping" : ""));
        UIVideoPlayer& video = panel(&clip(50, 25), c.withSlider);
        player->SetLooping(c.looping);
        video.Play(false);
        // The clip has 50 frames, so 60 steps carry playback past its end.
        world.step(60);
        if (c.withSlider) {
            EXPECT_TRUE(player->isPaused());
            EXPECT_EQ(player->frame(), 49);
            // The last frame is at 49 / 25 = 1.96 seconds, which by itself would put the slider at
            // 1. Reaching the end moves it to its maximum of 2.
            EXPECT_EQ(slider->value(), 2.0f);
        } else {
            EXPECT_FALSE(player->isPaused());
            EXPECT_EQ(player->isPlaying(), c.looping);
        }
        Object::DestroyImmediate(&video.gameObject());
        // The slider sits on an object of its own and outlives the panel. Clearing the pointer
        // keeps a later round without a slider from destroying it twice.
        if (slider) Object::DestroyImmediate(&slider->gameObject());
        slider = nullptr;
    }
}

TEST_F(VideoPanelTest, PlayOrPauseAlternatesAndReplayStartsOver) {
    UIVideoPlayer& video = panel(&clip(250, 25), false);
    video.PlayOrPause();
    EXPECT_TRUE(player->isPlaying());
    world.step(10);
    video.PlayOrPause();
    EXPECT_TRUE(player->isPaused());
    // A pause must hold this frame and the next PlayOrPause must go on from it, whereas Play(true)
    // goes back to 0 within the call.
    const int64_t held = player->frame();
    world.step(5);
    EXPECT_EQ(player->frame(), held);
    video.PlayOrPause();
    EXPECT_TRUE(player->isPlaying());
    world.step(3);
    EXPECT_GT(player->frame(), held);
    video.Play(true);
    EXPECT_EQ(player->frame(), 0);
    video.Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frame(), -1);
}

TEST_F(VideoPanelTest, ImageModeCopiesEachFrameIntoOneReusedTextureAndSprite) {
    // Set before the panel is built, because its movie texture takes the size of the screen, 32 x
    // 18, and not the clip's 64 x 36.
    Screen::SetSize(32, 18);
    UIVideoPlayer& video = panel(&clip(250, 25), false, Mode::Image);
    const Image& image = *video.GetComponent<Image>();
    RenderTexture* movie = player->targetTexture().get();
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(player->renderMode(), VideoRenderMode::RenderTexture);
    EXPECT_EQ(movie->width(), 32);
    EXPECT_EQ(movie->height(), 18);
    EXPECT_EQ(movie->depth(), 24);

    player->SetLooping(true);
    video.Play(false);
    world.step(2);
    // Red written into the movie texture has to come out in the sprite's texture after one step.
    // Pixel (31, 17) is the far corner, so a copy that is too small would show.
    movie->Fill(Color(1, 0, 0, 1));
    world.step();
    ASSERT_TRUE(image.sprite);
    const Texture2D* copy = image.sprite->texture();
    EXPECT_EQ(copy->format(), TextureFormat::ARGB32);
    EXPECT_FALSE(copy->mipChain());
    EXPECT_EQ(copy->width(), 32);
    EXPECT_EQ(copy->GetPixel(31, 17), Color(1, 0, 0, 1));
    EXPECT_EQ(image.sprite->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(image.sprite->rect().width, 32.0f);

    // Minutes of playback (and pauses) keep the same number of run-time assets.
    const size_t created = AssetStore::Global().CreatedCount();
    const uint64_t uploads = copy->updateCount();
    for (int second = 0; second < 240; ++second) {
        if (second == 100) video.Pause();
        if (second == 120) video.Play(false);
        world.step(25);
    }
    EXPECT_EQ(AssetStore::Global().CreatedCount(), created);
    EXPECT_EQ(image.sprite->texture(), copy);
    EXPECT_EQ(copy->updateCount(), uploads + 240 * 25) << "the copy runs every frame, paused or not";

    // Destroys the component alone: its object, the player and the image stay, so the three assets
    // must be released by the panel itself.
    Object::DestroyImmediate(&video);
    EXPECT_EQ(AssetStore::Global().CreatedCount(), created - 3) << "movie, copy and sprite go with the panel";
    Screen::SetSize(1920, 1080);
}

TEST_F(VideoPanelTest, RawImageModeShowsThePlayersOwnTexture) {
    UIVideoPlayer& video = panel(&clip(250, 25), false, Mode::RawImage);
    EXPECT_EQ(player->renderMode(), VideoRenderMode::APIOnly);
    video.Play(false);
    world.step(2);
    const RawImage& raw = *video.GetComponent<RawImage>();
    ASSERT_TRUE(raw.texture);
    EXPECT_EQ(raw.texture, player->texture());
    // This is the clip's width, since the player's own texture does not follow the screen size.
    EXPECT_EQ(raw.texture->width(), 64);
}

TEST_F(VideoPanelTest, DestroyedPanelsLeaveThePlayersEventsAlone) {
    UIVideoPlayer& video = panel(&clip(50, 25), true);
    // The player remains while the panel goes, so handlers left in its events would belong to a
    // destroyed component.
    Object::DestroyImmediate(&video);
    EXPECT_EQ(player->loopPointReached.size(), 0u);
    EXPECT_EQ(player->frameReady.size(), 0u);
    player->Play();
    world.step(60);  // no handler of the gone panel runs
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(slider->value(), 0.0f);
}

/// Addresses: local files under the asset folder, the generated root (kept apart, as a
/// build tree is) or the data directory, other schemes only when the stored settings
/// allow them.
class VideoAddressTest : public VideoPanelTest {
protected:
    VideoAddressTest() {
        root = std::filesystem::temp_directory_path() / ("cabin-video-" + std::to_string(::getpid()));
        // The store is shared by the whole process, so both roots are remembered before they are
        // replaced, and the destructor restores them.
        previousRoot = AssetStore::Global().root();
        previousGeneratedRoot = AssetStore::Global().generatedRoot();
        AssetStore::Global().SetRoot(root);
        AssetStore::Global().SetGeneratedRoot(root / "build/generated");
        const char* descriptor = R"({"frames": 50, "fps": 25, "width": 16, "height": 9})";
        // Three of these lie within the permitted folders. The other two sit just outside: one
        // next to assets, one next to the generated root.
        for (const char* file : {"assets/videos/cabin.video.json", "outside.video.json", "data/mine.video.json",
                                 "build/generated/assets/generated/video/seatback.video.json",
                                 "build/beside.video.json"}) {
            std::filesystem::create_directories((root / file).parent_path());
            std::ofstream(root / file) << descriptor;
        }
        // The link lies in the asset folder but leads out of it, so a check of the written path
        // alone would accept it.
        std::filesystem::create_symlink(root / "outside.video.json", root / "assets/videos/link.video.json");
        Settings::SetCurrent(std::make_shared<FileSettings>(root / "data"));
    }
    ~VideoAddressTest() override {
        Settings::SetCurrent(nullptr);
        AssetStore::Global().SetRoot(previousRoot);
        AssetStore::Global().SetGeneratedRoot(previousGeneratedRoot);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::filesystem::path root, previousRoot, previousGeneratedRoot;
};

TEST_F(VideoAddressTest, OnlyLocalFilesOfTheAssetGeneratedAndDataFoldersOpenUnlessASchemeIsAllowed) {
    UIVideoPlayer& video = panel(nullptr, false);
    const std::string assets = (root / "assets").string();
    const std::string generated = (root / "build/generated").string();
    struct Case {
        std::string url;
        bool opens;
    };
    // An address with a ".." step is refused even where it would lead back into a permitted
    // folder, as in assets/videos/../videos. Backslashes and percent-encoded dots are refused as
    // well.
    const Case cases[] = {
        {"assets/videos/cabin.video.json", true},
        {"file:assets/videos/cabin.video.json", true},
        {"file://" + assets + "/videos/cabin.video.json", true},
        {"file://localhost" + assets + "/videos/cabin.video.json", false},
        {(root / "data/mine.video.json").string(), true},
        {"assets/generated/video/seatback.video.json", true},
        {"file:assets/generated/video/seatback.video.json", true},
        {"file://" + generated + "/assets/generated/video/seatback.video.json", true},
        {"assets/generated/video/missing/../seatback.video.json", false},
        {(root / "build/beside.video.json").string(), false},
        {"outside.video.json", false},
        {(root / "outside.video.json").string(), false},
        {"assets/../outside.video.json", false},
        {"assets/videos/../videos/cabin.video.json", false},
        {"assets/videos/..\\..\\outside.video.json", false},
        {"assets/videos/link.video.json", false},
        {"/etc/hostname", false},
        {"file:///etc/hostname", false},
        {"file://elsewhere/videos/cabin.video.json", false},
        {"file:assets/videos/%2e%2e/%2e%2e/outside.video.json", false},
        {"https://example.org/cabin.mp4", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Log::Clear();
        // An address accepted in the previous round would otherwise still be there when a refused
        // one is checked.
        player->SetUrl("");
        video.SetVideoClip(c.url, true);
        // An accepted address is kept as written, not as a resolved path.
        EXPECT_EQ(player->url(), c.opens ? c.url : "");
        EXPECT_EQ(player->isPlaying(), c.opens);
        EXPECT_EQ(Log::Contains("is refused"), !c.opens);
    }

    // The list is split at commas, with spaces and letter case ignored, so "HTTPS" admits the
    // https address that was refused above.
    Settings::Current().SetString("VideoAllowedSchemes", "rtsp, HTTPS");
    video.SetVideoClip("https://example.org/cabin.mp4", false);
    EXPECT_EQ(player->url(), "https://example.org/cabin.mp4");
    EXPECT_EQ(player->source(), VideoSource::Url);
    Log::Clear();
    // A refused address leaves the player's current one in place.
    video.SetVideoClip("ftp://example.org/cabin.mp4", false);
    EXPECT_TRUE(Log::Contains("the scheme \"ftp\" is not allowed"));
    EXPECT_EQ(player->url(), "https://example.org/cabin.mp4");
}

}  // namespace
