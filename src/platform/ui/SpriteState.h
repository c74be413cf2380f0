#pragma once
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

template <class T>
class TypeBuilder;

/// The sprites a selectable with the sprite-swap transition shows in its states (the
/// normal state shows the image's own sprite). An unset sprite also shows the image's own.
struct SpriteState {
    Ref<Sprite> highlightedSprite;
    Ref<Sprite> pressedSprite;
    Ref<Sprite> selectedSprite;
    Ref<Sprite> disabledSprite;

    static void Reflect(TypeBuilder<SpriteState>& type);
};
