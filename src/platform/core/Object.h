#pragma once
#include <memory>
#include <string>

class Object;

/// Shared between an object and every reference to it, so that a reference can tell
/// that its target was destroyed without owning it.
struct Liveness {
    Object* object = nullptr;
    bool alive = true;
};

/// Base of everything a reference can point at: scene objects, components and assets.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    const std::string& name() const { return name_; }
    virtual void SetName(const std::string& name) { name_ = name; }

    const std::shared_ptr<Liveness>& liveness() const { return liveness_; }
    bool IsAlive() const { return liveness_->alive; }

    /// Destroys at the end of the current frame (at once when no runtime runs).
    static void Destroy(Object* object);
    /// Destroys now.
    static void DestroyImmediate(Object* object);

protected:
    Object();
    explicit Object(std::string name);
    /// Marks the object dead for every reference; the owner frees the memory.
    void MarkDestroyed() { liveness_->alive = false; }
    /// The owner-specific destruction (a scene object tears down its hierarchy, a
    /// component detaches from its object, an asset leaves the store).
    virtual void DestroyNow() = 0;
    friend class Runtime;

private:
    int instanceId_;
    std::string name_;
    std::shared_ptr<Liveness> liveness_;
};
