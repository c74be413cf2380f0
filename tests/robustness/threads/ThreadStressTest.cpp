/*
 * Stresses the UI thread's task queue and the scene manager's background loads by using them from
 * several threads at once. The first two tests post numbered or counted tasks from four threads,
 * and then check their order or that none went missing. The third overlaps twelve scene loads
 * while the main thread steps frames and a watcher reads their progress. Results are compared only
 * after the threads involved have been joined.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/CoreTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/device/UiThread.h"

namespace fs = std::filesystem;

namespace {

// Four posters with 300 tasks each make 1200 tasks for each UI thread test.
constexpr int kPosters = 4;
constexpr int kTasksEach = 300;

// Many threads post at once, others wait for the queue meanwhile: every task runs once,
// each poster's tasks in its order, all on one thread.
TEST(UiThreadStress, TasksPostedFromManyThreadsAllRunInTheirPostersOrder) {
    Log::SetEcho(false);
    UiThread ui;
    // Sized up front, so tasks only append to the inner vector of their own poster. It needs no
    // lock as long as all tasks run on one thread; the test reads it after the last flush.
    std::vector<std::vector<int>> ran(kPosters);  // touched on the UI thread only
    // A default-constructed id stands for no thread, so the first task can tell that it is the
    // first and record its own thread.
    std::thread::id uiThread;
    // Atomic because it counts exactly the case where tasks run on more than one thread.
    std::atomic<int> foreignThreadTasks{0};
    std::vector<std::thread> threads;
    for (int poster = 0; poster < kPosters; ++poster)
        threads.emplace_back([&, poster] {
            for (int i = 0; i < kTasksEach; ++i) {
                // The poster and the index are captured by value: the task may run after the loop
                // has moved on.
                ui.Post([&, poster, i] {
                    if (uiThread == std::thread::id()) uiThread = std::this_thread::get_id();
                    if (uiThread != std::this_thread::get_id()) ++foreignThreadTasks;
                    ran[poster].push_back(i);
                });
                // Flushes at 0, 50, 100, 150, 200 and 250, so each poster waits six times in the
                // midst of the others' posts.
                if (i % 50 == 0) ui.Flush();
            }
        });
    std::thread waiter([&] {
        for (int i = 0; i < 20; ++i) ui.Flush();
    });
    for (auto& thread : threads) thread.join();
    waiter.join();
    // Must follow the joins: only then has every task been posted, so this flush covers the last
    // of them.
    ui.Flush();

    EXPECT_EQ(foreignThreadTasks.load(), 0);
    for (int poster = 0; poster < kPosters; ++poster) {
        // A wrong size ends the test before the loop indexes past the end. With the size right,
        // finding i at each index shows that no task was lost, repeated or overtaken.
        ASSERT_EQ(ran[poster].size(), size_t(kTasksEach)) << poster;
        for (int i = 0; i < kTasksEach; ++i) EXPECT_EQ(ran[poster][i], i);
    }
}

// Stopping while others post: each task either runs or is dropped with a warning.
TEST(UiThreadStress, StoppingWhilePostsArriveRunsOrDropsEveryTask) {
    Log::SetEcho(false);
    // Every warning in the log is counted as a dropped task below, so the log has to start empty.
    Log::Clear();
    // Lives outside the block because the tasks refer to it until the UI thread is gone.
    std::atomic<int> ranCount{0};
    {
        UiThread ui;
        // Holds the posters back until all of them exist, so that their posts coincide with
        // Stop().
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int poster = 0; poster < kPosters; ++poster)
            threads.emplace_back([&] {
                while (!go) std::this_thread::yield();
                for (int i = 0; i < kTasksEach; ++i) ui.Post([&] { ++ranCount; });
            });
        go = true;
        ui.Stop();
        // The posters still call Post() after the stop, so they must end before ui leaves its
        // scope.
        for (auto& thread : threads) thread.join();
    }
    const auto dropped = Log::Texts(Log::Level::Warning).size();
    // The split varies from run to run but the sum may not: if 700 tasks ran, there must be 500
    // warnings.
    EXPECT_EQ(ranCount.load() + static_cast<int>(dropped), kPosters * kTasksEach);
}

/// A folder of scene files, removed afterwards.
class SceneFolder {
public:
    SceneFolder() {
        std::string pattern = (fs::temp_directory_path() / "thread-stress-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~SceneFolder() { fs::remove_all(path_); }
    // Returns the full path, which the scenes and the build list use as it is. The file is closed
    // before the path is handed out.
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name) << text;
        return (path_ / name).string();
    }

private:
    fs::path path_;
};

// Loads of two scenes back and forth, several at once, each parsing its file and the
// prefab they share on a worker thread while the main thread runs frames and another
// thread watches the progress.
TEST(SceneLoadStress, OverlappingBackgroundLoadsAllFinishAndTheLastActivatedSceneIsActive) {
    RegisterCoreTypes();
    Log::SetEcho(false);
    SceneFolder folder;
    const std::string prefab = folder.Write("seat.json", R"({"name": "Seat", "children": [{"name": "Cushion"}]})");
    // Builds 40 rows that each instance the shared prefab, so one load asks for the same file 40
    // times.
    auto scene = [&](const std::string& name) {
        std::string objects;
        for (int i = 0; i < 40; ++i)
            objects += std::string(i ? ", " : "") + R"({"name": "Row )" + std::to_string(i) + R"(", "children": [{"prefab": ")" +
                       prefab + R"("}]})";
        return folder.Write(name + ".json", R"({"name": ")" + name + R"(", "objects": [)" + objects + "]}");
    };
    Runtime runtime(std::make_unique<ManualClock>());
    SceneManager& scenes = runtime.Service<SceneManager>();
    scenes.SetBuildList({{"Start", scene("Start")}, {"Business", scene("Business")}});

    std::vector<std::string> activated;
    scenes.sceneLoaded.push_back([&](Scene& loaded) { activated.push_back(loaded.name()); });
    std::vector<std::shared_ptr<AsyncOperation>> loads;
    // Even rounds load Start and odd ones Business. A single frame between requests lets a new
    // load begin while earlier ones may still be running.
    for (int round = 0; round < 12; ++round) {
        loads.push_back(scenes.LoadSceneAsync(round % 2 ? "Business" : "Start"));
        ASSERT_NE(loads.back(), nullptr);
        runtime.Step();
    }
    // Called from both the main thread and the watcher. That works without a lock because the list
    // of loads no longer changes once the watcher starts.
    auto allDone = [&] {
        for (const auto& load : loads)
            if (!load->isDone()) return false;
        return true;
    };
    // Ends the watcher if the time limit passes with a load unfinished; otherwise the join below
    // would wait for good.
    std::atomic<bool> stopWatching{false};
    std::thread watcher([&] {
        float sum = 0;
        while (!allDone() && !stopWatching)
            for (const auto& load : loads) sum += load->progress();
        EXPECT_GE(sum, 0.0f);
    });
    // The bound only keeps a stuck load from hanging the run.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!allDone() && std::chrono::steady_clock::now() < giveUp) {
        runtime.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    stopWatching = true;
    // Joined before the fatal checks, since leaving the test with a joinable thread would
    // terminate the process.
    watcher.join();

    ASSERT_TRUE(allDone());
    for (const auto& load : loads) EXPECT_FALSE(load->failed());
    // One activation for each of the 12 loads. The final scene is compared with the last name
    // recorded, not with a fixed one, so the test does not rely on the order in which the loads
    // finish.
    ASSERT_EQ(activated.size(), loads.size());
    ASSERT_NE(runtime.activeScene(), nullptr);
    EXPECT_EQ(runtime.activeScene()->name(), activated.back());
    EXPECT_EQ(runtime.LoadedScenes().size(), 1u) << "each switch replaced the scene before it";
}

}  // namespace
