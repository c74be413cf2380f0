#pragma once

/// Implemented by components that want to know when a camera is about to draw their
/// object: for every camera that draws one of the object's renderers, the engine calls
/// OnWillRenderObject on every component of that object that implements this, during
/// that camera's render (Camera::current() is the camera). It is called whether or not
/// the handler itself is enabled, and while a scene is edited too; a handler checks its
/// own state.
class WillRenderObjectHandler {
public:
    virtual ~WillRenderObjectHandler() = default;
    virtual void OnWillRenderObject() = 0;
};
