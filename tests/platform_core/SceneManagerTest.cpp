/*
 * Tests loading a scene by name while the current one keeps running. The manager looks the name up
 * in its build list and reads the scene through a replaceable reader. The returned operation shows
 * progress, completion or failure as the world is stepped. The tests supply their own readers, so
 * they decide when reading advances and what it yields.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/SceneManager.h"
#include "support/GatedSceneReader.h"
#include "support/TestWorld.h"

namespace {

const char* kCabin = R"({"name": "Cabin", "objects": [{"name": "Seat"}]})";

/// Steps frames until the operation is done (bounded, so a fault fails instead of hanging).
int StepUntilDone(TestWorld& world, const AsyncOperation& operation) {
    int frames = 0;
    while (!operation.isDone() && frames < 5000) {
        world.step();
        ++frames;
        // The sleep gives a background read real time to finish; without it the frame limit could
        // be used up in an instant.
        if (!operation.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return frames;
}

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager.SetBuildList({{"Cabin", "cabin.json"}});
        world.load(R"({"name": "Start", "objects": [{"name": "Menu"}, {"name": "Kept"}]})");
        // Moves Kept out of reach of the switch, while Menu is left to vanish with the start
        // scene.
        world.runtime().DontDestroyOnLoad(*SceneObject::Find("Kept"));
    }
    TestWorld world;
    SceneManager& manager = world.runtime().Service<SceneManager>();
    GatedSceneReader stepped{kCabin, "cabin.json"};
};

TEST_F(SceneManagerTest, ProgressFollowsTheReaderAndTheSwitchReplacesTheOldScenes) {
    manager.SetReader(stepped.reader());
    auto operation = manager.LoadSceneAsync("Cabin");
    ASSERT_NE(operation, nullptr);
    // A reported value becomes visible on the operation after the next world step, hence the step
    // before each check.
    stepped.report(0.3f);
    world.step();
    EXPECT_FLOAT_EQ(operation->progress(), 0.3f);
    stepped.report(0.6f);
    world.step();
    EXPECT_FLOAT_EQ(operation->progress(), 0.6f);
    EXPECT_NE(SceneObject::Find("Menu"), nullptr);  // the old scene runs on meanwhile
    stepped.release();
    StepUntilDone(world, *operation);
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(SceneObject::Find("Menu"), nullptr);
    EXPECT_NE(SceneObject::Find("Seat"), nullptr);
    EXPECT_NE(SceneObject::Find("Kept"), nullptr);
    EXPECT_EQ(world.runtime().activeScene()->name(), "Cabin");
}

TEST_F(SceneManagerTest, AHeldSwitchWaitsAtNinetyPercentUntilAllowed) {
    // Ignores the progress callback and returns at once, so only the activation flag holds the
    // switch back.
    manager.SetReader([](const std::string&, const SceneLoader::Progress&) { return SceneLoader::LoadText(kCabin, "c"); });
    auto operation = manager.LoadSceneAsync("Cabin");
    operation->SetAllowSceneActivation(false);
    for (int i = 0; i < 5000 && operation->progress() < 0.9f; ++i) {
        world.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Extra frames show that the operation really rests at 0.9 and is not just slow to switch.
    world.step(5);
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_NE(SceneObject::Find("Menu"), nullptr);
    operation->SetAllowSceneActivation(true);
    world.step();
    EXPECT_TRUE(operation->isDone());
    EXPECT_NE(SceneObject::Find("Seat"), nullptr);
}

TEST_F(SceneManagerTest, UnknownAndBrokenScenesDoNotSwitch) {
    // Not in the build list, so there is no operation to wait for and the caller has to check for
    // null.
    EXPECT_EQ(manager.LoadSceneAsync("Galley"), nullptr);
    EXPECT_TRUE(Log::Contains("\"Galley\" cannot be loaded"));

    manager.SetReader([](const std::string&, const SceneLoader::Progress&) {
        return SceneLoader::LoadText("{\"objects\": [", "cabin.json");
    });
    auto operation = manager.LoadSceneAsync("Cabin");
    StepUntilDone(world, *operation);
    EXPECT_TRUE(operation->failed());
    EXPECT_NE(SceneObject::Find("Menu"), nullptr);
    EXPECT_TRUE(Log::Contains("cabin.json: 1:14: invalid JSON")) << Log::Texts(Log::Level::Error).back();
}

}  // namespace
