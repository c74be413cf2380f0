#pragma once
#include "platform/ui/BaseRaycaster.h"

class Canvas;
class Graphic;
template <class T>
class TypeBuilder;

/// The raycaster of a canvas (on the canvas's object): hits the graphics of that canvas
/// (not those of canvases nested in it, which need their own) that are raycast targets,
/// are not behind a canvas group that lets raycasts through, and whose rect holds the
/// pointer. Screen-space canvases are hit in screen pixels; world-space ones where the
/// event camera's ray meets each graphic's plane. Later graphics (drawn on top) come first.
class GraphicRaycaster : public BaseRaycaster {
public:
    /// Skip world-space graphics seen from behind.
    bool ignoreReversedGraphics = true;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;
    Canvas* canvas() const;

    static void Reflect(TypeBuilder<GraphicRaycaster>& type);

private:
    bool Accepts(const Graphic& graphic, const Canvas& canvas) const;
};
