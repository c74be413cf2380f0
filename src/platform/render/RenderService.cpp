/*
 * Runs the cameras of a frame and passes the renderers each one sees to the back end. RenderFrame
 * sorts the cameras and sends them through RenderCamera, which also serves renders started by
 * handlers and so has to be re-entrant: it saves the current camera and counts the depth.
 * DrawVisible walks the renderer list by index while handlers may add or remove entries, so
 * removal leaves a hole that CompactRenderers closes later.
 */
#include "platform/render/RenderService.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/HeadlessRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"

RenderService::RenderService(Runtime& runtime)
    : runtime_(runtime), backend_(std::make_unique<HeadlessRenderBackend>()) {}

// Components can outlive the service, so their back pointers are cleared; only the renderer list
// can contain nulls.
RenderService::~RenderService() {
    for (Renderer* renderer : renderers_)
        if (renderer) renderer->service_ = nullptr;
    for (Camera* camera : cameras_) camera->service_ = nullptr;
}

void RenderService::OnFrameStep(FrameStep step) {
    if (step == FrameStep::Render) RenderFrame();
}

void RenderService::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // Ignoring null keeps `backend_` set at all times, which the other methods rely on when they
    // dereference it unchecked.
    if (!backend) return;
    backend_ = std::move(backend);
    backend_->SetLightmaps(lightmaps_);
}

void RenderService::SetLightmaps(std::vector<Ref<Texture2D>> lightmaps) {
    lightmaps_ = std::move(lightmaps);
    backend_->SetLightmaps(lightmaps_);
}

Texture2D* RenderService::Lightmap(int index) const {
    if (index < 0 || index >= static_cast<int>(lightmaps_.size())) return nullptr;
    return lightmaps_[static_cast<size_t>(index)].get();
}

HeadlessRenderBackend* RenderService::headless() { return dynamic_cast<HeadlessRenderBackend*>(backend_.get()); }

// Called by both RenderFrame and RenderCamera, so a camera rendered by hand before the frame's own
// step still comes after BeginFrame, and the second call in that frame does nothing.
void RenderService::StartFrameIfNew() {
    const uint64_t frame = runtime_.frameCount();
    if (frame == frameStarted_) return;
    frameStarted_ = frame;
    backend_->BeginFrame(frame);
}

void RenderService::RenderFrame() {
    StartFrameIfNew();
    CompactRenderers();
    lastRenderedFrame_ = runtime_.frameCount();
    // Cameras may be enabled or disabled by the handlers of earlier ones: take the
    // frame's list first and skip the ones that left it since.
    std::vector<Ref<Camera>> order;
    for (Camera* camera : cameras_) order.emplace_back(camera);
    // Depths 0, −1, 0 render as second, first, third: the stable sort keeps the enabling order
    // among equals.
    std::stable_sort(order.begin(), order.end(),
                     [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth < b->depth; });
    for (const Ref<Camera>& camera : order)
        if (Camera* live = camera.get(); live && live->service_ == this) RenderCamera(*live);
}

void RenderService::RenderCamera(Camera& camera) {
    StartFrameIfNew();
    // `depth_` counts the renders already open, so the eighth level still runs, with nesting 7,
    // and the ninth is refused.
    if (depth_ >= kMaxRenderDepth) {
        if (warnedInFrame_ != runtime_.frameCount()) {
            warnedInFrame_ = runtime_.frameCount();
            Log::Warning("Camera '" + camera.sceneObject().name() + "': renders nest deeper than " +
                         std::to_string(kMaxRenderDepth) + " levels; the render is skipped");
        }
        return;
    }
    // Only the outermost render may close holes; in a nested one, an outer DrawVisible is still
    // using its index into the list.
    if (depth_ == 0) CompactRenderers();
    Camera* outer = current_;
    current_ = &camera;
    ++depth_;
    backend_->BeginCamera(camera, depth_ - 1);
    DrawVisible(camera);
    backend_->EndCamera(camera);
    --depth_;
    current_ = outer;
}

// The mask has one bit per layer: layer 3 is tested against 1 << 3 = 8.
bool RenderService::Draws(const Camera& camera, const Renderer& renderer) const {
    const SceneObject& object = renderer.sceneObject();
    return renderer.IsAlive() && renderer.enabled() && object.activeInHierarchy() &&
           (camera.cullingMask & (1 << object.layer)) != 0;
}

void RenderService::DrawVisible(Camera& camera) {
    // The frustum is built once, so a handler that moves the camera does not change the culling of
    // this render.
    const Frustum frustum(camera.worldToClip());
    const Ref<Camera> alive(camera);
    // Renderers enabled by a handler join from the next camera on.
    const size_t count = renderers_.size();
    for (size_t i = 0; i < count && alive; ++i) {
        Renderer* renderer = renderers_[i];
        if (!renderer || !Draws(camera, *renderer) || !frustum.Intersects(renderer->bounds())) continue;
        renderer->OnWillRenderObject();
        // The handlers may have disabled or destroyed it, or the camera.
        renderer = renderers_[i];
        if (!renderer || !alive || !Draws(camera, *renderer)) continue;
        renderer->drawnInFrame_ = runtime_.frameCount();
        backend_->Draw(camera, *renderer, renderer->sharedMaterials());
    }
}

void RenderService::CompactRenderers() {
    if (!renderersHaveHoles_) return;
    std::erase(renderers_, nullptr);
    // Remove finds a renderer by its stored index, so the indices must follow the move: in [A,
    // null, B], B goes from 2 to 1.
    for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->serviceIndex_ = i;
    renderersHaveHoles_ = false;
}

std::vector<Camera*> RenderService::cameras() const { return cameras_; }

Camera* RenderService::MainCamera() const {
    for (Camera* camera : cameras_)
        if (camera->sceneObject().tag == "MainCamera") return camera;
    return nullptr;
}

void RenderService::Add(Renderer& renderer) {
    // A renderer belongs to one service at a time; adding it again moves it to the end of the
    // list.
    if (renderer.service_) renderer.service_->Remove(renderer);
    renderer.service_ = this;
    renderer.serviceIndex_ = renderers_.size();
    renderers_.push_back(&renderer);
}

void RenderService::Remove(Renderer& renderer) {
    if (renderer.service_ != this) return;
    renderer.service_ = nullptr;
    const size_t index = renderer.serviceIndex_;
    if (index >= renderers_.size() || renderers_[index] != &renderer) return;
    // Renders walk the list by index: leave a hole, closed before the next outermost render.
    renderers_[index] = nullptr;
    renderersHaveHoles_ = true;
}

void RenderService::Add(Camera& camera) {
    if (camera.service_) camera.service_->Remove(camera);
    camera.service_ = this;
    cameras_.push_back(&camera);
}

void RenderService::Remove(Camera& camera) {
    if (camera.service_ != this) return;
    camera.service_ = nullptr;
    // Erasing at once is fine here, unlike for renderers, because RenderFrame walks its own list
    // of references.
    std::erase(cameras_, &camera);
}
