#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Outcome {
    int exitCode;
    std::string output;  // stdout and stderr together
};

Outcome RunTour(const std::string& arguments) {
    static const std::filesystem::path data = std::filesystem::temp_directory_path() / "cabin-tour-cli-test";
    std::string command = std::string(CABIN_TOUR_EXE) + " --root " + CABIN_SOURCE_DIR + " --data-dir " + data.string() +
                          " " + arguments + " 2>&1";
    Outcome outcome{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) outcome.output += buffer.data();
    int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

TEST(CommandLine, ValidateAcceptsTheShippedScenes) {
    Outcome outcome = RunTour("validate");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("assets/scenes/start.json: ok"), std::string::npos);
}

TEST(CommandLine, ValidateListsEveryErrorOfABrokenSceneAndFails) {
    Outcome outcome = RunTour("validate tests/platform_core/fixtures/broken_scene.json");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.output.find("broken_scene.json: /objects/2/layer: a layer is a number from 0 to 31"),
              std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.output.find("problems found"), std::string::npos);
}

TEST(CommandLine, BadArgumentsGiveOneLineAndExitTwo) {
    for (const char* arguments : {"--frobnicate", "headless --frames -3", "teleport"}) {
        Outcome outcome = RunTour(arguments);
        EXPECT_EQ(outcome.exitCode, 2) << arguments;
        EXPECT_EQ(std::count(outcome.output.begin(), outcome.output.end(), '\n'), 1) << outcome.output;
    }
}

TEST(CommandLine, HeadlessRunsTheStartSceneForTheGivenFrames) {
    Outcome outcome = RunTour("headless --frames 30");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("ran 30 frames"), std::string::npos) << outcome.output;
}

}  // namespace
