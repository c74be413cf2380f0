/*
 * Turns the points of a line into a strip that faces the viewer: they are brought to world space,
 * measured by distance and then widened sideways into vertex pairs. Everything is computed from
 * the arguments, so nothing is kept between calls.
 */
#include "viewer/LineStrip.h"

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/LineRenderer.h"

namespace {

std::vector<Vector3> WorldPoints(const LineRenderer& line) {
    std::vector<Vector3> points = line.positions();
    if (!line.useWorldSpace)
        for (Vector3& point : points) point = line.transform().TransformPoint(point);
    // The repeated first point has its own fraction, 1, so the closing segment reaches the end
    // width and colour there.
    if (line.loop && points.size() > 2) points.push_back(points.front());
    return points;
}

/// Distance along the line at each point, as a fraction of the whole length (spread
/// evenly when the points all coincide).
std::vector<float> Fractions(const std::vector<Vector3>& points) {
    std::vector<float> along(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    const float length = along.empty() ? 0.0f : along.back();
    // Points at distances 0, 1 and 4 give 0, 0.25 and 1; three coinciding points give 0, 0.5 and
    // 1. A single point would divide 0 by 0, which Build prevents by returning early.
    for (size_t i = 0; i < along.size(); ++i)
        along[i] = length > 0.0f ? along[i] / length : static_cast<float>(i) / static_cast<float>(along.size() - 1);
    return along;
}

// Adds unit vectors, so that at a corner a long segment does not outweigh a short one; an end
// point has just one segment to go by.
Vector3 DirectionAt(const std::vector<Vector3>& points, size_t i) {
    const Vector3 before = i > 0 ? points[i] - points[i - 1] : Vector3::zero();
    const Vector3 after = i + 1 < points.size() ? points[i + 1] - points[i] : Vector3::zero();
    return before.normalized() + after.normalized();
}

}  // namespace

std::vector<LineStrip::Vertex> LineStrip::Build(const LineRenderer& line, const Vector3& viewer) {
    const std::vector<Vector3> points = WorldPoints(line);
    std::vector<Vertex> strip;
    if (points.size() < 2) return strip;
    const std::vector<float> along = Fractions(points);
    const Gradient gradient = line.colorGradient();
    strip.reserve(points.size() * 2);
    for (size_t i = 0; i < points.size(); ++i) {
        const float t = along[i];
        const Vector3 towardViewer = viewer - points[i];
        Vector3 side = Vector3::Cross(DirectionAt(points, i), towardViewer).normalized();
        // The cross product vanishes where the line runs straight at the viewer; without a
        // substitute both vertices would fall on the point itself.
        if (side.sqrMagnitude() == 0.0f) side = Vector3::right();
        const float halfWidth = Mathf::Lerp(line.startWidth, line.endWidth, t) * line.widthMultiplier * 0.5f;
        const Color colour = gradient.Evaluate(t);
        strip.push_back({points[i] - side * halfWidth, colour, {t, 0.0f}});
        strip.push_back({points[i] + side * halfWidth, colour, {t, 1.0f}});
    }
    return strip;
}
