#pragma once
#include <epoxy/gl.h>

/// An offscreen picture to draw into: a colour texture (RGBA, linear filtering, clamped)
/// with a depth and stencil buffer. Made at its first Resize; resizing to the size it
/// has keeps its contents.
class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    /// Makes or remakes the buffers for that size (at least 1 × 1).
    void Resize(int width, int height);
    /// Binds the framebuffer for drawing.
    void Bind() const;

    GLuint framebuffer() const { return framebuffer_; }
    GLuint colourTexture() const { return colour_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Free();

    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depthStencil_ = 0;
    int width_ = 0;
    int height_ = 0;
};
