#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RuntimeService.h"

class Camera;
class HeadlessRenderBackend;
class RenderBackend;
class Renderer;
class Runtime;
class Texture2D;

/// Draws the frame at FrameStep::Render: every enabled camera on an active object, in
/// the order of its depth (equal depths in the order they were enabled). For each
/// camera, each enabled renderer on an active object whose layer the camera's culling
/// mask holds and whose bounds meet the camera's view volume (from its actual matrices,
/// so a custom or oblique projection culls too) is first announced to its object
/// (Renderer::OnWillRenderObject, with Camera::current() set to this camera) and then,
/// if still enabled, handed to the back end with its materials.
///
/// A handler may render another camera at once (Camera::Render); renders nest up to
/// kMaxRenderDepth levels deep, the frame's own camera being level 1. A render asked
/// for beyond that is refused with a warning (once per frame), which stops runaway
/// recursion such as two mirrors rendering each other.
///
/// It also keeps the scene's baked lightmaps (LightmapSettings) and hands the list to the
/// back end whenever it changes and to every back end that is set.
///
/// The back end is headless until another is set.
class RenderService : public RuntimeService {
public:
    static constexpr int kMaxRenderDepth = 8;

    explicit RenderService(Runtime& runtime);
    ~RenderService() override;

    void OnFrameStep(FrameStep step) override;

    RenderBackend& backend() { return *backend_; }
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    /// The back end when it is the headless one, else nullptr.
    HeadlessRenderBackend* headless();

    /// Renders one camera now (the cameras of the frame come through here too).
    void RenderCamera(Camera& camera);
    /// The whole frame: every camera in depth order.
    void RenderFrame();

    Camera* currentCamera() const { return current_; }
    int renderDepth() const { return depth_; }
    std::vector<Camera*> cameras() const;
    Camera* MainCamera() const;
    /// The frame number of the last frame that rendered (0 before any).
    uint64_t lastRenderedFrame() const { return lastRenderedFrame_; }

    const std::vector<Ref<Texture2D>>& lightmaps() const { return lightmaps_; }
    void SetLightmaps(std::vector<Ref<Texture2D>> lightmaps);
    /// nullptr for an index outside the list or a destroyed lightmap.
    Texture2D* Lightmap(int index) const;

    // Registration, by the components themselves when enabled and disabled.
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);

private:
    void StartFrameIfNew();
    void DrawVisible(Camera& camera);
    bool Draws(const Camera& camera, const Renderer& renderer) const;
    void CompactRenderers();

    Runtime& runtime_;
    std::unique_ptr<RenderBackend> backend_;
    std::vector<Renderer*> renderers_;  // in order of enabling; null where one left
    bool renderersHaveHoles_ = false;
    std::vector<Camera*> cameras_;
    std::vector<Ref<Texture2D>> lightmaps_;
    Camera* current_ = nullptr;
    int depth_ = 0;
    uint64_t frameStarted_ = 0;
    uint64_t lastRenderedFrame_ = 0;
    uint64_t warnedInFrame_ = 0;
};
