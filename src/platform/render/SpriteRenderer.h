#pragma once
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

/// Draws a sprite in the object's x-y plane, tinted by `color`.
class SpriteRenderer : public Renderer {
public:
    Ref<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    Bounds bounds() const override;

    static void Reflect(TypeBuilder<SpriteRenderer>& type);
};
