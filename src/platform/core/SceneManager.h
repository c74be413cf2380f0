#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/RuntimeService.h"
#include "platform/core/SceneLoader.h"

class Runtime;

/// Loads scenes by name from the build list. A background load reads, parses and builds
/// the scene on a worker thread, reporting progress 0 … 0.9; the switch (old scenes
/// destroyed, the new one started) happens on the main thread at step 3 of a frame.
/// Single mode replaces every loaded scene but the one of the objects that survive loads.
class SceneManager : public RuntimeService {
public:
    struct BuildEntry {
        std::string name;
        std::string path;
    };
    /// Reads one scene; runs on the worker thread. Tests replace it to control progress.
    using Reader = std::function<SceneLoader::Result(const std::string& path, const SceneLoader::Progress& progress)>;

    explicit SceneManager(Runtime& runtime);
    ~SceneManager() override;

    /// The scene manager of the current runtime.
    static SceneManager& Get();

    void SetBuildList(std::vector<BuildEntry> entries);
    const std::vector<BuildEntry>& buildList() const { return buildList_; }
    /// The path of a scene of the build list by its name; empty for any other name.
    std::string PathOf(const std::string& name) const;
    /// The names of the build list, in order.
    std::vector<std::string> BuildListNames() const;
    void SetReader(Reader reader) { reader_ = std::move(reader); }

    /// Starts a background load in single mode. Returns nullptr (and logs) for a scene
    /// that is not in the build list.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    /// Reads the scene now; the switch happens at step 3 of the next frame.
    bool LoadScene(const std::string& name);

    /// Called by every scene switch, after the new scene started.
    std::vector<std::function<void(Scene&)>> sceneLoaded;

    void OnFrameStep(FrameStep step) override;
    void OnShutdown() override;

private:
    struct Load {
        std::shared_ptr<AsyncOperation> operation;
        std::thread worker;
        std::mutex mutex;
        bool finished = false;
        SceneLoader::Result result;
    };
    void ActivateReadyLoads();
    void Switch(std::unique_ptr<Scene> scene);
    void Report(const std::string& name, const SceneErrors& errors);

    Runtime& runtime_;
    std::vector<BuildEntry> buildList_;
    Reader reader_;
    std::vector<std::unique_ptr<Load>> loads_;
};
