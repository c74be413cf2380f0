#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/SceneError.h"

class Scene;

/// Owns every asset: those loaded from files (cached by path) and those created at run
/// time (they die with the scene they were made in unless marked persistent). Services
/// register a loader per asset type and per file ending. Safe to use from the
/// background loader's thread.
class AssetStore {
public:
    /// Reads the file at `fullPath` into a new asset; appends problems to `errors` with
    /// `assetPath` as the file name.
    using Loader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& fullPath,
                                                        const std::string& assetPath, SceneErrors& errors)>;

    static AssetStore& Global();

    /// The directory that asset paths ("assets/…") are relative to.
    void SetRoot(const std::filesystem::path& root);
    const std::filesystem::path& root() const { return root_; }
    /// Where "assets/generated/…" paths resolve instead of the root: the folder the
    /// build's asset generators write to (empty: under the root like every other path).
    void SetGeneratedRoot(const std::filesystem::path& root);
    const std::filesystem::path& generatedRoot() const { return generatedRoot_; }
    std::filesystem::path Resolve(const std::string& assetPath) const;

    void RegisterLoader(std::type_index type, Loader loader);
    void RegisterExtension(const std::string& extension, std::type_index type);

    /// The asset at `path`, of type `wanted` (or of the type its file ending names when
    /// `wanted` is Object). Problems go to `errors`; nullptr then.
    Asset* Load(const std::string& path, std::type_index wanted, SceneErrors& errors);
    template <class T>
    T* Load(const std::string& path, SceneErrors& errors) {
        return dynamic_cast<T*>(Load(path, typeid(T), errors));
    }

    /// A run-time asset, owned by the store and tied to the active scene.
    template <class T, class... Args>
    T& Create(Args&&... args) {
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        T& created = *asset;
        Adopt(std::move(asset));
        return created;
    }
    void Adopt(std::unique_ptr<Asset> asset);

    /// Destroys the run-time assets made in `scene` that are not persistent.
    void ReleaseCreatedIn(const Scene* scene);
    /// Frees one asset (Object::DestroyImmediate on an asset comes here).
    void Release(Asset* asset);
    /// Drops every asset (loaded and created); references to them turn false.
    void Clear();
    size_t LoadedCount() const;
    size_t CreatedCount() const;

private:
    AssetStore();
    mutable std::recursive_mutex mutex_;
    std::filesystem::path root_;
    std::filesystem::path generatedRoot_;
    std::map<std::type_index, Loader> loaders_;
    std::map<std::string, std::type_index> extensions_;
    std::map<std::string, std::unique_ptr<Asset>> loaded_;
    std::vector<std::unique_ptr<Asset>> created_;
};
