/*
 * Checks that JSON video descriptors load as clips, that faulty ones are reported precisely, and
 * that a player runs from a URL or from scene data. The fixture gives each test a temporary
 * directory for its descriptors and a world that advances 0.05 s per step. Tests write a
 * descriptor, load it through the global asset store or hand its path to a player, then step the
 * world and read the frame. No media file is ever written, so playback here rests on the
 * descriptor alone.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoTypes.h"
#include "support/TestWorld.h"

namespace {

class VideoClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterVideoTypes();
        // mkdtemp needs the six X's at the end and overwrites them in place with a unique suffix,
        // which is why the string is not const and is copied to directory only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "cabin-video-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
    }
    void TearDown() override {
        // The store is global, so clips loaded by one test would otherwise still be there for the
        // next. The world is still alive at this point, as members are destroyed after TearDown.
        AssetStore::Global().Clear();
        std::error_code ignored;
        // The overload with an error code does not throw for a failed removal, so cleanup cannot
        // fail the test.
        std::filesystem::remove_all(directory, ignored);
    }

    // The stream is a temporary, so the file is closed and complete when the path is returned.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (directory / name).string();
        std::ofstream(path) << text;
        return path;
    }

    std::filesystem::path directory;
    TestWorld world{0.05};
};

TEST_F(VideoClipTest, DescriptorGivesTheClipItsFramesRateSizeAndMediaFile) {
    const std::string path =
        Write("safety.video.json", R"({"frames": 250, "fps": 25, "width": 1280, "height": 720, "file": "safety.mp4"})");
    SceneErrors errors;
    VideoClip* clip = AssetStore::Global().Load<VideoClip>(path, errors);
    ASSERT_NE(clip, nullptr) << (errors.empty() ? "" : errors[0].ToString());
    // Both parts of the ".video.json" ending are dropped from the name.
    EXPECT_EQ(clip->name(), "safety");
    EXPECT_EQ(clip->frameCount(), 250u);
    EXPECT_DOUBLE_EQ(clip->frameRate(), 25.0);
    // Derived rather than read: 250 frames / 25 per second = 10 s.
    EXPECT_DOUBLE_EQ(clip->length(), 10.0);
    EXPECT_EQ(clip->width(), 1280);
    EXPECT_EQ(clip->height(), 720);
    // The file member is taken relative to the descriptor's directory. The clip loads although no
    // such file exists there.
    EXPECT_EQ(clip->mediaFile(), directory / "safety.mp4");
}

TEST_F(VideoClipTest, BadDescriptorsNameThePlaceAtFault) {
    struct Case {
        const char* text;
        const char* place;
        const char* message;
    };
    // A syntax error is placed by line and column: 2:9 is the last digit of 25, which stands where
    // a colon was due. Faulty values are placed by their path in the JSON. A negative or
    // fractional frame count fails as not being a whole number, while 0 is one and fails the range
    // instead.
    const std::vector<Case> cases = {
        {"{\"frames\": 10,\n \"fps\" 25}", "2:9", "invalid JSON"},
        {R"([10, 25])", "", "a JSON object"},
        {R"({"fps": 25, "width": 4, "height": 4})", "", "\"frames\" is missing"},
        {R"({"frames": -3, "fps": 25, "width": 4, "height": 4})", "/frames", "whole number"},
        {R"({"frames": 0, "fps": 25, "width": 4, "height": 4})", "/frames", "outside 1"},
        {R"({"frames": 10.5, "fps": 25, "width": 4, "height": 4})", "/frames", "whole number"},
        {R"({"frames": 10, "fps": 0, "width": 4, "height": 4})", "/fps", "frames per second"},
        {R"({"frames": 10, "fps": "fast", "width": 4, "height": 4})", "/fps", "expected a number"},
        {R"({"frames": 10, "fps": 25, "width": 9000, "height": 4})", "/width", "outside 1 to 8192"},
        {R"({"frames": 10, "fps": 25, "width": 4, "height": 4, "file": 7})", "/file", "expected a string"},
        {R"({"frames": 10, "fps": 25, "width": 4, "height": 4, "loop": true})", "/loop", "unknown member"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The distance from the first element is the case's index, giving bad0.video.json,
        // bad1.video.json and so on. No case reuses a path the asset store has already been asked
        // for.
        const std::string path = Write("bad" + std::to_string(&c - cases.data()) + ".video.json", c.text);
        SceneErrors errors;
        EXPECT_EQ(AssetStore::Global().Load<VideoClip>(path, errors), nullptr);
        // One fault must give exactly one error, and the reads of errors[0] rely on it.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, path);
        EXPECT_EQ(errors[0].place, c.place);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
    }
}

TEST_F(VideoClipTest, AddressOfADescriptorPlaysAndAnythingElseIsLoggedUnprepared) {
    const std::string path = Write("loop.video.json", R"({"frames": 30, "fps": 10, "width": 8, "height": 8})");
    struct Case {
        std::string url;
        bool plays;
        const char* logged;
    };
    // The first three forms name the same descriptor. In the fifth, adding .mp4 gives a path that
    // does not exist, yet the message concerns the kind of file, so the ending is judged before
    // existence.
    const std::vector<Case> cases = {
        {path, true, ""},
        {"file://" + path, true, ""},
        {"file:" + path, true, ""},
        {"https://example.org/loop.mp4", false, "reads video descriptors"},
        {path + ".mp4", false, "reads video descriptors"},
        {"file:" + (directory / "missing.video.json").string(), false, "does not exist"},
        {"", false, "it is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The log is shared by the cases, and the count of exactly one error below needs it empty.
        Log::Clear();
        VideoPlayer& player = world.create("screen").AddComponent<VideoPlayer>();
        player.SetSource(VideoSource::Url);
        player.SetUrl(c.url);
        player.Play();
        world.step(3);
        EXPECT_EQ(player.isPlaying(), c.plays);
        EXPECT_EQ(player.isPrepared(), c.plays);
        if (c.plays) {
            EXPECT_EQ(player.frameCount(), 30u);
            // Three steps of 0.05 s at 10 frames per second lead into the second frame, number 1.
            EXPECT_EQ(player.frame(), 1);
        } else {
            // An unprepared player has no current frame and reports −1, not 0, which would be the
            // first frame.
            EXPECT_EQ(player.frame(), -1);
            EXPECT_EQ(player.frameCount(), 0u);
            EXPECT_TRUE(Log::Contains(c.logged));
            EXPECT_EQ(Log::Texts(Log::Level::Error).size(), 1u);
        }
        // The world is shared too, so each player goes before the next case creates its own.
        Object::DestroyImmediate(&player.sceneObject());
    }
}

TEST_F(VideoClipTest, SceneDataSetsUpAPlayerThatPlaysOnAwake) {
    const std::string path = Write("tv.video.json", R"({"frames": 60, "fps": 10, "width": 16, "height": 9})");
    world.load(R"({"name": "cabin", "objects": [{"name": "tv", "components": [
        {"type": "VideoPlayer", "clip": ")" + path + R"(", "renderMode": "APIOnly", "isLooping": true}]}]})");
    VideoPlayer* player = SceneObject::Find("tv")->GetComponent<VideoPlayer>();
    ASSERT_NE(player, nullptr);
    // Checked before any step, and the scene data does not ask for playing on awake, so that is
    // the default.
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(player->isLooping());
    EXPECT_EQ(player->renderMode(), VideoRenderMode::APIOnly);
    world.step(130);  // 6.45 s of a 6 s clip
    EXPECT_TRUE(player->isPlaying());
    // The first of the 130 steps adds no time, leaving 129 · 0.05 = 6.45 s. After one loop of 6 s,
    // 0.45 s remain, which at 10 frames per second is frame 4.
    EXPECT_EQ(player->frame(), 4);
    ASSERT_TRUE(player->texture());
    EXPECT_EQ(player->texture()->width(), 16);

    SceneErrors errors = TestWorld::errorsOf(R"({"name": "cabin", "objects": [{"name": "tv", "components": [
        {"type": "VideoPlayer", "renderMode": "Hologram"}]}]})");
    // The player has no clip here either, but only the unknown render mode counts as an error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].place.find("renderMode"), std::string::npos);
}

}  // namespace
