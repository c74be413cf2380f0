#pragma once
#include "platform/core/Component.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"

template <class T>
class TypeBuilder;

/// Sizes a fill bar to a fraction of its frame's width.
class LoadingBar : public Component {
public:
    /// The full-width frame.
    Ref<RectTransform> ParentObj;
    /// The fill bar.
    Ref<RectTransform> Target;

    /// Makes Target as wide as ParentObj × Progerss, keeping Target's height. The width
    /// is that of Target's rectangle, whatever its anchors.
    void SetTartgetSize(float Progerss);

    static void Reflect(TypeBuilder<LoadingBar>& type);
};
