/*
 * Resolves the configured child path once at start and activates the result; a failed lookup
 * changes nothing and logs nothing.
 */
#include "reactions/iConManager.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

void iConManager::Start() {
    if (Transform* icon = transform().Find(iConName)) icon->sceneObject().SetActive(true);
}

void iConManager::Reflect(TypeBuilder<iConManager>& type) { type.field("iConName", &iConManager::iConName); }
