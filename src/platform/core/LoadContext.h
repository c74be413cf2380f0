#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>

class Object;
class SceneObject;

/// What a field's decoder needs from the scene loader: somewhere to report problems,
/// and the means to resolve references to scene objects and assets.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// Reports a problem with the value at `pointer` (a JSON pointer into the file).
    virtual void Error(const std::string& pointer, const std::string& message) = 0;
    /// The scene object named by a reference value (a path string or {"id": …}); nullptr
    /// for JSON null. Reports an error and returns nullptr when nothing matches.
    virtual SceneObject* ResolveObject(const nlohmann::ordered_json& value, const std::string& pointer) = 0;
    /// An untyped reference: a scene object or component by reference form, or an asset path.
    virtual Object* ResolveAny(const nlohmann::ordered_json& value, const std::string& pointer) = 0;
    /// The asset at `path` of the given type, loaded through the asset store.
    virtual Object* LoadAsset(const std::string& path, const std::type_info& type, const std::string& pointer) = 0;
};
