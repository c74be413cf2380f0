#pragma once
#include <string>
#include <vector>

/// One problem in a scene, prefab or asset file: the file, the place (a JSON pointer, or
/// line:column for a syntax error) and what is wrong.
struct SceneError {
    std::string file;
    std::string place;
    std::string message;

    /// "assets/scenes/business.json: /objects/4/components/2/method: …"
    std::string ToString() const { return file + ": " + (place.empty() ? "" : place + ": ") + message; }
};

using SceneErrors = std::vector<SceneError>;
