#pragma once
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "platform/core/Ref.h"
#include "platform/render/Texture.h"
#include "viewer/GlRenderTarget.h"

class Cubemap;
class RenderTexture;
class Texture2D;

/// The GPU copies of the engine's textures, made on first use and renewed when a texture
/// was applied again. A render texture that a camera drew into on the GPU is sampled from
/// that picture; one that was only written in memory (a video frame) is uploaded from its
/// pixels again whenever its render count changes. Copies of destroyed textures are freed
/// by DropStale.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    /// A 2D texture to sample: white for none (and for a cube map), black for a render
    /// texture that holds no picture yet.
    GLuint Texture(const ::Texture* texture);
    /// A cube map to sample: black for none.
    GLuint Cube(const Cubemap* cubemap);
    GLuint white() const { return white_; }
    /// The picture of a render texture that a camera drew into on the GPU; 0 for any other
    /// texture (its pixels in memory are what it shows).
    GLuint DeviceTexture(const ::Texture& texture) const;

    /// The picture a camera draws into for this texture, sized to it.
    GlRenderTarget& TargetOf(RenderTexture& texture);
    /// After a camera drew into the texture: its pixels in memory become the picture's
    /// and the render is counted.
    void FinishDrawing(RenderTexture& texture);

    void DropStale();

private:
    struct Copy {
        Ref<::Texture> source;
        GLuint id = 0;
        uint64_t version = 0;  // 0: never uploaded
    };
    struct Target {
        Ref<RenderTexture> source;
        std::unique_ptr<GlRenderTarget> picture;
        bool drawn = false;
    };

    GLuint Upload(const Texture2D& texture);
    GLuint Upload(const RenderTexture& texture);
    static GLuint MakeTexture(GLenum target);

    GLuint white_ = 0;
    GLuint black_ = 0;
    GLuint blackCube_ = 0;
    std::unordered_map<int, Copy> copies_;  // by the asset's instance id
    std::unordered_map<int, Target> targets_;
};
