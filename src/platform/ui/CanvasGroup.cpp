/*
 * Combines the settings of nested canvas groups into one answer for an object. The three queries
 * share one walk, which starts at the object itself, climbs through its parents and hands each
 * enabled group to a callback that folds it into a running result. Nothing is cached, so each call
 * walks the hierarchy again.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/TypeBuilder.h"
#include "platform/math/Mathf.h"

template <class F>
void CanvasGroup::ForEachGroup(const SceneObject& object, F&& visit) {
    for (const SceneObject* level = &object; level; level = level->ParentObject()) {
        bool lastLevel = false;
        for (CanvasGroup* group : level->GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) continue;
            visit(*group);
            // The flag is tested only after the object's whole list has been visited, so other
            // groups beside this one still count.
            lastLevel = lastLevel || group->ignoreParentGroups;
        }
        if (lastLevel) return;
    }
}

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    // Clamping comes before the product, so a group at 2 counts as 1 and cannot lift a parent's
    // 0.5.
    ForEachGroup(object, [&alpha](const CanvasGroup& group) { alpha *= Mathf::Clamp01(group.alpha); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& group) { allowed = allowed && group.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& group) { allowed = allowed && group.blocksRaycasts; });
    return allowed;
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& type) {
    type.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
        .method("SetAlpha", &CanvasGroup::SetAlpha)
        .method("SetInteractable", &CanvasGroup::SetInteractable)
        .method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}
