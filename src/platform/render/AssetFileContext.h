#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/core/LoadContext.h"
#include "platform/core/SceneError.h"

/// Decoding context for a JSON asset file (material, cubemap): problems go to the
/// loader's error list with the asset's path and the JSON pointer of the value; other
/// assets load through the asset store; scene objects cannot be named from an asset.
class AssetFileContext : public LoadContext {
public:
    AssetFileContext(std::string assetPath, SceneErrors& errors) : file_(std::move(assetPath)), errors_(errors) {}

    /// Reads and parses the file; a syntax error is reported with its line and column.
    bool Parse(const std::filesystem::path& fullPath, nlohmann::ordered_json& document);
    bool failed() const { return failures_ > 0; }

    void Error(const std::string& pointer, const std::string& message) override;
    SceneObject* ResolveObject(const nlohmann::ordered_json& value, const std::string& pointer) override;
    Object* ResolveAny(const nlohmann::ordered_json& value, const std::string& pointer) override;
    Object* LoadAsset(const std::string& path, const std::type_info& type, const std::string& pointer) override;

private:
    std::string file_;
    SceneErrors& errors_;
    int failures_ = 0;
};
