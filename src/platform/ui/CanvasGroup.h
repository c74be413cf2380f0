#pragma once
#include "platform/core/Component.h"

template <class T>
class TypeBuilder;

/// Settings shared by a user-interface element and everything below it. Groups nest: the
/// effective alpha is the product of the alphas of the enabled groups on the object and its
/// ancestors, and interaction and raycasts are allowed only when every one of them allows
/// them. A group with ignoreParentGroups ends the walk up the hierarchy at its object.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    /// While false, the selectables below are not interactable (they show disabled).
    bool interactable = true;
    /// While false, pointers pass through the graphics below.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void SetAlpha(float value) { alpha = value; }
    void SetInteractable(bool value) { interactable = value; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

    /// The combined values for `object` (1 and true without any group).
    static float EffectiveAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);

    static void Reflect(TypeBuilder<CanvasGroup>& type);

private:
    template <class F>
    static void ForEachGroup(const SceneObject& object, F&& visit);
};
