#pragma once
#include <epoxy/gl.h>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

class Camera;

/// Which picture a view draws.
enum class ViewKind { Window, LeftEye, RightEye, Texture };

/// One picture of one camera: the window, an eye's picture of the head-mounted view, or a
/// render texture. While it draws, its framebuffer is bound and the viewport covers it.
struct GlView {
    const Camera* camera = nullptr;
    ViewKind kind = ViewKind::Window;
    Matrix4x4 worldToCamera = Matrix4x4::identity();
    Matrix4x4 projection = Matrix4x4::identity();
    /// Where the view is seen from, in the world.
    Vector3 position;
    GLuint framebuffer = 0;
    int width = 0;
    int height = 0;

    Matrix4x4 worldToClip() const { return projection * worldToCamera; }
    bool isEye() const { return kind == ViewKind::LeftEye || kind == ViewKind::RightEye; }
};
