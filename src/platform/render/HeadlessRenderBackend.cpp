/*
 * Records each camera render and draw of a frame in place of real graphics work. BeginFrame
 * empties the records, then BeginCamera and EndCamera bracket the draws of a camera and may nest.
 * The stack open_ links each draw to the innermost open camera through an index into renders_. The
 * queries scan these records by object identity.
 */
#include "platform/render/HeadlessRenderBackend.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"

void HeadlessRenderBackend::BeginFrame(uint64_t frame) {
    frame_ = frame;
    draws_.clear();
    renders_.clear();
    open_.clear();
    dropped_ = 0;
}

void HeadlessRenderBackend::BeginCamera(const Camera& camera, int nesting) {
    if (RenderTexture* target = camera.targetTexture.get()) {
        // Target textures are handled before the record limit is checked, so they are filled or
        // created and counted even when the render itself is dropped.
        if (camera.clearFlags == CameraClearFlags::SolidColor) target->Fill(camera.backgroundColor);
        else if (!target->IsCreated()) target->Create();
        target->CountRender();
    }
    if (renders_.size() >= kMaxRecords) {
        ++dropped_;
        // The largest size_t marks a camera without a record. It must still be pushed, because
        // EndCamera pops one entry per camera and would otherwise close the outer one.
        open_.push_back(static_cast<size_t>(-1));
        return;
    }
    open_.push_back(renders_.size());
    renders_.push_back({frame_, nesting, Ref<Camera>(const_cast<Camera*>(&camera)), camera.sceneObject().name(),
                        camera.targetTexture, camera.cullingMask, QualitySettings::pixelLightCount(),
                        GL::invertCulling(), 0});
}

void HeadlessRenderBackend::Draw(const Camera& camera, const Renderer& renderer,
                                 const std::vector<Ref<Material>>& materials) {
    // Counts the draw on its camera's record even if the draw list is full; the bounds test skips
    // the marker of a dropped camera.
    if (!open_.empty() && open_.back() < renders_.size()) ++renders_[open_.back()].draws;
    if (draws_.size() >= kMaxRecords) {
        ++dropped_;
        return;
    }
    draws_.push_back({frame_, static_cast<int>(open_.empty() ? 0 : open_.size() - 1),
                      Ref<Camera>(const_cast<Camera*>(&camera)), camera.sceneObject().name(),
                      Ref<Renderer>(const_cast<Renderer*>(&renderer)), renderer.sceneObject().name(), materials,
                      camera.targetTexture, GL::invertCulling()});
}

void HeadlessRenderBackend::EndCamera(const Camera&) {
    if (!open_.empty()) open_.pop_back();
}

// The pointers lead into draws_, so a later Draw or BeginFrame can invalidate them.
std::vector<const DrawRecord*> HeadlessRenderBackend::DrawsOf(const Camera& camera) const {
    std::vector<const DrawRecord*> found;
    for (const DrawRecord& record : draws_)
        if (record.camera == &camera) found.push_back(&record);
    return found;
}

int HeadlessRenderBackend::CountDraws(const Camera& camera, const Renderer& renderer) const {
    int count = 0;
    for (const DrawRecord& record : draws_)
        if (record.camera == &camera && record.renderer == &renderer) ++count;
    return count;
}

int HeadlessRenderBackend::CountRenders(const Camera& camera) const {
    int count = 0;
    for (const CameraRenderRecord& record : renders_)
        if (record.camera == &camera) ++count;
    return count;
}
