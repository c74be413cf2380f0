/*
 * Turns a finished hot spot into a counted key and a stored record. Saw() lets CountKey() choose
 * the dictionary and asks for a save only if something was counted.
 */
#include "tour/PointObj.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "tour/PlayerReadPoint.h"
#include "tour/PointManager.h"

void PointObj::Saw() {
    if (Key.empty()) {
        Log::Warning("<color=red>Point Worring: Key value is null.</color>");
        return;
    }
    if (!CountKey()) return;
    if (readPoint) readPoint->SetValue();
}

bool PointObj::CountKey() {
    if (PointManager::IsSharedKey(Key)) {
        // A set created here is not yet part of the record; SetValue() puts it there when it runs
        // next.
        if (!PointManager::BothSawPoints) PointManager::BothSawPoints = std::make_shared<PointDictionary>();
        PointManager::BothSawPoints->Add(Key);
        return true;
    }
    // Returning false keeps Saw() from storing a record in which nothing changed.
    if (!pointManager) return false;
    if (!pointManager->SawPoints) pointManager->SawPoints = std::make_shared<PointDictionary>();
    pointManager->SawPoints->Add(Key);
    return true;
}

void PointObj::Start() {
    // A registry assigned in scene data takes precedence over the parent's.
    if (pointManager) return;
    if (SceneObject* parent = sceneObject().ParentObject())
        if (auto* manager = parent->GetComponent<PointManager>()) pointManager = manager;
}

void PointObj::Reflect(TypeBuilder<PointObj>& type) {
    type.field("Key", &PointObj::Key)
        .field("pointManager", &PointObj::pointManager)
        .field("readPoint", &PointObj::readPoint)
        .method("Saw", &PointObj::Saw);
}
