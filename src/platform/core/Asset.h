#pragma once
#include <string>

#include "platform/core/Object.h"

class Scene;

/// An asset: loaded from a file under assets/ (its path says which) or created at run
/// time. The asset store owns every asset.
class Asset : public Object {
public:
    explicit Asset(std::string name = "") : Object(std::move(name)) {}
    const std::string& path() const { return path_; }
    /// A run-time asset marked persistent survives the unload of the scene it was made in.
    bool persistent = false;

protected:
    void DestroyNow() override;

private:
    friend class AssetStore;
    std::string path_;
    Scene* createdIn_ = nullptr;
};
