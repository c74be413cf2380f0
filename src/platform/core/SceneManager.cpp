/*
 * Loads scenes by their name in the build list and swaps them in during the runtime's scene
 * activation step. LoadSceneAsync reads on a worker thread and ActivateReadyLoads picks up the
 * result; LoadScene reads on the calling thread and posts the switch. Both end in Switch, and
 * workers touch only their own Load and operation, not the manager.
 */
#include "platform/core/SceneManager.h"

#include <stdexcept>

#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

SceneManager::SceneManager(Runtime& runtime)
    : runtime_(runtime), reader_([](const std::string& path, const SceneLoader::Progress& progress) {
          return SceneLoader::LoadFile(path, progress);
      }) {}

SceneManager::~SceneManager() { OnShutdown(); }

SceneManager& SceneManager::Get() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) throw std::logic_error("scenes are loaded inside a running runtime");
    return runtime->Service<SceneManager>();
}

void SceneManager::SetBuildList(std::vector<BuildEntry> entries) { buildList_ = std::move(entries); }

// The first entry of a name wins. An empty result means the name is not listed, so an entry with
// an empty path cannot be loaded either.
std::string SceneManager::PathOf(const std::string& name) const {
    // Only scenes of the list load: a name from scene data or the stored settings never
    // becomes a file path of its own.
    for (const BuildEntry& entry : buildList_)
        if (entry.name == name) return entry.path;
    return "";
}

std::vector<std::string> SceneManager::BuildListNames() const {
    std::vector<std::string> names;
    for (const BuildEntry& entry : buildList_) names.push_back(entry.name);
    return names;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    std::string path = PathOf(name);
    if (path.empty()) {
        Log::Error("the scene \"" + name + "\" cannot be loaded: it is not in the scene list");
        return nullptr;
    }
    auto load = std::make_unique<Load>();
    load->operation = std::make_shared<AsyncOperation>();
    load->operation->sceneName_ = name;
    // Stays valid when loads_ grows, as only the owning pointers move; a Load is destroyed after
    // its worker is joined.
    Load* raw = load.get();
    Reader reader = reader_;
    raw->worker = std::thread([raw, reader, path, names = BuildListNames()] {
        // Created inside the worker because the list in view is per thread.
        SceneLoader::SceneNames inView(names);
        auto operation = raw->operation;
        SceneLoader::Result result = reader(path, [operation](float progress) {
            // Capped so that 1.0 appears only after the scene has been switched in.
            operation->progress_.store(std::min(progress, 0.9f));
        });
        std::lock_guard lock(raw->mutex);
        raw->result = std::move(result);
        raw->finished = true;
        if (raw->result.ok()) operation->progress_.store(0.9f);
    });
    loads_.push_back(std::move(load));
    return raw->operation;
}

// True means the scene was read; the switch itself follows at the next activation.
bool SceneManager::LoadScene(const std::string& name) {
    std::string path = PathOf(name);
    if (path.empty()) {
        Log::Error("the scene \"" + name + "\" cannot be loaded: it is not in the scene list");
        return false;
    }
    SceneLoader::Result result = [&] {
        SceneLoader::SceneNames inView(BuildListNames());
        return reader_(path, {});
    }();
    if (!result.ok()) {
        Report(name, result.errors);
        return false;
    }
    // A lambda that holds a unique_ptr cannot be copied, as std::function requires; the shared_ptr
    // makes it copyable.
    auto scene = std::make_shared<std::unique_ptr<Scene>>(std::move(result.scene));
    runtime_.PostSceneActivation([this, scene] { Switch(std::move(*scene)); });
    return true;
}

void SceneManager::OnFrameStep(FrameStep step) {
    if (step == FrameStep::SceneActivation && !loads_.empty()) ActivateReadyLoads();
}

void SceneManager::ActivateReadyLoads() {
    for (size_t i = 0; i < loads_.size();) {
        Load& load = *loads_[i];
        bool finished;
        {
            std::lock_guard lock(load.mutex);
            finished = load.finished;
        }
        // The result is read without the lock because the worker is done with it once `finished`
        // is seen. A failed load does not wait for permission to activate.
        if (!finished || (load.result.ok() && !load.operation->allowSceneActivation())) {
            ++i;
            continue;
        }
        load.worker.join();
        std::unique_ptr<Load> done = std::move(loads_[i]);
        // The next load slides into this index, so `i` stays.
        loads_.erase(loads_.begin() + static_cast<long>(i));
        if (done->result.ok()) {
            Switch(std::move(done->result.scene));
            done->operation->progress_.store(1.0f);
        } else {
            Report(done->operation->sceneName(), done->result.errors);
            done->operation->failed_.store(true);
        }
        // Stored last, so whoever sees it finds the progress or failure already set.
        done->operation->done_.store(true);
    }
}

// Old scenes go before the new one is added; persistent ones stay. Callbacks run with the new
// scene active.
void SceneManager::Switch(std::unique_ptr<Scene> scene) {
    for (Scene* loaded : runtime_.LoadedScenes())
        if (!runtime_.IsPersistent(*loaded)) runtime_.UnloadScene(*loaded);
    Scene& added = runtime_.AddScene(std::move(scene));
    runtime_.SetActiveScene(added);
    for (auto& callback : sceneLoaded) callback(added);
}

void SceneManager::Report(const std::string& name, const SceneErrors& errors) {
    Log::Error("the scene \"" + name + "\" did not load:");
    for (const SceneError& error : errors) Log::Error(error.ToString());
}

// Waits for running reads, since destroying a joinable std::thread ends the program. A second call
// finds nothing left.
void SceneManager::OnShutdown() {
    for (auto& load : loads_)
        if (load->worker.joinable()) load->worker.join();
    loads_.clear();
}
