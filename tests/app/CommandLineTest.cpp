/*
 * Runs the tour executable with whole command lines and checks the exit code and the printed text:
 * 1 for a scene with errors, 2 for arguments it refuses, 0 for a run that succeeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "TourProcess.h"

namespace {

TourProcess RunTour(const std::string& arguments) {
    // One fixed directory under the system's temp path serves these tests, so what one run stores
    // there is present for the next.
    static const std::filesystem::path data = std::filesystem::temp_directory_path() / "cabin-tour-cli-test";
    return TourProcess::Run(data, arguments);
}

TEST(CommandLine, ValidateListsEveryErrorOfABrokenSceneAndFails) {
    TourProcess outcome = RunTour("validate tests/platform_core/fixtures/broken_scene.json");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.Says("broken_scene.json: /objects/2/layer: a layer is a number from 0 to 31")) << outcome.output;
    EXPECT_TRUE(outcome.Says("problems found"));
}

TEST(CommandLine, BadArgumentsGiveOneLineAndExitTwo) {
    for (const char* arguments : {"--frobnicate", "headless --frames -3", "teleport", "run --script x.tour"}) {
        TourProcess outcome = RunTour(arguments);
        EXPECT_EQ(outcome.exitCode, 2) << arguments;
        // One line break in the output means a single, properly ended line; usage text after the
        // message would fail here.
        EXPECT_EQ(std::count(outcome.output.begin(), outcome.output.end(), '\n'), 1) << outcome.output;
    }
}

TEST(CommandLine, HeadlessRunsTheStartSceneForTheGivenFrames) {
    TourProcess outcome = RunTour("headless --frames 30");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_TRUE(outcome.Says("ran 30 frames")) << outcome.output;
}

}  // namespace
