#pragma once
#include "overview/SceneFaults.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

class Canvas;

/// Keeps a map point over its place on the aircraft model: every frame the target's
/// world position is projected through the main camera into the viewport (0 … 1, the
/// depth ignored, so a target behind the camera still lands somewhere) and scaled by the
/// canvas size into this object's anchored position. That places the point over its
/// target when the point is anchored to the canvas's lower-left corner.
///
/// Without a canvas, a target or a main camera the point stays where it is; the fault
/// is logged once.
class PointFallow : public Component {
public:
    /// The screen canvas that holds the point.
    Ref<Canvas> canvas;
    /// The place on the model that the point marks.
    Ref<SceneObject> Target;

    static void Reflect(TypeBuilder<PointFallow>& type);

protected:
    void Start() override;
    void Update() override;

private:
    /// False without a canvas to read.
    bool ReadCanvasSize();
    void Follow();

    /// Size of the canvas's rect transform, refreshed every frame.
    Vector2 canvasSize{};
    SceneFaults faults_;
};
