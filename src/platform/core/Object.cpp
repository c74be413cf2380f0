/*
 * Gives each object a unique id and a liveness record shared with its references, and routes
 * destruction either to the running runtime or straight to DestroyNow.
 */
#include "platform/core/Object.h"

#include <atomic>

#include "platform/core/Runtime.h"

namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : instanceId_(nextInstanceId.fetch_add(1)), name_(std::move(name)), liveness_(std::make_shared<Liveness>()) {
    liveness_->object = this;
}

Object::~Object() {
    // References may still hold the record after the object's memory is gone.
    liveness_->alive = false;
    liveness_->object = nullptr;
}

void Object::Destroy(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (Runtime* runtime = Runtime::Current()) {
        runtime->DeferDestroy(object);
    } else {
        object->DestroyNow();
    }
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    object->DestroyNow();
}
