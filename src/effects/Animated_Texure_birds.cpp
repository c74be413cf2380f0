/*
 * Turns the game time into a frame number and that number into a window on the texture. Nothing is
 * remembered between updates, so a changed tile count or speed takes effect at the next one.
 */
#include "effects/Animated_Texure_birds.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Vector2.h"
#include "platform/render/Renderer.h"

void Animated_Texure_birds::Update() {
    Renderer* renderer = GetComponent<Renderer>();
    // A zero tile count would divide by zero.
    if (!renderer || uvAnimationTileX < 1 || uvAnimationTileY < 1) return;

    int index = static_cast<int>(Time::time() * framesPerSecond);
    index = index % (uvAnimationTileX * uvAnimationTileY);
    const Vector2 size{1.0f / static_cast<float>(uvAnimationTileX), 1.0f / static_cast<float>(uvAnimationTileY)};
    const int u = index % uvAnimationTileX;
    const int v = index / uvAnimationTileX;
    // Texture v grows upwards, so the top row starts at 1 − size.y. With 4 by 2 tiles, index 5
    // gives u = 1 and v = 1, size (0.25, 0.5) and offset (0.25, 0), the second frame of the bottom
    // row.
    const Vector2 offset{static_cast<float>(u) * size.x, 1.0f - size.y - static_cast<float>(v) * size.y};

    Material* own = renderer->material();
    if (!own) return;
    own->SetTextureOffset("_MainTex", offset);
    own->SetTextureScale("_MainTex", size);
}

void Animated_Texure_birds::Reflect(TypeBuilder<Animated_Texure_birds>& type) {
    type.field("uvAnimationTileX", &Animated_Texure_birds::uvAnimationTileX)
        .field("uvAnimationTileY", &Animated_Texure_birds::uvAnimationTileY)
        .field("framesPerSecond", &Animated_Texure_birds::framesPerSecond)
        .method("Main", &Animated_Texure_birds::Main);
}
