/*
 * Holds a line's points and gradient, and works out the box around them. The start and end colours
 * are not stored separately: they are read from and written to the outer keys of the gradient, so
 * they change with it. Reflection exposes the points and gradient as private fields, and the count
 * and end colours as properties over the same data.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/TypeBuilder.h"

// Without the lower limit, a negative count would turn into a huge size_t.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("LineRenderer: no position " + std::to_string(index) + " of " +
                                std::to_string(positionCount()));
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("LineRenderer: no position " + std::to_string(index) + " of " +
                                std::to_string(positionCount()));
    positions_[static_cast<size_t>(index)] = position;
}

namespace {
/// Sets the colour (without alpha) and alpha of the gradient's first or last keys.
void SetEnd(Gradient& gradient, const Color& color, bool atStart) {
    std::vector<GradientColorKey> colors = gradient.colorKeys();
    std::vector<GradientAlphaKey> alphas = gradient.alphaKeys();
    // An empty list gets a key at the end being set. As it is then the only key, it gives the
    // whole line that value.
    if (colors.empty()) colors.push_back({Color::white(), atStart ? 0.0f : 1.0f});
    if (alphas.empty()) alphas.push_back({1.0f, atStart ? 0.0f : 1.0f});
    // With a single key, front and back are the same one, so setting the start colour also changes
    // the end colour.
    GradientColorKey& colorKey = atStart ? colors.front() : colors.back();
    GradientAlphaKey& alphaKey = atStart ? alphas.front() : alphas.back();
    // The alpha goes to the alpha key alone; the colour key gets a plain 1.
    colorKey.color = {color.r, color.g, color.b, 1.0f};
    alphaKey.alpha = color.a;
    gradient.SetKeys(std::move(colors), std::move(alphas));
}

// Reads the outer keys directly and falls back to white and alpha 1 for empty lists, without
// adding keys as SetEnd does.
Color EndOf(const Gradient& gradient, bool atStart) {
    std::vector<GradientColorKey> colors = gradient.colorKeys();
    std::vector<GradientAlphaKey> alphas = gradient.alphaKeys();
    Color rgb = colors.empty() ? Color::white() : (atStart ? colors.front() : colors.back()).color;
    float alpha = alphas.empty() ? 1.0f : (atStart ? alphas.front() : alphas.back()).alpha;
    return {rgb.r, rgb.g, rgb.b, alpha};
}
}  // namespace

Color LineRenderer::startColor() const { return EndOf(gradient_, true); }
void LineRenderer::SetStartColor(const Color& color) { SetEnd(gradient_, color, true); }
Color LineRenderer::endColor() const { return EndOf(gradient_, false); }
void LineRenderer::SetEndColor(const Color& color) { SetEnd(gradient_, color, false); }

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return PointBounds();
    std::vector<Vector3> world = positions_;
    if (!useWorldSpace)
        for (Vector3& point : world) point = transform().TransformPoint(point);
    Bounds box = Bounds::Around(world.data(), world.size());
    // Makes room for the line's thickness, using the wider end: widths 0.5 and 2 with a multiplier
    // of 1.5 expand the box by 3.
    box.Expand(std::max(startWidth, endWidth) * widthMultiplier);
    return box;
}

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& type) {
    type.privateField("positions", &LineRenderer::positions_)
        .privateField("colorGradient", &LineRenderer::gradient_)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("widthMultiplier", &LineRenderer::widthMultiplier)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .property("positionCount", &LineRenderer::positionCount, &LineRenderer::SetPositionCount)
        .property("startColor", &LineRenderer::startColor, &LineRenderer::SetStartColor)
        .property("endColor", &LineRenderer::endColor, &LineRenderer::SetEndColor);
}
