#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Texture2D.h"
#include "viewer/GlMeshCache.h"
#include "viewer/GlPrograms.h"
#include "viewer/GlRenderTarget.h"
#include "viewer/GlTextureCache.h"
#include "viewer/GlUiRenderer.h"
#include "viewer/GlView.h"
#include "viewer/SceneLights.h"
#include "viewer/ViewerProfile.h"

class Mesh;
class Shader;
class LineRenderer;
class SpriteRenderer;

/// Draws what the render service asks on the current GL context (ES 3.0 or 3.3 core).
///
/// A camera's draws are collected while it renders and drawn when it ends, in the order of
/// their materials' render queues (the transparent queues, from 3000, farthest first), in
/// each of the camera's views: its render texture; or, while the head-mounted picture is
/// on (a stereo VR device loaded and the subsystem enabled), one picture per eye it
/// targets (cameras that target no eye are then not drawn); else the window. Each view
/// clears as the camera says (the sky, a solid colour, depth only or nothing), draws the
/// scene and then the camera's canvases, seen through that view's own matrices (so each
/// eye has the gaze ring and marker in its place). What a camera drew into a render
/// texture is also read back into the texture's pixels. The overlay canvases go over the
/// window after the frame's last camera.
///
/// What it draws: mesh renderers, every material of the list over the whole mesh —
/// "Unlit/…", "UI/Default" and "Sprites/Default" as "_Color" × "_MainTex" (with its offset
/// and scale), "Standard" lit (diffuse light from the scene's lights and the ambient
/// light, plus "_EmissionColor"; with the renderer's lightmap in place of the lights when
/// it has one), "FX/Mirror Reflection" as "_MainTex" × "_ReflectionTex" seen through
/// "_ProjMatrix", and the outline's mask and fill ("_OutlineColor", "_OutlineWidth" in
/// pixels around the object); line renderers as ribbons facing the camera, coloured by
/// their gradient; sprite renderers tinted by their colour. Other shaders are passed over.
///
/// At the end of the frame (FinishFrame) the eyes' pictures go side by side onto the
/// window through the lens correction, and the picture takes the screen's brightness.
class GlRenderBackend : public RenderBackend {
public:
    /// Needs the GL context current; `gles` tells which shading language it speaks.
    explicit GlRenderBackend(bool gles);
    ~GlRenderBackend() override;

    /// False when the built-in programs failed to build; `error()` says why.
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }

    void BeginFrame(uint64_t frame) override;
    void BeginCamera(const Camera& camera, int nesting) override;
    void Draw(const Camera& camera, const Renderer& renderer, const std::vector<Ref<Material>>& materials) override;
    void EndCamera(const Camera& camera) override;
    /// Completes the window's picture once the frame's cameras are drawn (GlFrameEnd calls
    /// it at the end of every frame): the lens pass of the head-mounted picture, the
    /// overlay canvases of such a frame, then the brightness.
    void FinishFrame();

    /// Whether this frame draws the head-mounted picture.
    bool stereo() const { return stereo_; }
    const ViewerProfile& profile() const { return profile_; }
    void SetProfile(const ViewerProfile& profile) { profile_ = profile; }
    /// The scene's baked lightmaps, by a renderer's lightmap index.
    void SetLightmaps(const std::vector<Ref<Texture2D>>& lightmaps) override { lightmaps_ = lightmaps; }

    /// Mesh draws since the frame started, counted per view (for tests and statistics).
    size_t meshesDrawn() const { return meshesDrawn_; }

private:
    enum class Pass { Unlit, Lit, Mirror, OutlineMask, OutlineFill };
    struct Item {
        Ref<Renderer> renderer;
        Ref<Material> material;
        Ref<Mesh> mesh;  // of a mesh renderer
        Pass pass = Pass::Unlit;
        int queue = 0;
        size_t order = 0;
        float distance = 0;  // from the camera, squared
        Matrix4x4 model;
    };
    struct OpenCamera {
        const Camera* camera = nullptr;
        bool passOver = false;
        std::vector<Item> items;
    };

    std::vector<GlView> ViewsOf(const Camera& camera);
    void DrawView(const GlView& view, const std::vector<Item>& items);
    void Clear(const GlView& view);
    void DrawSky(const GlView& view, const Material& sky);
    void DrawItem(const GlView& view, const Item& item);
    void DrawMesh(const GlView& view, const Item& item);
    void DrawLine(const GlView& view, const LineRenderer& line, const Material* material);
    void DrawSprite(const GlView& view, const SpriteRenderer& sprite, const Material* material);
    void SetBlending(bool transparent);
    void ComposeEyes();
    void ApplyBrightness(float brightness);
    static bool PassOf(const Shader* shader, Pass& pass);

    bool ready_ = false;
    std::string error_;
    std::unique_ptr<GlPrograms> programs_;
    std::unique_ptr<GlTextureCache> textures_;
    std::unique_ptr<GlMeshCache> meshes_;
    GLuint emptyVertexArray_ = 0;  // whole-target triangles come from the vertex index alone
    GLuint streamArray_ = 0;       // ribbons and sprites, written anew for each draw
    GLuint streamBuffer_ = 0;
    SceneLights lights_;
    std::vector<Ref<Texture2D>> lightmaps_;
    ViewerProfile profile_ = ViewerProfile::Default();
    bool stereo_ = false;
    GlRenderTarget eyes_[2];
    Vector2 eyeExtent_{1, 1};  // the view cone of the eyes' pictures, as tangents (right, up)
    std::vector<OpenCamera> open_;  // the cameras rendering now, innermost last
    std::unique_ptr<GlUiRenderer> ui_;  // the canvases, after each camera's scene and over the frame
    size_t meshesDrawn_ = 0;
};
