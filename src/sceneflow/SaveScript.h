#pragma once
#include <string>

/// Keeps the name of a scene to play in the stored settings, under "PlayScene".
class SaveScript {
public:
    static constexpr const char* kPlaySceneKey = "PlayScene";

    static void SetTargetScene(const std::string& sceneName);
    /// The stored name; empty when none is stored.
    static std::string GetTargetScene();
};
