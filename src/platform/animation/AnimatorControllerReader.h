#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/animation/AnimatorController.h"
#include "platform/core/SceneError.h"

/// Reads controller files (the format is described in AnimatorController.h). Every
/// problem is appended to `errors` as file, JSON pointer and message; a file with
/// problems gives nullptr. A behaviour field may name its own controller file (or one
/// that refers back to it): it then gets the controller being read.
class AnimatorControllerReader {
public:
    /// Reads a controller from JSON text; `file` names it in the errors and gives its
    /// name when the document has none.
    static std::unique_ptr<AnimatorController> Read(const std::string& text, const std::string& file,
                                                    SceneErrors& errors);
    /// The asset store's loader for AnimatorController.
    static std::unique_ptr<Asset> Load(const std::filesystem::path& fullPath, const std::string& assetPath,
                                       SceneErrors& errors);
};
