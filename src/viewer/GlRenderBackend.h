#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/RenderBackend.h"
#include "viewer/GlProgram.h"

class Cubemap;
class Mesh;
class Texture2D;

/// Draws what the render service asks on the current GL context (ES 3.0 or 3.3 core),
/// into the window's picture.
///
/// What it draws: per camera the clear (sky, solid colour, depth only or nothing); the
/// sky material ("Skybox/Blend" mixes "_TargetSkybox" at "_Blend" 0 with
/// "_CurrentSkybox" at 1, "Skybox/Cubemap" shows "_Tex"; a "_Tint" of grey 0.5 leaves
/// the colours as they are); mesh renderers whose first material has an unlit or the
/// standard shader, drawn unlit as "_Color" × "_MainTex" (with its offset and scale);
/// materials of the transparent queue blend by alpha. Cameras with a target texture,
/// other renderers and other shaders are passed over for now.
///
/// GPU copies of meshes and textures are made on first use and renewed when a texture
/// was applied again or a mesh changed its vertex or index count.
class GlRenderBackend : public RenderBackend {
public:
    /// Needs the GL context current; `gles` tells which shading language it speaks.
    explicit GlRenderBackend(bool gles);
    ~GlRenderBackend() override;

    /// False when the built-in programs failed to build; `error()` says why.
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }

    void BeginCamera(const Camera& camera, int nesting) override;
    void Draw(const Camera& camera, const Renderer& renderer, const std::vector<Ref<Material>>& materials) override;
    void EndCamera(const Camera& camera) override;

    /// The meshes drawn since the frame started (for tests and statistics).
    size_t meshesDrawn() const { return meshesDrawn_; }
    void BeginFrame(uint64_t frame) override;

private:
    struct GpuMesh {
        GLuint vertexArray = 0;
        GLuint buffers[3] = {0, 0, 0};  // positions, texture coordinates, indices
        GLsizei indexCount = 0;
        size_t vertexCount = 0;
    };
    struct GpuTexture {
        GLuint id = 0;
        uint64_t version = 0;
    };

    void Clear(const Camera& camera);
    void DrawSky(const Camera& camera, const Material& sky);
    void DrawMesh(const Camera& camera, const Mesh& mesh, const Matrix4x4& model, const Material& material);
    const GpuMesh& Upload(const Mesh& mesh);
    GLuint Upload(const Texture2D& texture);
    GLuint Upload(const Cubemap* cubemap);
    GLuint MakeTexture(GLenum target);

    bool ready_ = false;
    std::string error_;
    std::unique_ptr<GlProgram> sky_;
    std::unique_ptr<GlProgram> unlit_;
    GLuint emptyVertexArray_ = 0;  // the sky's triangle comes from the vertex index alone
    GLuint white_ = 0;
    GLuint blackCube_ = 0;
    std::unordered_map<int, GpuMesh> meshes_;  // by the asset's instance id
    std::unordered_map<int, GpuTexture> textures_;
    std::vector<bool> passedOver_;  // per open camera: true when its draws are skipped
    size_t meshesDrawn_ = 0;
};
