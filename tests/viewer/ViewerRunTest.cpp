/*
 * Checks two helpers of the viewer's run: reading a picture size from text, and turning a moment
 * in seconds into a number of frames at 60 a second.
 */
#include <gtest/gtest.h>

#include "viewer/ViewerRun.h"

namespace {

TEST(ViewerRun, ParsesPictureSizes) {
    struct Case {
        const char* text;
        bool ok;
        int width, height;
    };
    // Both sides must lie between 1 and 8192, and nothing may follow the second number.
    for (const Case& c : {Case{"640x480", true, 640, 480}, Case{"1x1", true, 1, 1}, Case{"8192x8192", true, 8192, 8192},
                          Case{"0x480", false, 0, 0}, Case{"640x", false, 0, 0}, Case{"640x480x2", false, 0, 0},
                          Case{"640*480", false, 0, 0}, Case{"-5x10", false, 0, 0}, Case{"8193x10", false, 0, 0},
                          Case{"", false, 0, 0}}) {
        // No accepted size is negative, so a width still at -1 shows that a rejected text wrote
        // nothing to it.
        int width = -1, height = -1;
        EXPECT_EQ(ViewerRun::ParseSize(c.text, width, height), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(width, c.width) << c.text;
            EXPECT_EQ(height, c.height) << c.text;
        } else {
            EXPECT_EQ(width, -1) << "untouched on failure: " << c.text;
        }
    }
}

// Part frames round up, so 0.02 s, or 1.2 frames, takes 2. Zero and negative times still take one
// frame.
TEST(ViewerRun, CountsTheFramesThatReachAMoment) {
    struct Case {
        double seconds;
        int frames;
    };
    for (const Case& c : {Case{0.0, 1}, Case{-1.0, 1}, Case{1.0 / 60.0, 1}, Case{0.02, 2}, Case{1.0, 60},
                          Case{2.5, 150}, Case{0.1, 6}})
        EXPECT_EQ(ViewerRun::FramesUntil(c.seconds), c.frames) << c.seconds;
}

}  // namespace
