#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Camera;
class RectTransform;
template <class T>
class TypeBuilder;

/// Where a canvas draws: over the whole screen, on a plane in front of a camera, or as a
/// rectangle placed in the world by its transform.
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

/// The root of a user-interface tree (an object with a rect transform). A screen-space
/// root canvas covers the screen: at each events step, and when enabled, its rect
/// transform takes the screen size divided by the scale factor, with its lower-left corner
/// at canvas point (0, 0), so canvas units times the scale factor are screen pixels.
/// A canvas under another canvas draws into that one's space (a nested canvas).
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// The camera of a screen-space camera canvas, and the event camera of a world-space
    /// one (empty: the main camera).
    Ref<Camera> worldCamera;
    /// Distance of a screen-space camera canvas in front of its camera.
    float planeDistance = 100.0f;
    /// Among overlapping canvases, the higher order is in front.
    int sortingOrder = 0;
    /// Screen pixels per canvas unit of a screen-space canvas (a canvas scaler sets it).
    float scaleFactor = 1.0f;

    RectTransform* rectTransform() const;
    /// No enabled canvas above it in the hierarchy.
    bool isRootCanvas() const;
    /// The topmost enabled canvas of this canvas's hierarchy (itself for a root).
    const Canvas& rootCanvas() const;
    /// The render mode that counts: the root's; a screen-space camera canvas without a
    /// camera draws as an overlay.
    RenderMode effectiveRenderMode() const;
    bool isOverlay() const { return effectiveRenderMode() == RenderMode::ScreenSpaceOverlay; }
    /// The camera through which pointers see this canvas: none for an overlay, the canvas
    /// camera for a screen-space camera canvas, worldCamera or else the main camera for a
    /// world-space one.
    Camera* eventCamera() const;

    /// Sizes a screen-space root canvas to the screen (a canvas scaler on it first sets the
    /// scale factor); other canvases are left as they are.
    void FitToScreen();

    /// The nearest enabled canvas on `object` or its ancestors.
    static Canvas* Of(const SceneObject& object);

    static void Reflect(TypeBuilder<Canvas>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool RunInEditMode() const override { return true; }
};
