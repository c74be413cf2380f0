/*
 * Gives a sprite renderer its world box and exposes its fields.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/TypeBuilder.h"

// Without a sprite the box is a point; otherwise the sprite's local box is carried into world
// space.
Bounds SpriteRenderer::bounds() const {
    const Sprite* shown = sprite.get();
    if (!shown) return PointBounds();
    return shown->bounds().Transformed(transform().localToWorldMatrix());
}

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& type) {
    type.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY);
}
