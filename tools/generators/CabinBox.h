#pragma once
#include <glm/vec3.hpp>

#include "Surface.h"

/// An axis-aligned box of the cabin: a seat part, a bin, a partition.
struct CabinBox {
    glm::vec3 low{};
    glm::vec3 high{};
    Surface surface = Surface::None;

    /// Grows this box to hold `other`.
    void Enclose(const CabinBox& other);
    /// The distance along the ray to the entry point, or a negative number for a miss;
    /// `axis` gets the axis (0, 1, 2) of the face entered. A ray starting inside misses.
    float Entry(const glm::vec3& origin, const glm::vec3& inverseDirection, int& axis) const;
    /// Like Entry, but a ray starting inside enters at distance 0.
    float EntryOrInside(const glm::vec3& origin, const glm::vec3& inverseDirection) const;
};
