#pragma once
#include "platform/core/Component.h"

/// Animates a sprite sheet (a texture laid out as a grid of frames) on its renderer:
/// each frame it picks the frame for the game time and sets the offset and scale of
/// "_MainTex" on the renderer's own copy of its material, so objects sharing the
/// material are not affected. Frames run left to right along the top row, then along
/// the next row down, and start again after the last frame of the bottom row.
///
/// Tile counts are expected to be at least 1; with a smaller one the step does nothing.
class Animated_Texure_birds : public Component {
public:
    /// Frame columns and rows of the sheet.
    int uvAnimationTileX = 6;
    int uvAnimationTileY = 1;
    float framesPerSecond = 1.0f;

    /// Does nothing; kept as a binding target of scene data.
    void Main() {}

    static void Reflect(TypeBuilder<Animated_Texure_birds>& type);

protected:
    void Update() override;
};
