#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Gradient.h"
#include "platform/render/Renderer.h"

/// Draws a line through its points, coloured along its length by a gradient and
/// narrowing from `startWidth` to `endWidth`. Points are world positions, or positions
/// in the object's space when `useWorldSpace` is off.
class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Grows with points at the origin, or drops the last ones.
    void SetPositionCount(int count);
    /// Index out of range throws std::out_of_range.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }

    /// A copy of the line's gradient; give it back with SetColorGradient.
    Gradient colorGradient() const { return gradient_; }
    void SetColorGradient(const Gradient& gradient) { gradient_ = gradient; }
    /// The colour of the first colour key with the alpha of the first alpha key.
    Color startColor() const;
    /// Sets the first colour key's colour and the first alpha key's alpha.
    void SetStartColor(const Color& color);
    Color endColor() const;
    void SetEndColor(const Color& color);

    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    bool useWorldSpace = true;
    bool loop = false;

    Bounds bounds() const override;

    static void Reflect(TypeBuilder<LineRenderer>& type);

private:
    std::vector<Vector3> positions_{{0, 0, 0}, {0, 0, 1}};
    Gradient gradient_;
};
