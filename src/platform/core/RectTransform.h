#pragma once
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"

/// The transform of a user-interface element: a rectangle placed by anchors in its
/// parent's rectangle, offset by the anchored position, sized by the size delta.
class RectTransform : public Transform {
public:
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};

    /// The rectangle in the parent's local space: (x, y, width, height) of its lower-left
    /// corner and size, from the parent's rectangle (a parent without one counts as empty).
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };
    Rect rect() const;
    /// The rectangle in the canvas space of the root rect transform.
    Rect CanvasRect() const;

    static void Reflect(TypeBuilder<RectTransform>& type);
};
