/*
 * Draws the images, raw images and texts of UI canvases as textured triangles through one shader
 * program. Both entry points gather the root canvases that concern them, sort them, and walk each
 * one's object tree between BeginDrawing and EndDrawing; every graphic ends in DrawQuads with a
 * matrix that takes its local units straight to clip space. BeginDrawing sets the program, vertex
 * array, blending and texture unit that DrawQuads counts on, and records the viewport that
 * DrawText needs to choose a glyph size. Textures are copied to the GPU on first use and released
 * once their source is gone.
 */
#include "viewer/GlUiRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGeometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "viewer/GlUiTextLayout.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// The attribute locations 0, 1 and 2 have to match the pointers set in the GlUiRenderer
// constructor. A graphic is flat, so its vertices enter with z = 0 and toClip gives them their
// depth.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec2 inRect;
out vec2 textureUv;
out vec2 rectUv;
uniform mat4 toClip;
void main() {
    textureUv = uv;
    rectUv = inRect;
    gl_Position = toClip * vec4(position, 0.0, 1.0);
}
)";

// rectUv runs 0 … 1 across the graphic's rect; a fill keeps a box of it or the pixels
// within an angle swept from a start direction around a centre.
const char* const kUiFragment = R"(
in vec2 textureUv;
in vec2 rectUv;
out vec4 colour;
uniform sampler2D image;
uniform vec4 tint;
uniform int glyphs;
uniform int fillKind;
uniform vec4 fillBox;
uniform vec2 fillCentre;
uniform vec2 fillStart;
uniform float fillAngle;
uniform int fillClockwise;
const float TAU = 6.28318530718;
bool Shown() {
    if (fillKind == 1) return all(greaterThanEqual(rectUv, fillBox.xy)) && all(lessThanEqual(rectUv, fillBox.zw));
    if (fillKind == 2) {
        vec2 p = rectUv - fillCentre;
        float counterClockwise = atan(fillStart.x * p.y - fillStart.y * p.x, dot(fillStart, p));
        float swept = fillClockwise != 0 ? -counterClockwise : counterClockwise;
        if (swept < 0.0) swept += TAU;
        return swept <= fillAngle;
    }
    return true;
}
void main() {
    if (!Shown()) discard;
    vec4 texel = texture(image, textureUv);
    colour = glyphs != 0 ? vec4(tint.rgb, tint.a * texel.r) : texel * tint;
}
)";

// Positive degrees turn counter-clockwise with y up: {1, 0} by 90 becomes {0, 1}. FillOf relies on
// that sign when it picks a start direction.
Vector2 Rotated(const Vector2& v, float degrees) {
    const float radians = degrees * kPi / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

/// Maps screen pixels (z along the view) onto the plane `distance` in front of `camera`.
Matrix4x4 ScreenToPlane(const Camera& camera, float distance) {
    // The columns are the world steps for one pixel right and one pixel up on the plane, measured
    // by differences, with the world position of pixel {0, 0} as the translation. The z column is
    // as long as one pixel step, so depth inside the canvas has the scale of its width.
    const Vector3 origin = camera.ScreenToWorldPoint({0, 0, distance});
    const Vector3 right = camera.ScreenToWorldPoint({1, 0, distance}) - origin;
    const Vector3 up = camera.ScreenToWorldPoint({0, 1, distance}) - origin;
    const Vector3 along = camera.transform().forward() * right.magnitude();
    Matrix4x4 m = Matrix4x4::identity();
    m.SetColumn(0, {right.x, right.y, right.z, 0});
    m.SetColumn(1, {up.x, up.y, up.z, 0});
    m.SetColumn(2, {along.x, along.y, along.z, 0});
    m.SetColumn(3, {origin.x, origin.y, origin.z, 1});
    return m;
}

/// Screen pixels to the clip space of the whole screen (depth flattened to 0).
Matrix4x4 ScreenToClip(int width, int height) {
    // Pixels 0 to width run to -1 … 1: for a width of 1920, x = 960 gives 960 × 2 / 1920 - 1 = 0.
    // A size of zero counts as 1, which avoids dividing by zero.
    Matrix4x4 m = Matrix4x4::identity();
    m(0, 0) = 2.0f / static_cast<float>(std::max(width, 1));
    m(1, 1) = 2.0f / static_cast<float>(std::max(height, 1));
    m(2, 2) = 0.0f;
    m(0, 3) = -1.0f;
    m(1, 3) = -1.0f;
    return m;
}

/// The rect shrunk to the sprite's proportions around the rect's pivot.
RectTransform::Rect PreserveAspect(RectTransform::Rect rect, const Vector2& pivot, const Sprite& sprite) {
    const float spriteWidth = sprite.rect().width, spriteHeight = sprite.rect().height;
    // An empty rect or sprite has no proportions to keep, and going on would divide by zero.
    if (spriteWidth <= 0 || spriteHeight <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    const float spriteRatio = spriteWidth / spriteHeight;
    // A sprite wider than the rect keeps the full width and loses height, and the pivot shares out
    // the space left over. A 200 × 100 sprite in a 100 × 100 rect has a ratio of 2, so the height
    // becomes 50 and, with pivot.y = 0.5, y moves up by 25.
    if (spriteRatio > rect.width / rect.height) {
        const float height = rect.width / spriteRatio;
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    } else {
        const float width = rect.height * spriteRatio;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    }
    return rect;
}

GLint WrapOf(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Clamp: return GL_CLAMP_TO_EDGE;
        case TextureWrapMode::Mirror: return GL_MIRRORED_REPEAT;
        default: return GL_REPEAT;
    }
}

// The new texture stays bound on the active unit; the constructor and GlyphTexture give it its
// storage straight away without binding it again. The linear filter without mip levels matters, as
// no levels are ever made here.
GLuint NewTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// Writes into whichever 2D texture is bound, and the vector must hold at least width × height
// pixels because GL reads them through a bare pointer.
void UploadPixels(const std::vector<Color32>& pixels, int width, int height) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

/// Root canvases to draw, with what orders them.
struct CanvasEntry {
    const Canvas* canvas;
    // Takes the root canvas's target space to clip space; the target space is screen pixels for
    // the two screen-space modes and the world for the third.
    Matrix4x4 targetToClip;
    // The plane distance for a canvas on a camera's plane, the distance between positions for one
    // in the world, and 0 for an overlay.
    float distance;
};

// Later entries paint over earlier ones, so the lower sortingOrder goes first and, within one
// order, the farther canvas. Order 0 at distance 5, order 0 at distance 2 and order 1 at distance
// 9 are drawn in that sequence. The sort is stable, so full ties keep the order of the service's
// list.
void SortForDrawing(std::vector<CanvasEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.distance > b.distance;
    });
}

// Without a UiService the list is empty. The pointers are borrowed from the service and are used
// only within the draw call that asked for them.
std::vector<Canvas*> RootCanvases() {
    std::vector<Canvas*> roots;
    if (UiService* service = UiService::Existing())
        for (Canvas* canvas : service->canvases())
            if (canvas->isActiveAndEnabled() && canvas->isRootCanvas() && canvas->rectTransform())
                roots.push_back(canvas);
    return roots;
}

}  // namespace

GlUiRenderer::GlUiRenderer(bool gles) {
    program_ = std::make_unique<GlProgram>(gles, kUiVertex, kUiFragment);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    // The vertex array remembers the attribute layout together with the buffer bound now, so the
    // buffer has to be bound before the pointers are set.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, rectU)));
    for (GLuint attribute = 0; attribute < 3; ++attribute) glEnableVertexAttribArray(attribute);
    glBindVertexArray(0);

    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    // Graphics without a texture sample this single pixel; multiplied by white, their tint comes
    // out unchanged.
    white_ = NewTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
}

GlUiRenderer::~GlUiRenderer() {
    for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &white_);
    if (glyphs_) glDeleteTextures(1, &glyphs_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// Tells whether this camera is the last by depth. With depths 0, 1 and 1 the later of the two
// equal ones in the service's list wins, because the sort is stable. It sorts a copy, so the
// service's own list keeps its order. With no service or no cameras the answer is true.
bool GlUiRenderer::EndsFrame(const Camera& camera) {
    Runtime* runtime = Runtime::Current();
    RenderService* service = runtime ? runtime->FindService<RenderService>() : nullptr;
    if (!service) return true;
    // The service draws its cameras in this order.
    std::vector<Camera*> cameras = service->cameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras.empty() || cameras.back() == &camera;
}

// Uses the camera's own matrices; the overload below takes a matrix from the caller, for a view
// that looks from somewhere else than the camera.
void GlUiRenderer::DrawCameraCanvases(const Camera& camera) {
    DrawCameraCanvases(camera, camera.projectionMatrix() * camera.worldToCameraMatrix());
}

void GlUiRenderer::DrawCameraCanvases(const Camera& camera, const Matrix4x4& worldToClip) {
    if (!ready()) return;
    std::vector<CanvasEntry> entries;
    for (Canvas* canvas : RootCanvases()) {
        switch (canvas->effectiveRenderMode()) {
            case RenderMode::ScreenSpaceCamera:
                // ScreenToPlane places the canvas by the camera itself, while worldToClip belongs
                // to the view being drawn. Two views of one camera therefore see the same plane in
                // the world, each from its own side.
                if (canvas->worldCamera.get() == &camera)
                    entries.push_back({canvas, worldToClip * ScreenToPlane(camera, canvas->planeDistance),
                                       canvas->planeDistance});
                break;
            case RenderMode::WorldSpace:
                // A world canvas is drawn when the bit of its object's layer is set in the mask:
                // layer 5 tests 1 << 5, which is 32.
                if ((camera.cullingMask & (1 << canvas->sceneObject().layer)) != 0)
                    entries.push_back({canvas, worldToClip,
                                       Vector3::Distance(canvas->transform().position(), camera.transform().position())});
                break;
            // These are left to DrawOverlayCanvases, which draws them over the window rather than
            // once per camera.
            case RenderMode::ScreenSpaceOverlay: break;
        }
    }
    // Leaving before BeginDrawing keeps the GL state untouched for a camera without canvases.
    if (entries.empty()) return;
    SortForDrawing(entries);
    BeginDrawing(true);
    for (const CanvasEntry& entry : entries) DrawCanvas(*entry.canvas, entry.targetToClip);
    EndDrawing();
}

void GlUiRenderer::DrawOverlayCanvases() {
    Runtime* runtime = Runtime::Current();
    const uint64_t frame = runtime ? runtime->frameCount() : 0;
    // A second call in the same frame does nothing, so the overlays are not blended twice. Frame
    // 0, which also stands for a missing runtime, is exempt and draws at every call.
    if (!ready() || (frame != 0 && frame == overlayFrame_)) return;
    overlayFrame_ = frame;
    const Matrix4x4 screenToClip = ScreenToClip(Screen::width(), Screen::height());
    std::vector<CanvasEntry> entries;
    for (Canvas* canvas : RootCanvases())
        if (canvas->isOverlay()) entries.push_back({canvas, screenToClip, 0.0f});
    if (entries.empty()) return;
    SortForDrawing(entries);
    // The viewport has to be set before BeginDrawing, which reads it back for the text size.
    // Framebuffer 0 and this viewport stay in force afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
    BeginDrawing(false);
    for (const CanvasEntry& entry : entries) DrawCanvas(*entry.canvas, entry.targetToClip);
    EndDrawing();
}

void GlUiRenderer::BeginDrawing(bool depthTested) {
    Runtime* runtime = Runtime::Current();
    const uint64_t frame = runtime ? runtime->frameCount() : 0;
    // The first drawing of a new frame restarts the count and frees stale textures. Doing it here,
    // before any graphic asks for a texture, means no name in use by this pass is deleted.
    if (frame != countedFrame_) {
        countedFrame_ = frame;
        graphicsDrawn_ = 0;
        DropStale();
    }
    glGetIntegerv(GL_VIEWPORT, viewport_);
    program_->Use();
    glUniform1i(program_->Uniform("image"), 0);
    glBindVertexArray(vertexArray_);
    // The array buffer binding is not part of the vertex array's state, and DrawQuads writes
    // through it, so it is bound separately.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 drawn over 0.5 gives
    // 0.5 + 0.5 × 0.5 = 0.75. With the colour factors it would stay at 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);  // graphics are flat: they hide nothing of what comes later
    if (depthTested) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

// The depth mask has to come back on because glClear obeys it, and a depth clear would otherwise
// do nothing. The depth test, culling, program and texture stay as the drawing left them.
void GlUiRenderer::EndDrawing() {
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlUiRenderer::DrawCanvas(const Canvas& root, const Matrix4x4& targetToClip) {
    DrawTree(root.sceneObject(), root, targetToClip);
}

// An object is drawn before its children and siblings go in child order, so later graphics cover
// earlier ones, as no depth is written. An inactive object ends the walk for its whole subtree.
void GlUiRenderer::DrawTree(const SceneObject& object, const Canvas& root, const Matrix4x4& targetToClip) {
    if (!object.activeSelf()) return;
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->isActiveAndEnabled()) continue;
        const Canvas* owner = graphic->canvas();
        const RectTransform* rect = graphic->rectTransform();
        // The owner's root is compared, not the owner itself: graphics of a canvas nested under
        // this root are drawn here, while those that belong to another root are skipped.
        if (!owner || &owner->rootCanvas() != &root || !rect) continue;
        DrawGraphic(*graphic, targetToClip * CanvasGeometry::ElementToTarget(*rect, root));
    }
    for (int i = 0; i < object.ChildCount(); ++i)
        if (const SceneObject* child = object.Child(i)) DrawTree(*child, root, targetToClip);
}

void GlUiRenderer::DrawGraphic(const Graphic& graphic, const Matrix4x4& elementToClip) {
    const Color color = graphic.visibleColor();
    // A fully transparent graphic would leave the picture unchanged, so it is dropped before any
    // texture is uploaded for it.
    if (color.a <= 0.0f) return;
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) DrawImage(*image, elementToClip, color);
    else if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) DrawRawImage(*raw, elementToClip, color);
    else if (const auto* text = dynamic_cast<const Text*>(&graphic)) DrawText(*text, elementToClip, color);
}

// Translates an image's fill settings into what the fragment shader tests: kind 1 keeps a box,
// kind 2 an angle swept from a start direction. An image that is not Filled, or is completely
// filled, gets the default Fill.
GlUiRenderer::Fill GlUiRenderer::FillOf(const Image& image) {
    Fill fill;
    const float amount = image.fillAmount();
    if (image.type != Image::Type::Filled || amount >= 1.0f) return fill;
    // The mask keeps the index within the four-entry tables of the radial methods, so an origin of
    // 5 reads entry 1. The two straight methods compare the unmasked value with 1 instead.
    const int origin = image.fillOrigin & 3;
    const bool clockwise = image.fillClockwise;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            fill.kind = 1;
            // An amount of 0.25 keeps x from 0.75 to 1 with origin 1, and from 0 to 0.25 with any
            // other origin.
            fill.box = image.fillOrigin == 1 ? Vector4{1 - amount, 0, 1, 1} : Vector4{0, 0, amount, 1};
            return fill;
        case Image::FillMethod::Vertical:
            fill.kind = 1;
            fill.box = image.fillOrigin == 1 ? Vector4{0, 1 - amount, 1, 1} : Vector4{0, 0, 1, amount};
            return fill;
        case Image::FillMethod::Radial90: {
            // Around a corner (bottom left, top left, top right, bottom right), between its two edges.
            static const Vector2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            fill.centre = kCorners[origin];
            // The diagonal into the rect lies midway between the corner's two edges, so 45 degrees
            // either way reaches one of them. From the bottom left corner, clockwise, the start is
            // {0, 1} along the left edge, and an amount of 0.5 sweeps π / 4 down to the diagonal.
            const Vector2 inward = (Vector2{0.5f, 0.5f} - fill.centre).normalized();
            fill.start = Rotated(inward, clockwise ? 45.0f : -45.0f);
            fill.angle = amount * kPi / 2;
            break;
        }
        case Image::FillMethod::Radial180: {
            // Around the middle of an edge (bottom, left, top, right), across the rect.
            static const Vector2 kEdges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const Vector2 kInward[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
            fill.centre = kEdges[origin];
            // A quarter turn from the inward direction lies along the edge. At the bottom,
            // clockwise, {0, 1} becomes {-1, 0}, so the sweep begins at the left, passes over the
            // top and ends at the right.
            fill.start = Rotated(kInward[origin], clockwise ? 90.0f : -90.0f);
            fill.angle = amount * kPi;
            break;
        }
        case Image::FillMethod::Radial360: {
            // Around the centre, from the direction of the origin (bottom, right, top, left).
            static const Vector2 kStarts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
            // Only the start is set; the centre remains the default of Fill. Origin 1 starts at
            // {1, 0}, and an amount of 0.25 sweeps a quarter turn, π / 2.
            fill.start = kStarts[origin];
            fill.angle = amount * 2 * kPi;
            break;
        }
    }
    // The radial methods meet here. Their angles are measured in the rect's 0 … 1 coordinates, not
    // in pixels, so a 45 degree edge follows the diagonal even in a rect of 200 × 100.
    fill.kind = 2;
    fill.clockwise = clockwise;
    return fill;
}

void GlUiRenderer::DrawImage(const Image& image, const Matrix4x4& elementToClip, const Color& color) {
    // The shader's comparisons include their limits, so an amount of 0 could still show a line of
    // pixels at the start; such an image is not drawn at all.
    if (image.type == Image::Type::Filled && image.fillAmount() <= 0.0f) return;
    const Sprite* sprite = image.activeSprite();
    const Texture2D* texture = sprite ? sprite->texture() : nullptr;
    RectTransform::Rect area = CanvasGeometry::LocalRect(*image.rectTransform());
    RectTransform::Rect uv{0, 0, 1, 1};
    if (texture && texture->width() > 0 && texture->height() > 0) {
        const RectTransform::Rect& pixels = sprite->rect();
        const auto width = static_cast<float>(texture->width()), height = static_cast<float>(texture->height());
        // The sprite's pixel rect becomes a part of the texture: x = 64 and width = 32 in a
        // texture 256 wide give 0.25 and 0.125. Without a usable texture the whole 0 … 1 range
        // stays.
        uv = {pixels.x / width, pixels.y / height, pixels.width / width, pixels.height / height};
        const bool fitted = image.type == Image::Type::Simple || image.type == Image::Type::Filled;
        if (image.preserveAspect && fitted) area = PreserveAspect(area, image.rectTransform()->pivot, *sprite);
    }
    const float x0 = area.x, y0 = area.y, x1 = area.x + area.width, y1 = area.y + area.height;
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    // Two triangles share the diagonal from lower left to upper right. The last two numbers are
    // the place within the drawn area, so after PreserveAspect a fill is measured over the shrunk
    // area, not the original rect.
    const std::vector<Vertex> quad = {{x0, y0, u0, v0, 0, 0}, {x1, y0, u1, v0, 1, 0}, {x1, y1, u1, v1, 1, 1},
                                      {x0, y0, u0, v0, 0, 0}, {x1, y1, u1, v1, 1, 1}, {x0, y1, u0, v1, 0, 1}};
    DrawQuads(quad, TextureOf(texture), false, elementToClip, color, FillOf(image));
}

void GlUiRenderer::DrawRawImage(const RawImage& image, const Matrix4x4& elementToClip, const Color& color) {
    const RectTransform::Rect area = CanvasGeometry::LocalRect(*image.rectTransform());
    // The range may leave 0 … 1 or run backwards: a height of -1 from y = 1 turns the picture
    // upside down.
    const RectTransform::Rect& uv = image.uvRect;
    const float x0 = area.x, y0 = area.y, x1 = area.x + area.width, y1 = area.y + area.height;
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    const std::vector<Vertex> quad = {{x0, y0, u0, v0, 0, 0}, {x1, y0, u1, v0, 1, 0}, {x1, y1, u1, v1, 1, 1},
                                      {x0, y0, u0, v0, 0, 0}, {x1, y1, u1, v1, 1, 1}, {x0, y1, u0, v1, 0, 1}};
    DrawQuads(quad, TextureOf(image.mainTexture()), false, elementToClip, color, Fill{});
}

void GlUiRenderer::DrawText(const Text& text, const Matrix4x4& elementToClip, const Color& color) {
    if (text.text.empty() || !LoadFont()) return;
    // Glyphs are baked at the size the text is seen at: screen pixels per element unit.
    const Vector4 origin = elementToClip * Vector4{0, 0, 0, 1};
    const Vector4 across = elementToClip * Vector4{1, 0, 0, 1};
    if (origin.w <= 0.0f || across.w <= 0.0f) return;  // behind the camera
    // Clip space is 2 wide across the viewport, hence the half: a step of 0.002 in a viewport 1920
    // wide is 1.92 pixels. The viewport is the one BeginDrawing recorded.
    const float dx = (across.x / across.w - origin.x / origin.w) * static_cast<float>(viewport_[2]) / 2;
    const float dy = (across.y / across.w - origin.y / origin.w) * static_cast<float>(viewport_[3]) / 2;
    GlUiTextLayout::Settings settings;
    settings.fontSize = text.fontSize;
    settings.alignment = text.alignment;
    settings.lineSpacing = text.lineSpacing;
    settings.richText = text.supportRichText;
    // The lower bound keeps the scale above zero when the text is seen edge-on and one unit covers
    // no pixels.
    settings.pixelsPerUnit = std::max(std::sqrt(dx * dx + dy * dy), 1e-3f);
    const std::vector<GlUiTextLayout::Quad> quads =
        GlUiTextLayout::Arrange(atlas_, text.text, CanvasGeometry::LocalRect(*text.rectTransform()), settings);
    if (quads.empty()) return;
    std::vector<Vertex> vertices;
    vertices.reserve(quads.size() * 6);
    for (const GlUiTextLayout::Quad& q : quads) {
        // The atlas keeps its rows top first: v0 is the glyph's top.
        const Vertex lowerLeft{q.x0, q.y0, q.u0, q.v1, 0, 0}, lowerRight{q.x1, q.y0, q.u1, q.v1, 1, 0};
        const Vertex upperRight{q.x1, q.y1, q.u1, q.v0, 1, 1}, upperLeft{q.x0, q.y1, q.u0, q.v0, 0, 1};
        vertices.insert(vertices.end(), {lowerLeft, lowerRight, upperRight, lowerLeft, upperRight, upperLeft});
    }
    // GlyphTexture comes after Arrange, so an atlas whose version changed during the layout is
    // uploaded before these quads sample it.
    DrawQuads(vertices, GlyphTexture(), true, elementToClip, color, Fill{});
}

// Works only between BeginDrawing and EndDrawing, since the program, vertex array, buffer and
// texture unit come from there. Every uniform is written anew, so no fill or tint carries over
// from the graphic before.
void GlUiRenderer::DrawQuads(const std::vector<Vertex>& vertices, GLuint texture, bool glyphs,
                             const Matrix4x4& elementToClip, const Color& color, const Fill& fill) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // The buffer gets fresh storage for each draw, so the data of a draw the GPU has not finished
    // is not overwritten.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glUniformMatrix4fv(program_->Uniform("toClip"), 1, GL_FALSE, elementToClip.elements.data());
    glUniform4f(program_->Uniform("tint"), color.r, color.g, color.b, color.a);
    glUniform1i(program_->Uniform("glyphs"), glyphs ? 1 : 0);
    glUniform1i(program_->Uniform("fillKind"), fill.kind);
    glUniform4f(program_->Uniform("fillBox"), fill.box.x, fill.box.y, fill.box.z, fill.box.w);
    glUniform2f(program_->Uniform("fillCentre"), fill.centre.x, fill.centre.y);
    glUniform2f(program_->Uniform("fillStart"), fill.start.x, fill.start.y);
    glUniform1f(program_->Uniform("fillAngle"), fill.angle);
    glUniform1i(program_->Uniform("fillClockwise"), fill.clockwise ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++graphicsDrawn_;
}

GLuint GlUiRenderer::TextureOf(const Texture* texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return white_;
    if (const auto* picture = dynamic_cast<const Texture2D*>(texture)) {
        GpuTexture& gpu = CopyOf(*picture);
        if (gpu.version == picture->updateCount() + 1) return gpu.id;  // 0 stays "never uploaded"
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        UploadPixels(picture->GetPixels32(), picture->width(), picture->height());
        // The same filter serves both directions, as these copies carry no mip levels.
        const GLint filter = picture->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(picture->wrapMode));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(picture->wrapMode));
        gpu.version = picture->updateCount() + 1;
        return gpu.id;
    }
    // The callback is asked before the pixels in memory, so a picture that already lives on the
    // GPU is sampled directly. An answer of 0 means it has none, and the code goes on to the
    // pixels.
    if (deviceTextures_)
        if (GLuint id = deviceTextures_(*texture)) return id;
    if (const auto* target = dynamic_cast<const RenderTexture*>(texture)) {
        const size_t expected = static_cast<size_t>(target->width()) * static_cast<size_t>(target->height());
        // The size check protects the upload, which reads width × height pixels; a render texture
        // without them shows as white times the tint.
        if (!target->IsCreated() || target->pixels().size() != expected) return white_;
        GpuTexture& gpu = CopyOf(*target);
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        // What was drawn into it in memory may change without a render: take it every time.
        UploadPixels(target->pixels(), target->width(), target->height());
        return gpu.id;
    }
    return white_;
}

// An id of 0 marks an entry that the lookup has just made. The returned reference outlives later
// insertions, as unordered_map does not move its elements, but not the erasure of its own entry in
// DropStale.
GlUiRenderer::GpuTexture& GlUiRenderer::CopyOf(const Texture& texture) {
    GpuTexture& gpu = textures_[texture.GetInstanceID()];
    if (!gpu.id) {
        gpu.source = Ref<Texture>(const_cast<Texture*>(&texture));
        gpu.id = NewTexture();
    }
    return gpu;
}

void GlUiRenderer::DropStale() {
    // The GL name is deleted inside the predicate because the entry holds a bare number and its
    // destruction frees nothing on the GPU.
    std::erase_if(textures_, [](auto& entry) {
        if (entry.second.source) return false;
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
}

bool GlUiRenderer::LoadFont() {
    if (atlas_.loaded()) return true;
    // Loading is tried once. After a failure the warning is not repeated, and DrawText skips every
    // text because this keeps returning false.
    if (!fontTried_) {
        fontTried_ = true;
        if (!atlas_.Load(GlyphAtlas::kDefaultFont)) Log::Warning("texts are not drawn: " + atlas_.error());
    }
    return atlas_.loaded();
}

GLuint GlUiRenderer::GlyphTexture() {
    if (!glyphs_) {
        glyphs_ = NewTexture();
        // One channel is enough: the shader takes the red value as coverage and multiplies the
        // tint's alpha by it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSide, GlyphAtlas::kSide, 0, GL_RED, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, glyphs_);
    // The whole atlas is sent again when its version differs from the uploaded one; otherwise the
    // texture is used as it is.
    if (glyphsVersion_ != atlas_.version()) {
        // Rows hold one byte per pixel, and GL's default alignment of 4 would expect padding after
        // any row whose length is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::kSide, GlyphAtlas::kSide, GL_RED, GL_UNSIGNED_BYTE,
                        atlas_.pixels().data());
        glyphsVersion_ = atlas_.version();
    }
    return glyphs_;
}
