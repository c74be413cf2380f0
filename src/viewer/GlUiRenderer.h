#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/render/Texture.h"
#include "viewer/GlProgram.h"
#include "viewer/GlyphAtlas.h"

class Camera;
class Canvas;
class Graphic;
class Image;
class RawImage;
class SceneObject;
class Text;

/// Draws the user interface of the current runtime's canvases on the current GL context.
///
/// Overlay canvases cover the whole screen after every camera; a screen-space camera
/// canvas is drawn by its camera on a plane `planeDistance` in front of it, and a
/// world-space canvas by every camera whose culling mask holds its layer, both depth
/// tested against the scene. Root canvases go in the order of their sorting order
/// (world-space ones of equal order farthest first); within a canvas the graphics go in
/// hierarchy order, a parent before its children.
///
/// Each graphic is drawn in its visible colour (colour × the tint of its selectable ×
/// the canvas groups' alpha). Images show their active sprite (the one a button's state
/// put there) or white, simple, filled (horizontally, vertically, radially over 90°, 180°
/// or 360° from their fill origin, either way round), with preserveAspect; sprites carry
/// no borders, so sliced and tiled images are drawn simple. Raw images show their texture's
/// uvRect. Texts are laid out by GlUiTextLayout with glyphs of GlyphAtlas::kDefaultFont.
class GlUiRenderer {
public:
    /// Finds the GL texture of textures that live on the graphics device only (render
    /// textures); 0 when it has none, then the pixels kept in memory are uploaded.
    using DeviceTextures = std::function<GLuint(const Texture&)>;

    /// Needs the GL context current; `gles` tells which shading language it speaks.
    explicit GlUiRenderer(bool gles);
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    bool ready() const { return program_->valid(); }
    const std::string& error() const { return program_->log(); }
    void SetDeviceTextures(DeviceTextures lookup) { deviceTextures_ = std::move(lookup); }

    /// After `camera` drew its scene (into the viewport it set): its screen-space camera
    /// canvases and the world-space canvases it sees, through its own matrices or
    /// through `worldToClip` (an eye's view of the camera).
    void DrawCameraCanvases(const Camera& camera);
    void DrawCameraCanvases(const Camera& camera, const Matrix4x4& worldToClip);
    /// The overlay canvases over the whole screen, at most once per frame.
    void DrawOverlayCanvases();
    /// True when `camera` is the last of the frame's cameras (after it the overlays go).
    static bool EndsFrame(const Camera& camera);

    /// The graphics drawn since the frame started (for tests and statistics).
    size_t graphicsDrawn() const { return graphicsDrawn_; }

private:
    struct Vertex {
        float x, y, u, v, rectU, rectV;
    };
    /// The part of a graphic's rect (0 … 1 across it) that is shown.
    struct Fill {
        int kind = 0;  // 0 all of it, 1 the box, 2 the angle swept from `start` around `centre`
        Vector4 box{0, 0, 1, 1};
        Vector2 centre{0.5f, 0.5f};
        Vector2 start{0, 1};
        float angle = 0;
        bool clockwise = true;
    };
    struct GpuTexture {
        Ref<Texture> source;
        GLuint id = 0;
        uint64_t version = 0;
    };

    void DrawCanvas(const Canvas& root, const Matrix4x4& targetToClip);
    void DrawTree(const SceneObject& object, const Canvas& root, const Matrix4x4& targetToClip);
    void DrawGraphic(const Graphic& graphic, const Matrix4x4& elementToClip);
    void DrawImage(const Image& image, const Matrix4x4& elementToClip, const Color& color);
    void DrawRawImage(const RawImage& image, const Matrix4x4& elementToClip, const Color& color);
    void DrawText(const Text& text, const Matrix4x4& elementToClip, const Color& color);
    static Fill FillOf(const Image& image);
    void DrawQuads(const std::vector<Vertex>& vertices, GLuint texture, bool glyphs, const Matrix4x4& elementToClip,
                   const Color& color, const Fill& fill);
    void BeginDrawing(bool depthTested);
    void EndDrawing();
    GLuint TextureOf(const Texture* texture);
    GpuTexture& CopyOf(const Texture& texture);
    /// Frees the copies of textures that were destroyed.
    void DropStale();
    GLuint GlyphTexture();
    bool LoadFont();

    std::unique_ptr<GlProgram> program_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint white_ = 0;
    GLuint glyphs_ = 0;
    uint64_t glyphsVersion_ = 0;
    std::unordered_map<int, GpuTexture> textures_;  // by the asset's instance id
    DeviceTextures deviceTextures_;
    GlyphAtlas atlas_;
    bool fontTried_ = false;
    uint64_t overlayFrame_ = 0;
    uint64_t countedFrame_ = 0;
    size_t graphicsDrawn_ = 0;
    GLint viewport_[4] = {0, 0, 1, 1};  // of the canvases being drawn
};
