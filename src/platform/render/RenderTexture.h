#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Color32.h"
#include "platform/render/Texture.h"

enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, Default = 7 };

/// A texture that cameras (or a video player) draw into. It holds a copy of its pixels
/// in memory, which the headless back end clears and Texture2D::ReadPixels reads; the
/// graphics device's side comes with the real back end. Created lazily: Create()
/// allocates, Release() frees the pixels (the asset itself stays), a camera drawing into
/// it creates it again.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 24, RenderTextureFormat format = RenderTextureFormat::ARGB32);

    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }
    /// Size changes take effect at the next Create() (a created texture is released).
    void SetSize(int width, int height);

    /// A flag for the graphics device (mipmaps and wrapping need power-of-two sizes).
    bool isPowerOfTwo = false;

    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

    const std::vector<Color32>& pixels() const { return pixels_; }
    std::vector<Color32>& pixels() { return pixels_; }
    void Fill(const Color& color);
    /// How often a camera has rendered into this texture.
    uint64_t renderCount() const { return renderCount_; }
    void CountRender() { ++renderCount_; }

    /// The texture that reads and writes of "the current target" use; nullptr is the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* texture);

    /// A pooled texture of this size and depth: one handed back earlier when there is one.
    static RenderTexture& GetTemporary(int width, int height, int depth = 0);
    static void ReleaseTemporary(RenderTexture& texture);

private:
    int depth_;
    RenderTextureFormat format_;
    bool created_ = false;
    std::vector<Color32> pixels_;
    uint64_t renderCount_ = 0;
};
