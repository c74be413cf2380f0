#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class LineRenderer;

/// The ribbon a line renderer draws, facing a viewer: two vertices per point, one each
/// side of the line, half the width there apart from it. Along the line (by distance, 0 at
/// the first point, 1 at the last) the width goes from startWidth to endWidth (times the
/// multiplier) and the colour follows the gradient. A looping line ends at its first point
/// again. Drawn as a triangle strip.
class LineStrip {
public:
    struct Vertex {
        Vector3 position;
        Color colour;
        Vector2 uv;  // u along the line 0 … 1, v 0 on the left side and 1 on the right
    };

    static std::vector<Vertex> Build(const LineRenderer& line, const Vector3& viewer);
};
