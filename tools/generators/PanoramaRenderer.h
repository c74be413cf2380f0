#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "CabinShader.h"
#include "CubeFace.h"

/// Renders cube faces of a cabin seen from one eye point.
class PanoramaRenderer {
public:
    PanoramaRenderer(const CabinShader& shader, const glm::vec3& eye) : shader_(shader), eye_(eye) {}

    /// The colour along a direction (any length) from the eye.
    glm::vec3 ColourToward(const glm::vec3& direction) const;
    /// A square face of `size` pixels, RGB bytes, top row first. Each pixel averages the
    /// rays through its four corners and its centre, which smooths the edges at little
    /// cost since neighbours share corners.
    std::vector<uint8_t> RenderFace(CubeFace face, int size) const;

private:
    const CabinShader& shader_;
    glm::vec3 eye_;
};
