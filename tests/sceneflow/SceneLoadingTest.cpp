/*
 * Checks how LoadSceneManager loads a scene, mostly through the LoadSceneObject proxy. The first
 * fixture puts a gate in place of the scene reader, so a test decides when the worker thread
 * reports progress and when it hands over the scene. It then steps single frames to see when
 * Progress, Allow and the active scene change. The second fixture reads a real file from disk. The
 * manager is found through a static instance, which is set once the first step has started it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/settings/Settings.h"
#include "sceneflow/LoadSceneManager.h"
#include "sceneflow/LoadSceneObject.h"
#include "sceneflow/SceneflowTypes.h"
#include "support/GatedSceneReader.h"
#include "support/TestWorld.h"

namespace {

const char* kStart = R"({"name": "Start", "objects": [
    {"name": "Loader", "components": [{"type": "LoadSceneManager"}]},
    {"name": "Menu", "components": [{"type": "LoadSceneObject"}]}]})";

// Both scenes hold a manager, so a switch brings in a second one. Seat and Menu tell the tests
// which scene is present.
const char* kCabin = R"({"name": "Cabin", "objects": [
    {"name": "Loader Copy", "components": [{"type": "LoadSceneManager"}]},
    {"name": "Seat", "components": [{"type": "LoadSceneObject"}]}]})";

class SceneLoadingTest : public ::testing::Test {
protected:
    SceneLoadingTest() {
        RegisterSceneflowTypes();
        Settings::SetCurrent(nullptr);
        scenes.SetBuildList({{"Cabin", "cabin.json"}});
        // The gate ignores the path it is given and parses kCabin, so cabin.json need not exist on
        // disk.
        scenes.SetReader(gate.reader());
        world.load(kStart);
        world.step();  // the manager starts and leaves the scene
        manager = LoadSceneManager::instance;
        proxy = SceneObject::Find("Menu")->GetComponent<LoadSceneObject>();
    }
    // The worker of an unfinished load must be let go before the runtime joins it.
    ~SceneLoadingTest() override { gate.release(); }

    /// Steps frames until `done` holds; between frames the loader's thread gets time to
    /// work. Bounded, so that a fault fails instead of hanging.
    bool stepUntil(const std::function<bool()>& done) {
        // A condition that already holds costs no frame. With 1 ms of sleep per round, 5000 frames
        // allow at least five seconds of real time.
        for (int frame = 0; frame < 5000 && !done(); ++frame) {
            world.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    static bool switched() { return SceneObject::Find("Seat") != nullptr; }

    /// Calls a bound method of the proxy the way an event list in scene data does.
    void invoke(const std::string& method, EventArgument argument = {}) {
        EventList list;
        list.AddEntry({Ref<Object>(proxy.get()), TypeRegistry::Global().Of<LoadSceneObject>()->FindMethod(method),
                       std::move(argument)});
        list.Invoke();
    }

    static std::vector<std::string> loadingLines() {
        std::vector<std::string> lines;
        // The prefix is 9 characters long, which is where the tests cut the line to get the
        // number.
        for (const std::string& line : Log::Texts(Log::Level::Info))
            if (line.rfind("Loading: ", 0) == 0) lines.push_back(line);
        return lines;
    }

    // Declared before the world and so destroyed after it: the reader captures a pointer to the
    // gate, and the runtime's worker may use it until it is joined.
    GatedSceneReader gate{kCabin, "cabin.json"};
    TestWorld world;
    SceneManager& scenes = world.runtime().Service<SceneManager>();
    Ref<LoadSceneManager> manager;
    Ref<LoadSceneObject> proxy;
};

TEST_F(SceneLoadingTest, ProgressFollowsTheReadingsAndTheRoutineEndsTwoFramesAfterTheRead) {
    ASSERT_TRUE(manager);
    manager->Progress = 0.5f;
    invoke("LoadScene", std::string("Cabin"));
    EXPECT_TRUE(Log::Contains("Scene Name: Cabin"));
    EXPECT_EQ(manager->Progress, 0.0f);

    // report() returns after the worker's progress callback has run, so a single step is enough to
    // see the value. The manager divides by 0.9: 0.3 becomes 1/3 and 0.6 becomes 2/3.
    gate.report(0.3f);
    world.step();
    EXPECT_FLOAT_EQ(manager->Progress, 1.0f / 3.0f);
    gate.report(0.6f);
    world.step();
    EXPECT_FLOAT_EQ(manager->Progress, 2.0f / 3.0f);

    const std::vector<std::string> lines = loadingLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::stof(lines[0].substr(9)), 0.3f / 0.9f);  // the text reads back as the value
    EXPECT_EQ(std::stof(lines[1].substr(9)), 0.6f / 0.9f);

    // Allow serves as a marker here, since the routine clears it when it ends. The step that sees
    // 0.9 and the one after it leave it true, and the third clears it.
    manager->Allow = true;
    gate.report(0.9f);
    world.step();  // the read is seen
    EXPECT_TRUE(manager->Allow);
    world.step();
    EXPECT_TRUE(manager->Allow);
    world.step();
    EXPECT_FALSE(manager->Allow);
    EXPECT_EQ(loadingLines().size(), 2u);
    EXPECT_FLOAT_EQ(manager->Progress, 2.0f / 3.0f);  // never 1 in this mode

    // A reading of 0.9 ends the routine although the reader has not returned yet. The switch needs
    // the scene itself, which the gate hands over now.
    gate.release();
    ASSERT_TRUE(stepUntil(switched));
    EXPECT_EQ(SceneObject::Find("Menu"), nullptr);
    EXPECT_EQ(world.runtime().activeScene()->name(), "Cabin");
}

TEST_F(SceneLoadingTest, AHeldSwitchWaitsForAllowAndAnEarlierPermissionDoesNotCount) {
    invoke("SetAllow");
    EXPECT_TRUE(manager->Allow);
    // Starting a held load clears Allow, so the permission given above is gone before the load
    // begins.
    invoke("LoadScene_WaitAllow", std::string("Cabin"));
    EXPECT_FALSE(manager->Allow);

    world.step();  // the load starts
    gate.report(0.9f);
    gate.release();
    // The sleeps give the worker time to return the scene, so that a missing switch is due to the
    // missing permission and not to a slow thread.
    for (int frame = 0; frame < 10; ++frame) {
        world.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(switched()) << "the read scene must wait for a new permission";
    EXPECT_NE(SceneObject::Find("Menu"), nullptr);

    invoke("SetAllow");
    world.step();  // permission and the finished read seen: one more frame
    EXPECT_TRUE(manager->Allow);
    EXPECT_FALSE(switched());
    world.step();  // released
    EXPECT_FALSE(manager->Allow);
    ASSERT_TRUE(stepUntil(switched));
    EXPECT_EQ(SceneObject::Find("Menu"), nullptr);
}

TEST_F(SceneLoadingTest, PermissionGrantedWhileReadingReleasesOneFrameAfterTheReadCompletes) {
    proxy->LoadScene_WaitAllow("Cabin");
    world.step();  // the load starts
    gate.report(0.3f);
    world.step();
    // Permission comes before the read is complete, the reverse of the test above. It is kept
    // until 0.9 has been seen.
    proxy->SetAllow();
    world.step(3);  // allowed, still reading
    EXPECT_TRUE(manager->Allow);
    EXPECT_EQ(manager->Progress, 0.0f);  // the held mode does not report progress
    EXPECT_TRUE(loadingLines().empty());

    gate.report(0.9f);
    world.step();
    EXPECT_TRUE(manager->Allow);
    world.step();
    EXPECT_FALSE(manager->Allow);
    EXPECT_NE(SceneObject::Find("Menu"), nullptr);  // the switch follows the release
    gate.release();
    ASSERT_TRUE(stepUntil(switched));
}

TEST_F(SceneLoadingTest, NamesOutsideTheSceneListAndUnreadableScenesSwitchNothing) {
    // Scenes go by their name in the build list: the listed file name and a path around the listed
    // name are refused like an unknown name.
    for (const char* name : {"Galley", "cabin.json", "../Cabin", ""}) {
        SCOPED_TRACE(name);
        Log::Clear();
        // A refused LoadScene clears this within the call. The held form below gets a step to
        // start its load first.
        manager->Allow = true;
        proxy->LoadScene(name);
        EXPECT_TRUE(Log::Contains("cannot be loaded: it is not in the scene list"));
        EXPECT_FALSE(manager->Allow);

        Log::Clear();
        manager->LoadScene_WaitAllow(name);
        world.step();
        EXPECT_TRUE(Log::Contains("cannot be loaded: it is not in the scene list"));
    }
    EXPECT_NE(SceneObject::Find("Menu"), nullptr);

    // Cabin is in the list, so this load gets past the name check and fails on JSON text that
    // breaks off.
    scenes.SetReader([](const std::string&, const SceneLoader::Progress&) {
        return SceneLoader::LoadText("{\"objects\": [", "cabin.json");
    });
    manager->Allow = true;
    proxy->LoadScene("Cabin");
    ASSERT_TRUE(stepUntil([] { return Log::Contains("\"Cabin\" did not load"); }));
    world.step();
    const size_t lines = loadingLines().size();
    world.step(5);
    EXPECT_EQ(loadingLines().size(), lines) << "the routine ends with the failed load";
    EXPECT_FALSE(manager->Allow);
    EXPECT_NE(SceneObject::Find("Menu"), nullptr);
}

// Does without the fixture, because its start scene would bring a manager.
TEST(SceneLoadingProxy, ToleratesAMissingManagerForAllowAndLogsLoads) {
    RegisterSceneflowTypes();
    TestWorld world;
    LoadSceneObject& proxy = world.create("Menu").AddComponent<LoadSceneObject>();
    world.step();
    ASSERT_FALSE(LoadSceneManager::instance);

    const PropertyInfo* allow = TypeRegistry::Global().Of<LoadSceneObject>()->FindProperty("Allow");
    ASSERT_NE(allow, nullptr);
    // Values pass through the registry as std::any, here holding a bool. With no manager to keep
    // it, the value reads back as false.
    allow->set(&proxy, std::any(true));
    proxy.SetAllow();
    EXPECT_FALSE(std::any_cast<bool>(allow->get(&proxy)));
    EXPECT_EQ(proxy.GetProgress(), 0.0f);
    proxy.LoadScene("Cabin");
    EXPECT_TRUE(Log::Contains("there is no LoadSceneManager to load \"Cabin\""));

    // A manager that goes away leaves the proxy as tolerant as before.
    SceneObject& loader = world.create("Loader");
    LoadSceneManager& manager = loader.AddComponent<LoadSceneManager>();
    world.step();
    proxy.SetAllow();
    EXPECT_TRUE(manager.Allow);
    EXPECT_TRUE(proxy.Allow());
    // This destroys the manager too, so the reference above is dead from here on and the check
    // goes through the proxy.
    Object::DestroyImmediate(&loader);
    EXPECT_FALSE(proxy.Allow());
}

/// The real reader: a scene file on disk, in the scene list, read on the loader's thread.
class SceneFileLoadingTest : public ::testing::Test {
protected:
    SceneFileLoadingTest() {
        RegisterSceneflowTypes();
        directory = std::filesystem::temp_directory_path() / ("cabin-sceneflow-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
        std::ofstream(directory / "cabin.json") << kCabin;
    }
    ~SceneFileLoadingTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    std::filesystem::path directory;
    TestWorld world;
};

TEST_F(SceneFileLoadingTest, TheManagerSurvivesTheSwitchAndTheNewScenesCopyRemovesItself) {
    world.runtime().Service<SceneManager>().SetBuildList({{"Cabin", (directory / "cabin.json").string()}});
    world.load(kStart);
    world.step();
    const Ref<LoadSceneManager> first = LoadSceneManager::instance;
    ASSERT_TRUE(first);
    EXPECT_EQ(&first->gameObject(), SceneObject::Find("Loader"));

    SceneObject::Find("Menu")->GetComponent<LoadSceneObject>()->LoadScene("Cabin");
    for (int frame = 0; frame < 5000 && !SceneObject::Find("Seat"); ++frame) {
        world.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(SceneObject::Find("Seat"), nullptr);
    world.step(3);  // the copy starts, removes itself; the routine ends in the new scene

    EXPECT_EQ(SceneObject::Find("Menu"), nullptr);
    EXPECT_EQ(SceneObject::Find("Loader Copy"), nullptr);
    EXPECT_EQ(LoadSceneManager::instance, first);
    EXPECT_TRUE(first);
    EXPECT_EQ(world.runtime().activeScene()->name(), "Cabin");

    // The new scene's proxy was not there when the manager started, yet it reaches the surviving
    // manager and not the removed copy.
    LoadSceneObject* newProxy = SceneObject::Find("Seat")->GetComponent<LoadSceneObject>();
    newProxy->SetAllow();
    EXPECT_TRUE(first->Allow);
}

}  // namespace
