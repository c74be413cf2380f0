#pragma once
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

template <class T>
class TypeBuilder;

/// A texture drawn in a rect as it is (no sprite): video frames, render textures.
class RawImage : public Graphic {
public:
    Ref<Texture> texture;
    /// The part of the texture shown, in texture coordinates (0 … 1).
    RectTransform::Rect uvRect{0, 0, 1, 1};

    Texture* mainTexture() const { return texture.get(); }

    static void Reflect(TypeBuilder<RawImage>& type);
};
