/*
 * Reads the seat-back clip's descriptor through VideoClip, then takes the stream file it points to
 * apart by hand and compares the two. The text header is parsed first, because its width and
 * height give the frame size by which the loop then steps through the file. The first and last
 * frames are compared at the end to show that the picture changes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "generators/TextFile.h"
#include "platform/core/AssetStore.h"
#include "platform/video/VideoClip.h"

// The descriptor describes the stream next to it: its header names the same size and
// rate, and it holds exactly the frame count of whole 4:2:0 frames, which change over time.
TEST(SeatbackVideo, DescriptorAndStreamAgree) {
    const std::string path = "assets/generated/video/seatback.video.json";
    SceneErrors errors;
    std::unique_ptr<Asset> asset = VideoClip::Load(AssetStore::Global().Resolve(path), path, errors);
    for (const auto& error : errors) ADD_FAILURE() << error.ToString();
    auto* clip = dynamic_cast<VideoClip*>(asset.get());
    ASSERT_TRUE(clip);
    ASSERT_TRUE(std::filesystem::is_regular_file(clip->mediaFile()));
    EXPECT_GE(clip->length(), 2.0);

    const std::string stream = TextFile::Read(clip->mediaFile());
    const size_t headerEnd = stream.find('\n');
    ASSERT_NE(headerEnd, std::string::npos);
    std::istringstream header(stream.substr(0, headerEnd));
    std::string word;
    header >> word;
    EXPECT_EQ(word, "YUV4MPEG2");
    int width = 0, height = 0;
    std::string rate, colour;
    // The first letter of each tag tells what it holds: W320 gives a width of 320 and F25:1 a rate
    // of 25:1.
    while (header >> word) {
        if (word[0] == 'W') width = std::stoi(word.substr(1));
        if (word[0] == 'H') height = std::stoi(word.substr(1));
        if (word[0] == 'F') rate = word.substr(1);
        if (word[0] == 'C') colour = word.substr(1);
    }
    EXPECT_EQ(width, clip->width());
    EXPECT_EQ(height, clip->height());
    EXPECT_EQ(rate, std::to_string(static_cast<int>(clip->frameRate())) + ":1");
    // This tests for a prefix, so a tag such as C420jpeg passes too.
    EXPECT_EQ(colour.rfind("420", 0), 0u);

    // One byte of brightness a pixel plus two colour planes of a quarter size each: 320 by 240
    // takes 115200 bytes.
    const size_t frameBytes = static_cast<size_t>(width) * height * 3 / 2;
    size_t at = headerEnd + 1;
    uint64_t frames = 0;
    while (at < stream.size()) {
        ASSERT_EQ(stream.compare(at, 6, "FRAME\n"), 0) << "frame " << frames;
        at += 6 + frameBytes;
        ++frames;
    }
    // A last frame that is cut short would carry the position past the end of the file, so only
    // whole frames give equality.
    EXPECT_EQ(at, stream.size());
    EXPECT_EQ(frames, clip->frameCount());

    const std::string first = stream.substr(headerEnd + 1 + 6, frameBytes);
    const std::string last = stream.substr(stream.size() - frameBytes, frameBytes);
    EXPECT_NE(first, last);
}
