/*
 * Computes a rectangle from anchors, pivot and size delta, each time from the parent's current
 * values, as nothing is cached. Both rect and CanvasRect recurse up the chain until a parent is
 * not a RectTransform.
 */
#include "platform/core/RectTransform.h"

#include "platform/core/TypeRegistry.h"

RectTransform::Rect RectTransform::rect() const {
    Rect parentRect;
    if (auto* parentRectTransform = dynamic_cast<RectTransform*>(parent())) {
        Rect own = parentRectTransform->rect();
        // Only the parent's size matters here, because the result is relative to its lower-left
        // corner.
        parentRect = {0, 0, own.width, own.height};
    }
    float minX = parentRect.x + parentRect.width * anchorMin.x;
    float maxX = parentRect.x + parentRect.width * anchorMax.x;
    float minY = parentRect.y + parentRect.height * anchorMin.y;
    float maxY = parentRect.y + parentRect.height * anchorMax.y;
    // The size delta adds to the anchor span: anchors 0 and 1 in an 800 wide parent with delta -20
    // give 780.
    float width = (maxX - minX) + sizeDelta.x;
    float height = (maxY - minY) + sizeDelta.y;
    // The pivot sits at the anchors' reference point plus the anchored position.
    float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    // With default fields in an 800 by 600 parent, the pivot is (400, 300) and the result (350,
    // 250, 100, 100).
    return {pivotX - width * pivot.x, pivotY - height * pivot.y, width, height};
}

RectTransform::Rect RectTransform::CanvasRect() const {
    Rect own = rect();
    if (auto* parentRectTransform = dynamic_cast<RectTransform*>(parent())) {
        Rect parentCanvas = parentRectTransform->CanvasRect();
        own.x += parentCanvas.x;
        own.y += parentCanvas.y;
    }
    return own;
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
    type.field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot);
}
