#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector4.h"

class GlProgram;

/// The lights of the frame as the lit shader takes them: enabled lights on active objects,
/// at most kMaxLights (the brightest first). Directional lights shine along their
/// object's forward axis; point and spot lights fade out towards their range, spots also
/// towards the edge of their cone.
class SceneLights {
public:
    static constexpr int kMaxLights = 8;

    /// Collects the lights of the current runtime.
    void Gather();
    /// Sets the lights that light objects of `layer`, and the ambient light, on the program in use.
    void Apply(GlProgram& program, int layer) const;
    int count() const { return static_cast<int>(lights_.size()); }

private:
    struct Packed {
        Vector4 position;   // xyz: position, or the direction towards the light (w = 0)
        Vector4 colour;     // rgb: colour × intensity, a: range
        Vector4 spot;       // xyz: the direction the spot shines in, w: cosine of its half angle (−2: no cone)
        int cullingMask;
    };
    std::vector<Packed> lights_;
};
