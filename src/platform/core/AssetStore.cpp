/*
 * Turns asset paths into live objects: a load returns the cached asset if there is one, else picks
 * a loader, resolves the file, runs the loader and keeps the result under its path. Loaders and
 * endings must be registered before the loads that need them. Run-time assets sit in a separate
 * list, tagged at adoption with the active scene, which decides when they are freed. The mutex is
 * recursive, so a loader may load further assets on the same thread.
 */
#include "platform/core/AssetStore.h"

#include <algorithm>

#include "platform/core/Runtime.h"

#ifndef CABIN_SOURCE_DIR
#define CABIN_SOURCE_DIR "."
#endif
#ifndef CABIN_GENERATED_DIR
#define CABIN_GENERATED_DIR ""
#endif

namespace {
constexpr const char* kGeneratedPrefix = "assets/generated/";

// A variable that is set but empty counts as unset, so the fallback applies then too.
std::filesystem::path FromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}
}  // namespace

AssetStore& AssetStore::Global() {
    static AssetStore store;
    return store;
}

AssetStore::AssetStore()
    : root_(FromEnvironment("CABIN_ROOT", CABIN_SOURCE_DIR)),
      generatedRoot_(FromEnvironment("CABIN_GENERATED_ROOT", CABIN_GENERATED_DIR)) {}

void AssetStore::SetRoot(const std::filesystem::path& root) {
    std::lock_guard lock(mutex_);
    root_ = root;
}

void AssetStore::SetGeneratedRoot(const std::filesystem::path& root) {
    std::lock_guard lock(mutex_);
    generatedRoot_ = root;
}

std::filesystem::path AssetStore::Resolve(const std::string& assetPath) const {
    std::filesystem::path path(assetPath);
    if (path.is_absolute()) return path;
    // The prefix is kept, not stripped: assets/generated/a.png becomes assets/generated/a.png
    // below the generated root.
    if (!generatedRoot_.empty() && assetPath.rfind(kGeneratedPrefix, 0) == 0) return generatedRoot_ / path;
    return root_ / path;
}

void AssetStore::RegisterLoader(std::type_index type, Loader loader) {
    std::lock_guard lock(mutex_);
    loaders_[type] = std::move(loader);
}

void AssetStore::RegisterExtension(const std::string& extension, std::type_index type) {
    std::lock_guard lock(mutex_);
    extensions_.insert_or_assign(extension, type);
}

Asset* AssetStore::Load(const std::string& path, std::type_index wanted, SceneErrors& errors) {
    std::lock_guard lock(mutex_);
    // The cache is keyed by path alone, so the wanted type plays no part in a hit; the typed Load
    // checks it with its dynamic_cast.
    if (auto it = loaded_.find(path); it != loaded_.end()) return it->second.get();

    auto loader = loaders_.find(wanted);
    if (loader == loaders_.end()) {
        // The longest registered ending wins: ".video.json" before ".json".
        const std::pair<const std::string, std::type_index>* best = nullptr;
        for (const auto& entry : extensions_)
            if (path.ends_with(entry.first) && (!best || entry.first.size() > best->first.size())) best = &entry;
        // An ending names a type, not a loader, so that type needs a loader as well; otherwise the
        // lookup stays at the end and the error below is reported.
        if (best) loader = loaders_.find(best->second);
    }
    if (loader == loaders_.end()) {
        errors.push_back({path, "", "no loader for this kind of asset"});
        return nullptr;
    }
    std::filesystem::path full = Resolve(path);
    if (!std::filesystem::is_regular_file(full)) {
        errors.push_back({path, "", "the asset file does not exist"});
        return nullptr;
    }
    std::unique_ptr<Asset> asset = loader->second(full, path, errors);
    // The loader has the error list and reports its own problems. Nothing is cached on failure, so
    // the next Load of this path tries again.
    if (!asset) return nullptr;
    asset->path_ = path;
    if (asset->name().empty()) asset->SetName(std::filesystem::path(path).stem().string());
    Asset* raw = asset.get();
    loaded_[path] = std::move(asset);
    return raw;
}

void AssetStore::Adopt(std::unique_ptr<Asset> asset) {
    std::lock_guard lock(mutex_);
    Runtime* runtime = Runtime::Current();
    // Without a runtime the tag is null, which a release for an actual scene does not match.
    asset->createdIn_ = runtime ? runtime->activeScene() : nullptr;
    created_.push_back(std::move(asset));
}

void AssetStore::ReleaseCreatedIn(const Scene* scene) {
    std::lock_guard lock(mutex_);
    std::erase_if(created_, [scene](const auto& asset) { return asset->createdIn_ == scene && !asset->persistent; });
}

void AssetStore::Release(Asset* asset) {
    std::lock_guard lock(mutex_);
    // An asset has one owner, so a hit among the run-time assets ends the search. Erasing the
    // entry deletes the asset, and the caller's pointer dangles from then on.
    if (std::erase_if(created_, [asset](const auto& owned) { return owned.get() == asset; })) return;
    std::erase_if(loaded_, [asset](const auto& entry) { return entry.second.get() == asset; });
}

void AssetStore::Clear() {
    std::lock_guard lock(mutex_);
    created_.clear();
    loaded_.clear();
}

size_t AssetStore::LoadedCount() const {
    std::lock_guard lock(mutex_);
    return loaded_.size();
}

size_t AssetStore::CreatedCount() const {
    std::lock_guard lock(mutex_);
    return created_.size();
}
