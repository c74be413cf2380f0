#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "CabinBox.h"
#include "CabinHit.h"
#include "CabinLayout.h"

/// A cabin made of analytic shapes (the hull cylinder, floor, ceiling, end walls and
/// boxes) that rays are cast against.
class CabinScene {
public:
    explicit CabinScene(CabinLayout layout);

    const CabinLayout& layout() const { return layout_; }
    /// The nearest surface along the unit direction from `origin`.
    CabinHit Trace(const glm::vec3& origin, const glm::vec3& direction) const;
    /// True when a seat stands above this floor point (its shadow).
    bool UnderSeat(const glm::vec3& floorPoint) const;

private:
    struct Cluster {
        CabinBox bounds;
        std::vector<CabinBox> boxes;
    };

    void TraceHull(const glm::vec3& origin, const glm::vec3& direction, CabinHit& hit) const;
    void TracePlanes(const glm::vec3& origin, const glm::vec3& direction, CabinHit& hit) const;
    void TraceBoxes(const glm::vec3& origin, const glm::vec3& direction, CabinHit& hit) const;
    static void TakeBox(const CabinBox& box, int index, const glm::vec3& origin, const glm::vec3& direction,
                        const glm::vec3& inverse, CabinHit& hit);
    Surface WallSurfaceAt(const glm::vec3& point, glm::vec2& local, int& index) const;
    Surface EndWallSurfaceAt(const glm::vec3& point, bool front) const;

    CabinLayout layout_;
    std::vector<Cluster> clusters_;
};
