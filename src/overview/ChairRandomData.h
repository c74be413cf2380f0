#pragma once
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"

template <class T>
class TypeBuilder;

/// A renderer of an economy seat group and the material slot of it that takes the
/// handed-out seat material.
struct ChairRandomData {
    Ref<Renderer> ChairRenderer;
    /// Index of the renderer's material slot to replace.
    int RandomMaterialNumber = 0;

    static void Reflect(TypeBuilder<ChairRandomData>& type);
};
