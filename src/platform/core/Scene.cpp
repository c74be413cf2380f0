/*
 * Keeps a scene's objects in two lists: objects_ owns them in no lasting order, and roots_ points
 * at the top-level ones in order. Each object stores its place in objects_, so Release finds it
 * there without a search. MoveSubtree builds on that to hand a tree to another scene object by
 * object.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

Scene::Scene(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

Scene::~Scene() { DestroyAll(); }

SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> object) {
    SceneObject& adopted = *object;
    Own(std::move(object));
    AddRoot(&adopted);
    if (runtime_) {
        adopted.AttachToRuntime(runtime_);
        // Refreshed before activation, since Runtime::Activate enables a component only if its
        // owner is active in the hierarchy.
        adopted.RefreshActiveInHierarchy();
        adopted.ActivateHierarchy();
    }
    return adopted;
}

void Scene::Own(std::unique_ptr<SceneObject> object) {
    object->scene_ = this;
    object->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject* object) {
    size_t index = object->sceneIndex_;
    if (index >= objects_.size() || objects_[index].get() != object) return nullptr;
    std::unique_ptr<SceneObject> released = std::move(objects_[index]);
    // The last object fills the gap: releasing index 1 of 4 moves index 3 to 1. The last one
    // itself skips this, as its slot is already null.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->sceneIndex_ = index;
    }
    objects_.pop_back();
    RemoveRoot(object);
    object->scene_ = nullptr;
    return released;
}

void Scene::AddRoot(SceneObject* object, int index) {
    if (index < 0 || index > static_cast<int>(roots_.size())) roots_.push_back(object);
    else roots_.insert(roots_.begin() + index, object);
}

void Scene::RemoveRoot(SceneObject* object) {
    // From the back: a scene is torn down last root first, which keeps that linear.
    auto it = std::find(roots_.rbegin(), roots_.rend(), object);
    // Turns the reverse iterator into a forward one to the same element: in [a, b, c] a match on b
    // erases index 1.
    if (it != roots_.rend()) roots_.erase(std::next(it).base());
}

void Scene::MoveSubtree(SceneObject& object, Scene& target) {
    Scene* source = object.scene_;
    if (source == &target) return;
    std::unique_ptr<SceneObject> owned = source ? source->Release(&object) : nullptr;
    if (owned) target.Own(std::move(owned));
    if (target.runtime_ && !object.runtime_) object.AttachToRuntime(target.runtime_);
    for (int i = 0; i < object.ChildCount(); ++i) MoveSubtree(*object.Child(i), target);
}

SceneObject* Scene::FindByPath(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (SceneObject* root : roots_) {
        if (root->name() != head) continue;
        if (slash == std::string::npos) return root;
        // A root that lacks the rest of the path does not end the search: for "A/B" a second root
        // named A is tried next.
        if (Transform* found = root->transform().Find(path.substr(slash + 1))) return &found->sceneObject();
    }
    return nullptr;
}

void Scene::DestroyAll() {
    while (!roots_.empty()) DestroyOrRelease(roots_.back());
    while (!objects_.empty()) DestroyOrRelease(objects_.back().get());
}

void Scene::DestroyOrRelease(SceneObject* object) {
    // A dead object that is still listed is only released; the returned owner is dropped at once,
    // which deletes it.
    if (object->IsAlive()) object->DestroyNow();
    else Release(object);
}
