/*
 * Checks when the executable takes its picture while a script runs, and that a script that fails
 * or does not parse leaves no file. The fixture first probes for an offscreen GL context and skips
 * the test where there is none. Shoot then writes the script to a temporary folder and hands it to
 * the executable together with the path of the picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TourProcess.h"
#include "support/TempFolder.h"
#include "viewer/ViewerWindow.h"

namespace {

/// `run --screenshot … --script …`: the script drives the tour offscreen, then the picture.
class ScreenshotScript : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // In field order this asks for an 8 by 8 offscreen window without vsync. The window is
        // destroyed at the end of the condition, as its success is the only thing wanted.
        if (!ViewerWindow::Open({"probe", 8, 8, true, false}, error))
            GTEST_SKIP() << "no offscreen GL context on this machine: " << error;
    }

    TourProcess Shoot(const std::string& script, const std::string& at) const {
        return TourProcess::Run(std::filesystem::path(png).parent_path(), "run --screenshot " + png + " --at " + at + " --size 64x48 --script " +
                                                   folder.write("shot.tour", script));
    }

    TempFolder folder;
    const std::string png = folder.write("shot.png", "");
};

TEST_F(ScreenshotScript, ThePictureIsTakenAtTheMomentOrWhenTheScriptEndsAfterIt) {
    std::filesystem::remove(png);
    const TourProcess early = Shoot("expect scene Start\n", "1");
    ASSERT_EQ(early.exitCode, 0) << early.output;
    EXPECT_TRUE(early.Says("shot.tour:1 expect scene Start")) << early.output;
    // The script ends before the moment, so the picture waits for it: frame 60 at 1.00 s, which is
    // 60 frames a second.
    EXPECT_TRUE(early.Says("wrote " + png + " (64x48, frame 60, 1.00 s)")) << early.output;
    EXPECT_GT(std::filesystem::file_size(png), 0u);

    // The wait outlasts the moment at 1 s, so the picture comes when the script ends, past frame
    // 60. The file of the first run still exists, which is why the output is checked.
    const TourProcess late = Shoot("wait 2\n", "1");
    ASSERT_EQ(late.exitCode, 0) << late.output;
    EXPECT_TRUE(late.Says("wrote " + png + " (64x48, frame ")) << late.output;
    EXPECT_FALSE(late.Says("frame 60,")) << "the script ran past the moment\n" << late.output;
}

TEST_F(ScreenshotScript, AFailingScriptLeavesNoPicture) {
    // The fixture created this file, empty, to get its path. Left in place, it would make the
    // checks for a missing picture fail.
    std::filesystem::remove(png);
    const TourProcess failed = Shoot("expect scene Business\n", "0");
    EXPECT_EQ(failed.exitCode, 1) << failed.output;
    EXPECT_TRUE(failed.Says("shot.tour:1: expect scene Business: the active scene is Start")) << failed.output;
    EXPECT_FALSE(std::filesystem::exists(png));

    const TourProcess bad = Shoot("expect the unexpected\n", "0");
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
    EXPECT_TRUE(bad.Says("shot.tour:1: expect takes text or scene or seen")) << bad.output;
    EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
