#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"

class Camera;
class Material;
class Renderer;
class Texture2D;

/// What the render service asks of the graphics device. For each rendering camera:
/// BeginCamera, one Draw per renderer it draws (after the renderer's object was told),
/// EndCamera. Cameras may nest: a Draw's handler may render another camera, whose
/// Begin/EndCamera then come between the outer camera's calls; `nesting` is 0 for the
/// cameras of the frame and grows by one per level.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// Once per frame, before the frame's first camera.
    virtual void BeginFrame(uint64_t frame) { (void)frame; }
    virtual void BeginCamera(const Camera& camera, int nesting) {
        (void)camera;
        (void)nesting;
    }
    virtual void Draw(const Camera& camera, const Renderer& renderer, const std::vector<Ref<Material>>& materials) = 0;
    virtual void EndCamera(const Camera& camera) { (void)camera; }
    /// The scene's baked lightmaps, by a renderer's lightmap index; given when the list
    /// changes and when the back end is set.
    virtual void SetLightmaps(const std::vector<Ref<Texture2D>>& lightmaps) { (void)lightmaps; }
};
