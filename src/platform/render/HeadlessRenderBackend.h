#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/render/CameraRenderRecord.h"
#include "platform/render/DrawRecord.h"
#include "platform/render/RenderBackend.h"

/// The back end of headless runs and tests: draws nothing, records what was asked in
/// the current frame (cleared when the next frame starts), up to kMaxRecords entries a
/// frame (later ones are counted in dropped()). A camera with a target texture that
/// clears to a solid colour fills the texture's pixels with that colour.
class HeadlessRenderBackend : public RenderBackend {
public:
    static constexpr size_t kMaxRecords = 16384;

    void BeginFrame(uint64_t frame) override;
    void BeginCamera(const Camera& camera, int nesting) override;
    void Draw(const Camera& camera, const Renderer& renderer, const std::vector<Ref<Material>>& materials) override;
    void EndCamera(const Camera& camera) override;
    void SetLightmaps(const std::vector<Ref<Texture2D>>& lightmaps) override { lightmaps_ = lightmaps; }

    const std::vector<DrawRecord>& draws() const { return draws_; }
    const std::vector<CameraRenderRecord>& renders() const { return renders_; }
    size_t dropped() const { return dropped_; }
    /// The lightmaps last given (they outlast the frame).
    const std::vector<Ref<Texture2D>>& lightmaps() const { return lightmaps_; }

    /// The draws of one camera in this frame, in order.
    std::vector<const DrawRecord*> DrawsOf(const Camera& camera) const;
    /// How often `camera` drew `renderer` in this frame.
    int CountDraws(const Camera& camera, const Renderer& renderer) const;
    /// How often `camera` rendered in this frame.
    int CountRenders(const Camera& camera) const;

private:
    std::vector<DrawRecord> draws_;
    std::vector<CameraRenderRecord> renders_;
    std::vector<Ref<Texture2D>> lightmaps_;
    std::vector<size_t> open_;  // index into renders_ of each camera rendering now, innermost last
    uint64_t frame_ = 0;
    size_t dropped_ = 0;
};
