#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "camera/BasicSetting.h"
#include "camera/VRModeSelect.h"
#include "CameraWorld.h"
#include "platform/core/Application.h"
#include "platform/settings/FileSettings.h"

extern char** environ;

namespace {

/// A fresh directory under the system temp directory, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "camera-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// One run of the application on a data directory: a runtime with the store of that
/// directory, ended (and the store written out) when the run object goes.
class AppRun {
public:
    explicit AppRun(const std::filesystem::path& dataDir) { Settings::SetCurrent(std::make_shared<FileSettings>(dataDir)); }
    ~AppRun() { Settings::SetCurrent(nullptr); }

    VRModeSelect& select(const std::string& sceneValue = "") {
        VRModeSelect& made = world.create("Mode").AddComponent<VRModeSelect>();
        made.NowMode = sceneValue;
        world.step();
        return made;
    }

    CameraWorld world;  // made before the store is installed: its own store is replaced
};

TEST(VRModeSelectTest, ChoiceStoredBySetModeIsReadBackAfterARestart) {
    TempDir data;
    {
        AppRun first(data.path());
        VRModeSelect& select = first.select();
        EXPECT_EQ(select.NowMode, "");
        select.setMode("VR");
        EXPECT_EQ(select.NowMode, "") << "setMode does not update NowMode";
        EXPECT_EQ(Settings::Current().GetString("VRMode"), "VR");
    }
    {
        AppRun second(data.path());
        VRModeSelect& select = second.select("handheld");
        EXPECT_EQ(select.NowMode, "VR");
        select.setMode("Phone");
    }
    AppRun third(data.path());
    EXPECT_EQ(third.select().NowMode, "Phone");
}

TEST(VRModeSelectTest, MissingKeyReadsEmptyOverTheSceneValue) {
    CameraWorld world;
    VRModeSelect& select = world.create("Mode").AddComponent<VRModeSelect>();
    select.NowMode = "VR";
    world.step();
    EXPECT_EQ(select.NowMode, "");
}

TEST(BasicSettingTest, FixesTheFrameRateAtSixtyBeforeTheFirstFrame) {
    CameraWorld world;
    world.create("Settings").AddComponent<BasicSetting>();
    EXPECT_EQ(Application::targetFrameRate(), -1);
    world.step();
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

/// The test binary run again as a new process, running only `test`; `report` names the
/// file the child writes to. Returns the child's exit status.
int RunInFreshProcess(const std::string& test, const std::filesystem::path& report) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=" + test;
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
    setenv("CAMERA_TESTS_REPORT", report.c_str(), 1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    unsetenv("CAMERA_TESTS_REPORT");
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BasicSettingTest, IsFirstLastsForTheProcessAndIsTrueInEveryFreshOne) {
    ASSERT_TRUE(BasicSetting::isFirst) << "true when the process started";
    {
        CameraWorld world;
        BasicSetting& setting = world.create("Settings").AddComponent<BasicSetting>();
        world.step();
        EXPECT_TRUE(setting.getIsFirst());
        setting.SetIsFirst(false);
        EXPECT_FALSE(setting.getIsFirst());
    }
    {
        CameraWorld later;  // a later runtime of the same process, as after a scene load
        EXPECT_FALSE(later.create("Settings").AddComponent<BasicSetting>().getIsFirst());
    }

    TempDir dir;
    const std::filesystem::path report = dir.path() / "isFirst";
    EXPECT_EQ(RunInFreshProcess("BasicSettingFreshProcess.DISABLED_ReportsIsFirst", report), 0);
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "true") << "the new process starts with isFirst true";
    BasicSetting::isFirst = true;
}

// Runs only in the child process started above.
TEST(BasicSettingFreshProcess, DISABLED_ReportsIsFirst) {
    const char* report = std::getenv("CAMERA_TESTS_REPORT");
    ASSERT_NE(report, nullptr);
    CameraWorld world;
    BasicSetting& setting = world.create("Settings").AddComponent<BasicSetting>();
    world.step();
    std::ofstream(report) << (setting.getIsFirst() ? "true" : "false");
}

}  // namespace
