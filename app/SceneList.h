#pragma once
#include <string>
#include <vector>

#include "platform/core/SceneError.h"

/// The shipped scenes, in order; the first is the start scene. Read from
/// assets/scenes/scenes.json: {"scenes": [{"name": "Start", "path": "assets/scenes/start.json"}, …]}.
struct SceneList {
    struct Entry {
        std::string name;
        std::string path;
    };
    std::vector<Entry> scenes;

    static SceneList Load(const std::string& path, SceneErrors& errors);
    const Entry* Find(const std::string& nameOrPath) const;
};
