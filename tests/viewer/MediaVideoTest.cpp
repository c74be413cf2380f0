/*
 * Writes small video files whose pictures are known in advance and checks that FfmpegVideoBackend
 * decodes, seeks, scales and refuses as expected, both directly and behind a VideoPlayer. Y4m
 * builds the streams from kFrames, the fixture stores them in a temporary folder, and ExpectFrame
 * compares a presented texture with the same table. A picture is thus checked by its frame number
 * alone, which has to be taken modulo the table's length wherever a stream is longer than the
 * table. The later tests cover which addresses count as local files and what an unusable file
 * reports.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/AssetStore.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoService.h"
#include "platform/video/VideoTypes.h"
#include "support/TestWorld.h"
#include "viewer/FfmpegVideoBackend.h"

namespace {

namespace fs = std::filesystem;

// Both sizes must stay even, since the colour planes are half as wide and half as high. The halves
// of the picture meet at row 8, also even, so no colour sample covers two colours.
constexpr int kWidth = 32;
constexpr int kHeight = 16;
constexpr int kFps = 10;

struct Rgb {
    int r, g, b;
};

/// Each frame: its top half one colour, its bottom half another.
struct FramePicture {
    Rgb top, bottom;
};

// No two frames share a top or a bottom colour, and the two halves of a frame always differ. A
// picture that is one frame off or upside down therefore fails.
const std::vector<FramePicture> kFrames = {
    {{255, 0, 0}, {0, 0, 255}},     {{0, 255, 0}, {255, 255, 255}}, {{0, 0, 255}, {0, 0, 0}},
    {{255, 255, 255}, {255, 0, 0}}, {{128, 128, 128}, {0, 255, 0}}, {{255, 255, 0}, {0, 128, 255}},
};

// Clamped before the cast, so a value slightly outside 0 to 255 cannot wrap around.
uint8_t Byte(double value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 255.0))); }

/// Limited-range BT.601, what a stream that names no colour matrix is read as.
void ToYuv(const Rgb& c, uint8_t& y, uint8_t& u, uint8_t& v) {
    // Pure red gives y = 16 + 65.481, rounded to 81, u = 90 and v = 240. White gives y = 16 + 219
    // = 235 with u and v at 128.
    const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    y = Byte(16 + 65.481 * r + 128.553 * g + 24.966 * b);
    u = Byte(128 - 37.797 * r - 74.203 * g + 112.0 * b);
    v = Byte(128 + 112.0 * r - 93.786 * g - 18.214 * b);
}

/// A raw 4:2:0 stream with a YUV4MPEG2 header, `frames` of kFrames (cycled).
std::string Y4m(size_t frames) {
    std::string data = "YUV4MPEG2 W" + std::to_string(kWidth) + " H" + std::to_string(kHeight) + " F" +
                       std::to_string(kFps) + ":1 Ip A1:1 C420jpeg\n";
    // Each frame is its marker line, 32 * 16 = 512 bytes of y, then 16 * 8 = 128 bytes each of u
    // and v. The planes follow one another whole, which is why they are gathered separately first.
    for (size_t f = 0; f < frames; ++f) {
        const FramePicture& picture = kFrames[f % kFrames.size()];
        std::string planes[3];
        for (int row = 0; row < kHeight; ++row) {
            uint8_t y, u, v;
            // The stream runs from the top row down, so the low row numbers are the top half.
            // Textures count rows from the bottom instead; see PixelAt.
            ToYuv(row < kHeight / 2 ? picture.top : picture.bottom, y, u, v);
            planes[0].append(kWidth, static_cast<char>(y));
            // One row of u and v serves two rows of y, so only the even rows add one.
            if (row % 2 == 0) {
                planes[1].append(kWidth / 2, static_cast<char>(u));
                planes[2].append(kWidth / 2, static_cast<char>(v));
            }
        }
        data += "FRAME\n" + planes[0] + planes[1] + planes[2];
    }
    return data;
}

class MediaVideo : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time apart. Tests within one
        // process share the path, so TearDown has to empty it for the next.
        folder_ = fs::temp_directory_path() / ("cabin-media-video-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path file = folder_ / name;
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // file before the path is handed out. Binary mode keeps line ends as they are.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    TestWorld world_;
    fs::path folder_;
};

/// The colour at (x, y) from the bottom-left of a presented picture.
Rgb PixelAt(const RenderTexture& texture, int x, int y) {
    // at() throws when a coordinate falls outside the picture instead of reading past it.
    const Color32 pixel = texture.pixels().at(static_cast<size_t>(y) * texture.width() + x);
    return {pixel.r, pixel.g, pixel.b};
}

void ExpectColour(const Rgb& actual, const Rgb& expected, const std::string& what) {
    constexpr int kTolerance = 4;  // rounding through 8-bit YUV and back
    EXPECT_NEAR(actual.r, expected.r, kTolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, kTolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, kTolerance) << what;
}

void ExpectFrame(const RenderTexture& texture, size_t frame, const std::string& what) {
    const FramePicture& picture = kFrames[frame % kFrames.size()];
    const int w = texture.width(), h = texture.height();
    // The two points come from the texture's own size, so scaled targets work too. At 32 x 16 they
    // are (16, 14) and (1, 1), well away from the seam at row 8, where scaling may blend the
    // halves.
    ExpectColour(PixelAt(texture, w / 2, h - 2), picture.top, what + ", top of frame " + std::to_string(frame));
    ExpectColour(PixelAt(texture, 1, 1), picture.bottom, what + ", bottom of frame " + std::to_string(frame));
}

TEST_F(MediaVideo, DecodesEachFrameInItsColoursAndSeeksBothWays) {
    const fs::path file = Write("colours.y4m", Y4m(kFrames.size()));
    FfmpegVideoBackend backend;
    std::string error;
    const auto media = backend.Open(file.string(), error);
    ASSERT_TRUE(media) << error;
    EXPECT_EQ(media->frameCount, kFrames.size());
    EXPECT_DOUBLE_EQ(media->frameRate, kFps);
    EXPECT_EQ(media->width, kWidth);
    EXPECT_EQ(media->height, kHeight);

    RenderTexture& target = AssetStore::Global().Create<RenderTexture>(kWidth, kHeight, 0);
    for (size_t frame = 0; frame < kFrames.size(); ++frame) {
        // Read before Present, so the check below sees exactly one more render for each picture.
        const uint64_t renders = target.renderCount();
        backend.Present(media->id, static_cast<int64_t>(frame), target);
        ASSERT_TRUE(target.IsCreated());
        EXPECT_EQ(target.renderCount(), renders + 1) << "each picture counts as a render of the target";
        ExpectFrame(target, frame, "in order");
    }
    // The order covers a jump ahead (0 to 5), jumps back (3 to 0, 5 to 1) and the same frame twice
    // in a row.
    for (int64_t frame : {3, 0, 5, 1, 1, 4}) {
        backend.Present(media->id, frame, target);
        ExpectFrame(target, static_cast<size_t>(frame), "out of order");
    }
    backend.Present(media->id, 40, target);
    ExpectFrame(target, kFrames.size() - 1, "past the end, the last frame");

    // At 96 x 32 the width grows threefold and the height twofold, so the picture is stretched to
    // fill the target and does not keep its shape.
    RenderTexture& large = AssetStore::Global().Create<RenderTexture>(kWidth * 3, kHeight * 2, 0);
    backend.Present(media->id, 2, large);
    ExpectFrame(large, 2, "scaled to a larger target");

    Texture2D& picture = AssetStore::Global().Create<Texture2D>(kWidth, kHeight);
    const uint64_t uploads = picture.updateCount();
    backend.Present(media->id, 0, picture);
    EXPECT_EQ(picture.updateCount(), uploads + 1);
    // GetPixel returns channels from 0 to 1, hence the 255 below. Row 14 counts from the bottom
    // and lies in the top half, as in ExpectFrame.
    const Color top = picture.GetPixel(kWidth / 2, kHeight - 2);
    ExpectColour({Byte(top.r * 255), Byte(top.g * 255), Byte(top.b * 255)}, kFrames[0].top, "into a Texture2D");

    backend.Close(media->id);
    EXPECT_EQ(backend.openMedia(), 0u);
}

TEST_F(MediaVideo, PlayerShowsEveryFrameOnItsClockAndReportsPreparedAndEnd) {
    const size_t frames = 8;
    Write("panel.y4m", Y4m(frames));
    // The numbers must agree with the stream written above: 8 frames at 10 fps, 32 x 16. The file
    // is named without a folder and sits beside the descriptor.
    const fs::path descriptor = Write("panel.video.json", R"({"frames": 8, "fps": 10, "width": 32, "height": 16, "file": "panel.y4m"})");
    RegisterVideoTypes();
    world_.runtime().Service<VideoService>().SetBackend(std::make_unique<FfmpegVideoBackend>());
    SceneErrors errors;
    VideoClip* clip = AssetStore::Global().Load<VideoClip>(descriptor.string(), errors);
    ASSERT_TRUE(clip) << (errors.empty() ? "" : errors.front().ToString());

    RenderTexture& target = AssetStore::Global().Create<RenderTexture>(kWidth, kHeight, 0);
    SceneObject& screen = world_.create("screen");
    VideoPlayer& player = screen.AddComponent<VideoPlayer>();
    // Playback should begin with the explicit Play below, once the handlers are attached, so that
    // no event is missed.
    player.SetPlayOnAwake(false);
    player.SetSendFrameReadyEvents(true);
    player.SetTargetTexture(Ref<RenderTexture>(target));
    player.SetClip(Ref<VideoClip>(*clip));
    int prepared = 0, ends = 0;
    std::vector<int64_t> shown;
    player.prepareCompleted.Add([&](VideoPlayer&) { ++prepared; });
    player.loopPointReached.Add([&](VideoPlayer&) { ++ends; });
    // The picture is compared inside the handler, so the target must already hold the frame when
    // the event is raised. Frames 6 and 7 look like 0 and 1; the recorded numbers tell them apart.
    player.frameReady.Add([&](VideoPlayer&, int64_t frame) {
        shown.push_back(frame);
        ExpectFrame(target, static_cast<size_t>(frame), "while playing");
    });

    player.Play();
    world_.stepSeconds(0.5);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(ends, 0);
    // One second in all, which passes the end at 0.8 s; the clip does not loop, so the end is
    // reported once.
    world_.stepSeconds(0.5);
    EXPECT_EQ(ends, 1) << "8 frames at 10 fps end after 0.8 s";
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(shown, (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7}));

    // The player has already stopped, so this also checks that a seek shows its frame after one
    // step without playing.
    player.SetFrame(2);
    world_.step();
    ExpectFrame(target, 2, "after a seek back");
}

TEST_F(MediaVideo, ListOfLocalFilesPlaysThroughAlthoughItCannotSeek) {
    Write("first.y4m", Y4m(kFrames.size()));
    Write("second.y4m", Y4m(kFrames.size()));
    const fs::path list = Write("both.ffconcat", "ffconcat version 1.0\nfile 'first.y4m'\nfile 'second.y4m'\n");
    FfmpegVideoBackend backend;
    std::string error;
    const auto media = backend.Open(list.string(), error);
    ASSERT_TRUE(media) << error;
    EXPECT_EQ(media->frameCount, 2 * kFrames.size());
    RenderTexture& target = AssetStore::Global().Create<RenderTexture>(kWidth, kHeight, 0);
    // Frame numbers run on across both files: 8 is frame 2 of the second and 11 is its last. The
    // steps from 8 to 2 and from 11 to 0 go back over the join.
    for (int64_t frame : {8, 2, 11, 0, 7}) {
        backend.Present(media->id, frame, target);
        ExpectFrame(target, static_cast<size_t>(frame), "from the list");
    }
}

TEST_F(MediaVideo, RefusesAddressesOfOtherProtocols) {
    FfmpegVideoBackend backend;
    const fs::path file = Write("local.y4m", Y4m(2));
    // Several entries wrap a file that does exist, so they must be refused for their form and not
    // because nothing is there. An address with a host other than localhost is refused as well.
    for (const std::string& url : std::vector<std::string>{"http://example.com/clip.y4m", "https://example.com/clip.mp4", "concat:" + file.string() + "|" + file.string(),
          "rtmp://host/live", "pipe:0", "data:video/y4m;base64,AAAA", "subfile,,start,0,end,0,,:" + file.string(),
          "file://host/share/clip.y4m", "file:", std::string()}) {
        std::string error;
        EXPECT_FALSE(backend.Open(url, error)) << url;
        EXPECT_NE(error.find('"' + url + '"'), std::string::npos) << "names the address: " << error;
    }
    // Local files that point at the network do not reach it either.
    for (const fs::path& file :
         {Write("remote.ffconcat", "ffconcat version 1.0\nfile 'http://127.0.0.1:9/clip.y4m'\n"),
          Write("remote.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nhttp://127.0.0.1:9/a.ts\n#EXT-X-ENDLIST\n")}) {
        std::string error;
        EXPECT_FALSE(backend.Open(file.string(), error)) << file;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }

    std::string error;
    EXPECT_FALSE(FfmpegVideoBackend::LocalPath("concat:a|b", error));
    EXPECT_NE(error.find("only local files"), std::string::npos) << error;

    struct Case {
        std::string url;
        fs::path path;
    };
    // The accepted forms: file addresses with or without slashes, a plain path, localhost as host,
    // %20 turned into a space, and a relative path placed under the asset root. The last two files
    // are not written here, as LocalPath only works out the path.
    for (const Case& c : {Case{"file://" + file.string(), file}, Case{"file:" + file.string(), file},
                          Case{file.string(), file}, Case{"file://localhost" + file.string(), file},
                          Case{"file:///tmp/a%20b.y4m", "/tmp/a b.y4m"},
                          Case{"clips/a.y4m", AssetStore::Global().root() / "clips/a.y4m"}}) {
        std::string problem;
        const auto path = FfmpegVideoBackend::LocalPath(c.url, problem);
        ASSERT_TRUE(path) << c.url << ": " << problem;
        EXPECT_EQ(*path, c.path) << c.url;
    }
    EXPECT_TRUE(backend.Open("file://" + file.string(), error)) << error;
}

TEST_F(MediaVideo, MissingOrBrokenMediaIsAnErrorNamingTheFile) {
    FfmpegVideoBackend backend;
    const std::string full = Y4m(3);
    struct Case {
        const char* what;
        fs::path file;
    };
    const Case cases[] = {
        {"missing", folder_ / "absent.y4m"},
        {"a folder", folder_},
        {"not a video", Write("notes.y4m", "plain text where a video header belongs")},
        {"empty", Write("empty.y4m", "")},
        {"a header without frames", Write("header.y4m", full.substr(0, full.find("FRAME")))},
        {"a bad header", Write("bad.y4m", "YUV4MPEG2 W0 H-4 F0:0\nFRAME\n" + std::string(100, 'x'))},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(backend.Open(c.file.string(), error)) << c.what;
        EXPECT_NE(error.find(c.file.string()), std::string::npos) << c.what << ": " << error;
    }
    // A failed Open must leave nothing behind that would need a Close.
    EXPECT_EQ(backend.openMedia(), 0u);

    // This clip is made in memory and has no path to report, so the error has to carry the clip's
    // name instead.
    const VideoClip& withoutFile = AssetStore::Global().Create<VideoClip>("no-file", 10, 25.0, 32, 16);
    std::string error;
    EXPECT_FALSE(backend.Open(withoutFile, error));
    EXPECT_NE(error.find("no-file"), std::string::npos) << error;
}

}  // namespace
