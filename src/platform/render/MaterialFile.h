#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/SceneError.h"

/// Reads material files (the format is described at Material).
class MaterialFile {
public:
    static std::unique_ptr<Asset> Load(const std::filesystem::path& fullPath, const std::string& assetPath,
                                       SceneErrors& errors);
};
