#pragma once
#include "TriangleMesh.h"

/// A twin-engine airliner made of lofted tubes and tapered panels: the fuselage along z
/// with the nose at +z, the wings along x, the fin up +y, two engines under the wings.
/// About 6.4 units long and 6 across, resting around the origin.
class AircraftModel {
public:
    static constexpr float kLength = 6.4f;
    static constexpr float kSpan = 6.0f;

    static TriangleMesh Build();
};
