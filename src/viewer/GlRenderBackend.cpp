/*
 * Draws the scene with OpenGL, camera by camera. Between `BeginCamera` and `EndCamera`, `Draw`
 * only collects items; `EndCamera` sorts them, asks `ViewsOf` where the camera's picture goes and
 * draws the list once for each view. In stereo, cameras without a target texture draw into the two
 * eye targets, which `FinishFrame` brings to the window through the lens shader. `BeginFrame` must
 * come first, as it renews the caches, lights and stereo state the rest relies on. GL state is not
 * tracked: each pass sets what it needs, mostly through `SetBlending`.
 */
#include "viewer/GlRenderBackend.h"

#include <algorithm>
#include <string>

#include "platform/core/Screen.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Cubemap.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Skybox.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/xr/XRDevice.h"
#include "platform/xr/XRSettings.h"
#include "viewer/LineStrip.h"
#include "viewer/StereoEyes.h"

namespace {

// From this queue number on, items are blended, leave depth unwritten and are sorted back to
// front. Lines and sprites without a material are put here as well.
constexpr int kTransparentQueue = 3000;

// Packs scale into xy and offset into zw, as the shaders' `mainTexPlacement` expects.
Vector4 PlacementOf(const Material& material, const char* property) {
    const Vector2 scale = material.GetTextureScale(property);
    const Vector2 offset = material.GetTextureOffset(property);
    return {scale.x, scale.y, offset.x, offset.y};
}

// White leaves the shader's product unchanged, so a missing material or one without "_Color"
// simply has no tint.
Color TintOf(const Material* material) {
    return material && material->HasProperty("_Color") ? material->GetColor("_Color") : Color{1, 1, 1, 1};
}

/// The quad of a sprite in its object's x-y plane, as a strip: bottom-left, top-left,
/// bottom-right, top-right.
std::vector<LineStrip::Vertex> SpriteQuad(const SpriteRenderer& renderer) {
    // The sprite must be set; `DrawSprite` checks that before calling.
    const Sprite& sprite = *renderer.sprite;
    const Texture2D* texture = sprite.texture();
    const RectTransform::Rect& rect = sprite.rect();
    // Pixels become object units, and the pivot is a fraction of the size. A rect of 100 by 50
    // pixels at 100 pixels per unit is 1 by 0.5; with pivot (0.5, 0.5) its lower left corner is at
    // (-0.5, -0.25).
    const float width = rect.width / sprite.pixelsPerUnit(), height = rect.height / sprite.pixelsPerUnit();
    const float left = -sprite.pivot().x * width, bottom = -sprite.pivot().y * height;
    // Falls back to 1 so that a missing or empty texture does not lead to a division by zero.
    const float textureWidth = texture && texture->width() > 0 ? static_cast<float>(texture->width()) : 1.0f;
    const float textureHeight = texture && texture->height() > 0 ? static_cast<float>(texture->height()) : 1.0f;
    // The rect is in texture pixels: x 64 and width 64 in a texture 256 wide give u from 0.25 to
    // 0.5.
    float u0 = rect.x / textureWidth, u1 = (rect.x + rect.width) / textureWidth;
    float v0 = rect.y / textureHeight, v1 = (rect.y + rect.height) / textureHeight;
    // Flipping swaps only the texture coordinates, so the quad stays in place whatever its pivot.
    if (renderer.flipX) std::swap(u0, u1);
    if (renderer.flipY) std::swap(v0, v1);
    const Matrix4x4& model = renderer.transform().localToWorldMatrix();
    auto corner = [&](float x, float y, float u, float v) {
        return LineStrip::Vertex{model.MultiplyPoint3x4({x, y, 0.0f}), renderer.color, {u, v}};
    };
    return {corner(left, bottom, u0, v0), corner(left, bottom + height, u0, v1), corner(left + width, bottom, u1, v0),
            corner(left + width, bottom + height, u1, v1)};
}

}  // namespace

// Any failed shader leaves `ready_` false, and cameras are then passed over. The arrays and the
// buffer are made regardless, so the destructor has the same work in both cases.
GlRenderBackend::GlRenderBackend(bool gles) {
    programs_ = std::make_unique<GlPrograms>(gles);
    error_ = programs_->error();
    textures_ = std::make_unique<GlTextureCache>();
    meshes_ = std::make_unique<GlMeshCache>();
    ui_ = std::make_unique<GlUiRenderer>(gles);
    if (!ui_->ready()) error_ += "ui program: " + ui_->error();
    // The callback reads `textures_` through `this` at each call, so the back end has to stay
    // alive as long as the UI renderer may ask for textures.
    ui_->SetDeviceTextures([this](const Texture& texture) { return textures_->DeviceTexture(texture); });
    ready_ = error_.empty();

    // A core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes; this one serves the sky, lens and dim triangles.
    glGenVertexArrays(1, &emptyVertexArray_);
    glGenVertexArrays(1, &streamArray_);
    glGenBuffers(1, &streamBuffer_);
    glBindVertexArray(streamArray_);
    // `glVertexAttribPointer` records the buffer bound at the time of the call. Binding it first
    // ties the layout to `streamBuffer_`, so `DrawLine` and `DrawSprite` need only refill that
    // same buffer.
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    const GLsizei stride = sizeof(LineStrip::Vertex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(LineStrip::Vertex, position)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(LineStrip::Vertex, colour)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(LineStrip::Vertex, uv)));
    for (GLuint location = 0; location < 3; ++location) glEnableVertexAttribArray(location);
    glBindVertexArray(0);
}

// Runs before the members are destroyed, and those free GL objects of their own, so the context
// must stay current until the whole object is gone.
GlRenderBackend::~GlRenderBackend() {
    glDeleteBuffers(1, &streamBuffer_);
    glDeleteVertexArrays(1, &streamArray_);
    glDeleteVertexArrays(1, &emptyVertexArray_);
}

// Prepares what is shared by all cameras of the frame and clears the window and, in stereo, both
// eye targets.
void GlRenderBackend::BeginFrame(uint64_t frame) {
    (void)frame;
    meshesDrawn_ = 0;
    meshes_->DropStale();
    textures_->DropStale();
    lights_.Gather();
    // Settled once here, so that `ViewsOf`, `EndCamera` and `FinishFrame` agree on where pictures
    // go during the frame.
    stereo_ = XRSettings::isDeviceActive() && XRDevice::stereo();
    // What no camera covers stays black.
    glDepthMask(GL_TRUE);
    // `glClear` obeys the write masks, and an earlier pass may have left them off.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    if (stereo_) {
        const StereoEyes eyes(profile_, Screen::width(), Screen::height());
        for (GlRenderTarget& eye : eyes_) {
            // The size is worked out again each frame, so the eye targets follow a change of
            // screen or viewer profile.
            eye.Resize(eyes.eyeWidth(), eyes.eyeHeight());
            eye.Bind();
            glViewport(0, 0, eye.width(), eye.height());
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Open cameras form a stack, so one camera may be drawn while another is still collecting. An
// unready back end marks the entry as passed over but still pushes it, which keeps begin and end
// paired.
void GlRenderBackend::BeginCamera(const Camera& camera, int nesting) {
    (void)nesting;
    open_.push_back({&camera, !ready_, {}});
}

// Records the renderer for later instead of drawing it, since the order is known only when the
// camera has all its items.
void GlRenderBackend::Draw(const Camera& camera, const Renderer& renderer, const std::vector<Ref<Material>>& materials) {
    // Only the innermost open camera takes items; a call for another one is dropped.
    if (open_.empty() || open_.back().passOver || open_.back().camera != &camera) return;
    std::vector<Item>& items = open_.back().items;
    const Vector3 fromCamera = renderer.bounds().center - camera.transform().position();
    Item item;
    item.renderer = Ref<Renderer>(const_cast<Renderer*>(&renderer));
    // Squared distance is enough for sorting and saves the root. It is measured to the centre of
    // the bounds, from the camera itself, so both eyes share one order.
    item.distance = fromCamera.sqrMagnitude();
    item.model = renderer.transform().localToWorldMatrix();
    if (dynamic_cast<const MeshRenderer*>(&renderer)) {
        const MeshFilter* filter = renderer.GetComponent<MeshFilter>();
        Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
        if (!mesh || mesh->triangles.empty()) return;
        item.mesh = Ref<Mesh>(mesh);
        // A mesh has one triangle list: every material draws all of it, in list order.
        for (const Ref<Material>& slot : materials) {
            Material* material = slot.get();
            // `PassOf` has no pass for some shaders; such a material is skipped while the mesh's
            // other materials are still drawn.
            if (!material || !PassOf(material->shader(), item.pass)) continue;
            item.material = Ref<Material>(material);
            item.queue = material->renderQueue();
            // The position in the list breaks ties in the sort, so materials of one mesh with
            // equal queue and distance keep their list order.
            item.order = items.size();
            items.push_back(item);
        }
        return;
    }
    if (!dynamic_cast<const LineRenderer*>(&renderer) && !dynamic_cast<const SpriteRenderer*>(&renderer)) return;
    // Lines and sprites use only their first material and may have none. `item.mesh` stays empty,
    // which is how `DrawItem` tells them from meshes.
    Material* material = materials.empty() ? nullptr : materials.front().get();
    item.material = Ref<Material>(material);
    item.queue = material ? material->renderQueue() : kTransparentQueue;
    item.order = items.size();
    items.push_back(item);
}

// Picks the pass by the shader's name. On false, `pass` is left as it was, so callers must not use
// it then.
bool GlRenderBackend::PassOf(const Shader* shader, Pass& pass) {
    if (!shader) return false;
    const std::string& name = shader->name();
    if (name == "Standard") pass = Pass::Lit;
    else if (name == "FX/Mirror Reflection") pass = Pass::Mirror;
    else if (name == "Hidden/Morvel/Outline Mask") pass = Pass::OutlineMask;
    else if (name == "Hidden/Morvel/Outline Fill") pass = Pass::OutlineFill;
    else if (name.starts_with("Unlit/") || name == "UI/Default" || name == "Sprites/Default") pass = Pass::Unlit;
    else return false;
    return true;
}

// Closes the innermost camera and does all its drawing. A call for a camera that is not on top of
// the stack changes nothing.
void GlRenderBackend::EndCamera(const Camera& camera) {
    if (open_.empty() || open_.back().camera != &camera) return;
    // Taken off the stack before drawing, so that `open_.empty()` further down means no outer
    // camera is still waiting.
    OpenCamera ending = std::move(open_.back());
    open_.pop_back();
    if (ending.passOver) return;
    // Lower queues go first. Within one transparent queue the farther item comes first, as
    // blending needs what lies behind to be there already: squared distance 25 is drawn before 4.
    // Opaque items keep the order they came in, the depth test sorting out what is visible.
    std::stable_sort(ending.items.begin(), ending.items.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.queue >= kTransparentQueue && a.distance != b.distance) return a.distance > b.distance;
        return a.order < b.order;
    });
    for (const GlView& view : ViewsOf(camera)) DrawView(view, ending.items);
    if (RenderTexture* target = camera.targetTexture.get()) textures_->FinishDrawing(*target);
    // Goes back to the window, because the views may have left a texture or an eye target bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
    // Without stereo, overlay canvases go on top once the outermost camera that ends the frame is
    // done. In stereo they wait for `FinishFrame`, since `ComposeEyes` would draw over them here.
    if (!stereo_ && open_.empty() && !camera.targetTexture && GlUiRenderer::EndsFrame(camera))
        ui_->DrawOverlayCanvases();
}

// Lists the pictures a camera has to draw: one for a target texture or the plain window, and up to
// two in stereo. A target texture is looked at first, so such a camera draws a single view even in
// stereo.
std::vector<GlView> GlRenderBackend::ViewsOf(const Camera& camera) {
    GlView view;
    // A plain pointer, so a view must not outlive the camera it was made for.
    view.camera = &camera;
    view.worldToCamera = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.position = camera.transform().position();
    if (RenderTexture* texture = camera.targetTexture.get()) {
        const GlRenderTarget& target = textures_->TargetOf(*texture);
        view.kind = ViewKind::Texture;
        view.framebuffer = target.framebuffer();
        view.width = target.width();
        view.height = target.height();
        return {view};
    }
    if (!stereo_) {
        view.width = camera.pixelWidth();
        view.height = camera.pixelHeight();
        return {view};
    }
    const StereoEyes eyes(profile_, Screen::width(), Screen::height());
    std::vector<GlView> views;
    for (Eye eye : {Eye::Left, Eye::Right}) {
        // A camera may be meant for one eye only; if neither eye wants it, the list is empty and
        // nothing is drawn.
        if (!StereoEyes::Draws(camera.stereoTargetEye, eye)) continue;
        const GlRenderTarget& target = eyes_[static_cast<int>(eye)];
        view.kind = eye == Eye::Left ? ViewKind::LeftEye : ViewKind::RightEye;
        view.worldToCamera = eyes.WorldToEye(camera, eye);
        view.projection = eyes.Projection(camera);
        view.position = eyes.EyePosition(camera, eye);
        // Kept for `ComposeEyes`, which runs after the cameras are done and needs the extent to
        // map lens directions onto the eye pictures.
        eyeExtent_ = eyes.TangentExtent(camera);
        view.framebuffer = target.framebuffer();
        view.width = target.width();
        view.height = target.height();
        views.push_back(view);
    }
    return views;
}

void GlRenderBackend::DrawView(const GlView& view, const std::vector<Item>& items) {
    glBindFramebuffer(GL_FRAMEBUFFER, view.framebuffer);
    glViewport(0, 0, view.width, view.height);
    Clear(view);
    for (const Item& item : items)
        if (item.renderer) DrawItem(view, item);
    // An outline pass may have been the last item; without this reset its stencil test and colour
    // mask would carry over into the canvases.
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ui_->DrawCameraCanvases(*view.camera, view.worldToClip());
}

// Prepares the view's target by the camera's clear flags. The masks come first because `glClear`
// leaves masked channels and bits untouched.
void GlRenderBackend::Clear(const GlView& view) {
    const Camera& camera = *view.camera;
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    const Color& background = camera.backgroundColor;
    glClearColor(background.r, background.g, background.b, background.a);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox: {
            // The background colour is cleared even with a skybox, so it shows when there is no
            // sky material or `DrawSky` does not know its shader.
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            const Skybox* own = camera.GetComponent<Skybox>();
            // The camera's own skybox wins only if it is enabled and has a material; otherwise the
            // scene's is used.
            Material* sky =
                own && own->enabled() && own->material ? own->material.get() : RenderSettings::skybox();
            if (sky) DrawSky(view, *sky);
            break;
        }
        case CameraClearFlags::SolidColor:
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }
}

// Draws one of two sky shaders with a single program. A plain cubemap is treated as a blend of the
// cubemap with itself at factor 0, so the shader needs no second variant.
void GlRenderBackend::DrawSky(const GlView& view, const Material& sky) {
    const Shader* shader = sky.shader();
    if (!shader) return;
    const bool blended = shader->name() == "Skybox/Blend";
    if (!blended && shader->name() != "Skybox/Cubemap") return;

    Matrix4x4 rotationOnly = view.worldToCamera;
    // Elements 12 to 14 are the translation of the column-major matrix. Without them the sky turns
    // with the camera but never comes nearer.
    rotationOnly[12] = rotationOnly[13] = rotationOnly[14] = 0.0f;
    // Gives null when the property holds no texture or one that is not a cubemap.
    auto cubemapOf = [&](const char* property) { return dynamic_cast<const Cubemap*>(sky.GetTexture(property).get()); };
    const GLuint target = textures_->Cube(cubemapOf(blended ? "_TargetSkybox" : "_Tex"));
    const GLuint current = blended ? textures_->Cube(cubemapOf("_CurrentSkybox")) : target;

    // The sky is drawn before the items and must leave the cleared depth alone, or it could hide
    // them. The disabled depth test is turned on again by `SetBlending` at the first item.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    GlProgram& program = programs_->sky();
    program.Use();
    // Inverted, so that the shader can go from a screen point back to a world direction.
    program.Set("clipToWorld", (view.projection * rotationOnly).inverse());
    program.SetTexture("targetSky", 0, GL_TEXTURE_CUBE_MAP, target);
    program.SetTexture("currentSky", 1, GL_TEXTURE_CUBE_MAP, current);
    program.Set("blend", blended ? sky.GetFloat("_Blend") : 0.0f);
    program.Set("exposure", blended ? 1.0f : sky.GetFloat("_Exposure"));
    program.Set("tint", sky.GetColor("_Tint"));
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// The common starting state of every item, which also undoes the stencil test and colour mask of a
// preceding outline pass. Passes that need something else change it after this call.
void GlRenderBackend::SetBlending(bool transparent) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // the engine's meshes come in either winding
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Transparent items are still tested against depth but do not write it, so they cannot hide
    // one another.
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    if (transparent) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.5
        // + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

void GlRenderBackend::DrawItem(const GlView& view, const Item& item) {
    const Renderer& renderer = *item.renderer;
    if (item.mesh) {
        DrawMesh(view, item);
        return;
    }
    if (const auto* line = dynamic_cast<const LineRenderer*>(&renderer)) DrawLine(view, *line, item.material.get());
    else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer))
        DrawSprite(view, *sprite, item.material.get());
}

// Sets state, program and uniforms for the item's pass, then issues one draw call shared by all
// passes. `Use` precedes the `Set` calls in each case because uniforms go to the program in use.
void GlRenderBackend::DrawMesh(const GlView& view, const Item& item) {
    const Material* found = item.material.get();
    if (!found) return;
    const Material& material = *found;
    const Matrix4x4 modelToClip = view.worldToClip() * item.model;
    const auto* mainTexture = material.GetTexture("_MainTex").get();
    GlProgram* program = nullptr;
    switch (item.pass) {
        case Pass::Unlit:
            SetBlending(item.queue >= kTransparentQueue);
            program = &programs_->unlit();
            program->Use();
            program->Set("modelToClip", modelToClip);
            program->Set("tint", TintOf(&material));
            program->Set("mainTexPlacement", PlacementOf(material, "_MainTex"));
            program->SetTexture("mainTex", 0, GL_TEXTURE_2D, textures_->Texture(mainTexture));
            break;
        case Pass::Lit: {
            SetBlending(item.queue >= kTransparentQueue);
            program = &programs_->lit();
            program->Use();
            program->Set("modelToWorld", item.model);
            // The inverse transpose keeps normals perpendicular under uneven scale. With scale (2,
            // 1, 1) the surface direction (1, -1, 0) becomes (2, -1, 0) and the normal (1, 1, 0)
            // becomes (0.5, 1, 0), whose dot product is still 0; the model matrix itself would
            // give (2, 1, 0) and 3.
            program->Set("normalToWorld", item.model.inverse().transpose());
            program->Set("worldToClip", view.worldToClip());
            program->Set("viewPosition", Vector4{view.position.x, view.position.y, view.position.z, 1});
            program->Set("tint", TintOf(&material));
            program->Set("emission", material.GetColor("_EmissionColor"));
            program->Set("mainTexPlacement", PlacementOf(material, "_MainTex"));
            program->SetTexture("mainTex", 0, GL_TEXTURE_2D, textures_->Texture(mainTexture));
            const Renderer& renderer = *item.renderer;
            const int index = renderer.lightmapIndex;
            // An index outside the list, such as -1, means no lightmap, and the object is lit by
            // the ambient light and the lights instead.
            const Texture2D* lightmap =
                index >= 0 && index < static_cast<int>(lightmaps_.size()) ? lightmaps_[index].get() : nullptr;
            program->SetInt("lightmapped", lightmap ? 1 : 0);
            // The sampler gets the white texture when there is no lightmap, so unit 1 does not
            // keep whatever an earlier draw bound there.
            program->SetTexture("lightmap", 1, GL_TEXTURE_2D, lightmap ? textures_->Texture(lightmap) : textures_->white());
            program->Set("lightmapPlacement", renderer.lightmapScaleOffset);
            lights_.Apply(*program, renderer.sceneObject().layer);
            break;
        }
        case Pass::Mirror:
            // The mirror is drawn opaque whatever its queue number; the queue affects only its
            // place in the order.
            SetBlending(false);
            program = &programs_->mirror();
            program->Use();
            program->Set("modelToClip", modelToClip);
            program->Set("projMatrix", material.GetMatrix("_ProjMatrix"));
            {
                const Vector3 scale = item.renderer->transform().lossyScale();
                program->Set("objectScale", Vector4{scale.x, scale.y, scale.z, 1});
            }
            program->Set("mainTexPlacement", PlacementOf(material, "_MainTex"));
            program->SetTexture("mainTex", 0, GL_TEXTURE_2D, textures_->Texture(mainTexture));
            program->SetTexture("reflectionTex", 1, GL_TEXTURE_2D,
                                textures_->Texture(material.GetTexture("_ReflectionTex").get()));
            break;
        case Pass::OutlineMask:
            // Marks the object's own pixels, seen or hidden, so that the fill goes only around it.
            SetBlending(true);
            // With the depth test off each covered pixel counts as passed, so `GL_REPLACE` writes
            // 1 there even behind other objects. This must come after `SetBlending`, which turns
            // the test on.
            glDisable(GL_DEPTH_TEST);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_ALWAYS, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            program = &programs_->outlineMask();
            program->Use();
            program->Set("modelToClip", modelToClip);
            break;
        case Pass::OutlineFill:
            SetBlending(true);
            glEnable(GL_STENCIL_TEST);
            // Draws only where no mask has left a 1, so the grown shape shows as a rim. The mask
            // has to be drawn earlier in the same view, which the queues or the list order must
            // ensure. The depth test stays on, so nearer opaque objects still cover the rim.
            glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            program = &programs_->outlineFill();
            program->Use();
            program->Set("modelToClip", modelToClip);
            program->Set("width", material.GetFloat("_OutlineWidth"));
            // The view's own size, not the window's, so that the width is right in pixels of an
            // eye target or texture too.
            program->Set("viewportSize", static_cast<float>(view.width), static_cast<float>(view.height));
            program->Set("outlineColour", material.GetColor("_OutlineColor"));
            break;
    }
    // Makes or renews the GPU copy if needed, so a mesh is uploaded only once it is really drawn.
    const GlMeshCache::Copy& gpu = meshes_->Get(*item.mesh);
    glBindVertexArray(gpu.vertexArray);
    // The null pointer is an offset of 0 into the index buffer that belongs to the bound vertex
    // array.
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    // Counts draw calls rather than objects: a mesh with two materials seen by both eyes adds 4.
    ++meshesDrawn_;
}

// Builds the strip anew for each view, since it depends on the view's position; the two eyes
// therefore get different strips.
void GlRenderBackend::DrawLine(const GlView& view, const LineRenderer& line, const Material* material) {
    const std::vector<LineStrip::Vertex> strip = LineStrip::Build(line, view.position);
    if (strip.empty()) return;
    SetBlending(true);
    GlProgram& program = programs_->vertexColour();
    program.Use();
    program.Set("worldToClip", view.worldToClip());
    program.Set("tint", TintOf(material));
    // Scale 1 and offset 0 leave the coordinates as they are when there is no material to ask.
    program.Set("mainTexPlacement", material ? PlacementOf(*material, "_MainTex") : Vector4{1, 1, 0, 0});
    program.SetTexture("mainTex", 0, GL_TEXTURE_2D,
                       textures_->Texture(material ? material->GetTexture("_MainTex").get() : nullptr));
    glBindVertexArray(streamArray_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    // Replaces the buffer's whole storage, so a strip of any length fits and no earlier size has
    // to be remembered.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strip.size() * sizeof(LineStrip::Vertex)), strip.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(strip.size()));
    glBindVertexArray(0);
}

// Shares the program, vertex array and buffer with `DrawLine`. The corners are already in world
// space, so only `worldToClip` is left to apply.
void GlRenderBackend::DrawSprite(const GlView& view, const SpriteRenderer& renderer, const Material* material) {
    if (!renderer.sprite) return;
    const std::vector<LineStrip::Vertex> quad = SpriteQuad(renderer);
    SetBlending(true);
    GlProgram& program = programs_->vertexColour();
    program.Use();
    program.Set("worldToClip", view.worldToClip());
    program.Set("tint", TintOf(material));
    // `SpriteQuad` has already mapped the coordinates to the sprite's part of the texture, so the
    // material's placement is not applied on top.
    program.Set("mainTexPlacement", Vector4{1, 1, 0, 0});
    // The picture comes from the sprite; the material adds only its tint.
    program.SetTexture("mainTex", 0, GL_TEXTURE_2D, textures_->Texture(renderer.sprite->texture()));
    glBindVertexArray(streamArray_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quad.size() * sizeof(LineStrip::Vertex)), quad.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(quad.size()));
    glBindVertexArray(0);
}

// Completes the window after all cameras: eye pictures first, then overlay canvases, and
// brightness last so that it dims everything.
void GlRenderBackend::FinishFrame() {
    if (!ready_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
    if (stereo_) {
        ComposeEyes();
        ui_->DrawOverlayCanvases();
    }
    ApplyBrightness(Screen::brightness());
    glBindVertexArray(0);
}

// Draws each eye's picture into its side of the window through the lens shader. Blending and the
// depth and stencil tests are off, so each pixel of the two viewports is replaced.
void GlRenderBackend::ComposeEyes() {
    const int width = Screen::width(), height = Screen::height();
    const StereoEyes eyes(profile_, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GlProgram& program = programs_->lens();
    program.Use();
    // The shader works from `gl_FragCoord`, which counts from the window's corner and not the
    // viewport's, so both eyes need the size of the whole window.
    program.Set("windowSize", static_cast<float>(width), static_cast<float>(height));
    program.Set("screenSize", eyes.screenSize().x, eyes.screenSize().y);
    program.Set("screenToLens", profile_.screenToLensDistance);
    program.Set("distortion", profile_.k1, profile_.k2);
    glBindVertexArray(emptyVertexArray_);
    for (Eye eye : {Eye::Left, Eye::Right}) {
        const Vector2 centre = eyes.LensCentre(eye);
        // The right eye is placed from the right edge. If the window is 1921 wide and an eye 960,
        // it starts at 961 and the spare column in the middle keeps the black of `BeginFrame`.
        const int left = eye == Eye::Left ? 0 : width - eyes.eyeWidth();
        glViewport(left, 0, eyes.eyeWidth(), height);
        program.Set("lensCentre", centre.x, centre.y);
        program.Set("tangentExtent", eyeExtent_.x, eyeExtent_.y);
        program.SetTexture("eyePicture", 0, GL_TEXTURE_2D, eyes_[static_cast<int>(eye)].colourTexture());
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
}

// Dims the finished window. At 1 or more there is nothing to do, and negative values count as 0,
// which is black.
void GlRenderBackend::ApplyBrightness(float brightness) {
    if (brightness >= 1.0f) return;
    // The picture times the brightness: black drawn over it with the brightness as alpha.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    // Alpha is masked off, so the window keeps the alpha it had.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glEnable(GL_BLEND);
    // The result is the existing colour times the source alpha: at brightness 0.4 a channel of 0.5
    // becomes 0.2.
    glBlendFunc(GL_ZERO, GL_SRC_ALPHA);
    GlProgram& program = programs_->dim();
    program.Use();
    program.Set("brightness", std::max(0.0f, brightness));
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}
