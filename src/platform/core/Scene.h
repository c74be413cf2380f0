#pragma once
#include <memory>
#include <string>
#include <vector>

class SceneObject;
class Runtime;

/// A loaded (or prepared, not yet loaded) scene: it owns its scene objects and lists its
/// root objects in order.
class Scene {
public:
    explicit Scene(std::string name, std::string path = "");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    bool isLoaded() const { return runtime_ != nullptr; }
    int buildIndex = -1;

    /// Takes a new root object into this scene.
    SceneObject& Adopt(std::unique_ptr<SceneObject> object);
    const std::vector<SceneObject*>& RootObjects() const { return roots_; }
    size_t ObjectCount() const { return objects_.size(); }
    /// An object by path from a root ("Cabin/Seat 3"), active or not.
    SceneObject* FindByPath(const std::string& path) const;

private:
    friend class SceneObject;
    friend class Runtime;
    friend class Transform;

    /// Moves an object and its descendants (owned by their scene) into `target`.
    static void MoveSubtree(SceneObject& object, Scene& target);
    void Own(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> Release(SceneObject* object);
    void AddRoot(SceneObject* object, int index = -1);
    void RemoveRoot(SceneObject* object);
    /// Destroys every object, children before parents' removal, without hooks ordering
    /// guarantees beyond hierarchy order.
    void DestroyAll();
    void DestroyOrRelease(SceneObject* object);

    std::string name_;
    std::string path_;
    Runtime* runtime_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
};
