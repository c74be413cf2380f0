#pragma once
// Set-up shared by the benchmarks that run the shipped scenes: the asset root at the
// source tree, every reflected type, and a stored-settings file in a fresh temp folder.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "AllTypes.h"
#include "SceneList.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/settings/FileSettings.h"
#include "platform/settings/Settings.h"

namespace bench {

inline constexpr const char* kStartPath = "assets/scenes/start.json";
inline constexpr const char* kBusinessPath = "assets/scenes/business.json";

/// A temp folder removed again at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag)
        : path_(std::filesystem::temp_directory_path() /
                ("cabin-bench-" + tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Registers the types once per process and points the asset store at the source tree.
inline void PrepareProcess() {
    static const bool prepared = [] {
        Log::SetEcho(false);
        AssetStore::Global().SetRoot(CABIN_SOURCE_DIR);
        RegisterAllTypes();
        return true;
    }();
    (void)prepared;
}

/// Installs a file store in `folder` as the current settings for its lifetime.
class ScopedFileSettings {
public:
    explicit ScopedFileSettings(const std::filesystem::path& folder)
        : store_(std::make_shared<FileSettings>(folder)) {
        Settings::SetCurrent(store_);
    }
    ~ScopedFileSettings() {
        store_->flush();
        Settings::SetCurrent(nullptr);
    }
    FileSettings& store() { return *store_; }

private:
    std::shared_ptr<FileSettings> store_;
};

/// Gives the scene manager the shipped scene list (scenes name each other in their events,
/// and names outside the list do not load); false when the list does not read.
inline bool UseShippedSceneList(SceneManager& scenes) {
    SceneErrors errors;
    const SceneList list = SceneList::Load("assets/scenes/scenes.json", errors);
    if (!errors.empty() || list.scenes.empty()) return false;
    std::vector<SceneManager::BuildEntry> buildList;
    for (const auto& entry : list.scenes) buildList.push_back({entry.name, entry.path});
    scenes.SetBuildList(std::move(buildList));
    return true;
}

inline double SecondsSince(std::chrono::steady_clock::time_point began) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

/// Loads the Business scene into the runtime as its active scene; false when it did not load.
inline bool LoadBusiness(Runtime& runtime) {
    SceneLoader::Result loaded = SceneLoader::LoadFile(kBusinessPath);
    if (!loaded.ok()) return false;
    runtime.SetActiveScene(runtime.AddScene(std::move(loaded.scene)));
    return true;
}

}  // namespace bench
