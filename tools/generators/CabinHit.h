#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Surface.h"

/// The nearest surface along a ray: where, which way it faces, and coordinates on the
/// surface that patterns use (window-local for windows, metres elsewhere).
struct CabinHit {
    float distance = 1e30f;
    glm::vec3 point{};
    glm::vec3 normal{};
    Surface surface = Surface::None;
    glm::vec2 local{};
    /// Which window (or seat block) was hit, for per-item variation.
    int index = 0;
};
