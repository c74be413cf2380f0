#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SceneObject;
template <class T>
class TypeBuilder;

/// Swaps a pillow between two looks: each look's active flag flips on its own, so two
/// looks that start opposite stay opposite.
class PillowSwticher : public Component {
public:
    // Scene data.
    Ref<SceneObject> on;
    Ref<SceneObject> off;

    void Swtich();

    static void Reflect(TypeBuilder<PillowSwticher>& type);
};
