#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneError.h"

/// Reads scene files: `{"name": …, "objects": [ … ]}` where each object is
/// `{"name", "id"?, "active"?, "layer"?, "tag"?, "transform"?, "rect"?, "prefab"?,
///   "components": [{"type": "FocusRay", "enabled"?: …, "<field>": <value>, …}],
///   "children": [ … ]}`.
/// References name objects by path from a root ("Rig/Main Camera"), by "#id", or, inside
/// a prefab, by "./path" from the prefab's root; a component reference is
/// `{"object": <reference>, "component": "Type"}` or the object reference alone (the
/// first component of the field's type). Assets are named by their path ("assets/…").
/// Every problem of a file is reported, each with the file and the JSON pointer of the
/// value; a scene with problems is not returned.
class SceneLoader {
public:
    struct Result {
        std::unique_ptr<Scene> scene;  // null when there were errors
        SceneErrors errors;
        bool ok() const { return scene && errors.empty(); }
    };
    /// Receives the progress of the load, 0 … 0.9.
    using Progress = std::function<void(float)>;

    /// While one lives, the loads on its thread check that the scene names bound as event
    /// arguments are among `names` (the scene list); loads without one do not check them.
    class SceneNames {
    public:
        explicit SceneNames(std::vector<std::string> names);
        ~SceneNames();
        SceneNames(const SceneNames&) = delete;
        SceneNames& operator=(const SceneNames&) = delete;

        /// Empty when `name` may be loaded here; otherwise the problem.
        static std::string Check(const std::string& name);

    private:
        std::vector<std::string> names_;
        const SceneNames* outer_;
    };

    /// Loads a file by asset path ("assets/scenes/business.json") or file system path.
    static Result LoadFile(const std::string& path, const Progress& progress = {});
    /// Loads a scene from text; `fileName` names it in the errors.
    static Result LoadText(const std::string& text, const std::string& fileName, const Progress& progress = {});
};
