#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Ray.h"

/// A bounding-volume tree over numbered axis-aligned boxes, for ray queries: a query visits
/// only the items whose boxes the ray may reach. Items keep their numbers from Build to
/// Build; a moved item's box is replaced with SetBox and the inner boxes follow at Refit.
///
/// The ray test is conservative (it may let through a box the ray just misses, never the
/// other way round), so the caller's exact test decides.
class BoundingVolumeTree {
public:
    struct Box {
        float min[3];
        float max[3];

        /// A box no ray reaches.
        static Box Empty();
    };

    /// A ray prepared for many box tests.
    struct Probe {
        explicit Probe(const Ray& ray);
        /// Whether the ray meets `box` at a distance in [0, maxDistance].
        bool Reaches(const Box& box, float maxDistance) const;

        float origin[3];
        float inverse[3];
        bool positive[3];
    };

    /// Replaces every item: item i gets `boxes[i]`.
    void Build(const std::vector<Box>& boxes);
    void SetBox(uint32_t item, const Box& box) { leafBoxes_[slotOf_[item]] = box; }
    /// Brings every inner box up to date with the items' boxes.
    void Refit();
    size_t size() const { return slotOf_.size(); }

    /// Calls `visit(item, box)` for each item whose box the ray may reach within `reach()`,
    /// read afresh before each node, so that a visit may shorten the ray. Nearer parts of
    /// the tree come first, so that shortening prunes early.
    template <class Reach, class Visit>
    void Traverse(const Probe& probe, Reach reach, Visit visit) const;

private:
    /// A leaf (count > 0) holds leaf slots [first, first + count); an inner node's left
    /// child follows it and its right child is at `first`.
    struct Node {
        Box box;
        uint32_t first;
        uint16_t count;
        uint16_t axis;  // an inner node's split axis: its left child lies lower on it
    };
    static constexpr int kLeafSize = 4;
    static constexpr int kMaxDepth = 64;

    /// An item with its box's centre, as the build sorts them.
    struct Centred {
        float centre[3];
        uint32_t item;
    };
    uint32_t BuildNode(uint32_t begin, uint32_t end, const std::vector<Box>& boxes, int depth);

    std::vector<Node> nodes_;
    std::vector<uint32_t> items_;  // by leaf slot
    std::vector<Box> leafBoxes_;   // by leaf slot, so that a leaf reads one run
    std::vector<uint32_t> slotOf_;  // by item
    std::vector<Centred> building_;
};

inline bool BoundingVolumeTree::Probe::Reaches(const Box& box, float maxDistance) const {
    // Rounding of each slab distance stays within 3 ulp; widening the far one by that much
    // keeps the test conservative. A NaN (a ray in a slab's plane) leaves the range as it is.
    constexpr float kWiden = 1.0f + 2.0f * (3.0f * 0x1p-24f) / (1.0f - 3.0f * 0x1p-24f);
    float t0 = 0.0f, t1 = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float lower = positive[axis] ? box.min[axis] : box.max[axis];
        const float upper = positive[axis] ? box.max[axis] : box.min[axis];
        const float tNear = (lower - origin[axis]) * inverse[axis];
        const float tFar = (upper - origin[axis]) * inverse[axis] * kWiden;
        t0 = tNear > t0 ? tNear : t0;
        t1 = tFar < t1 ? tFar : t1;
    }
    return t0 <= t1;
}

template <class Reach, class Visit>
void BoundingVolumeTree::Traverse(const Probe& probe, Reach reach, Visit visit) const {
    if (nodes_.empty()) return;
    uint32_t stack[kMaxDepth + 1];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[stack[--top]];
        if (!probe.Reaches(node.box, reach())) continue;
        if (node.count > 0) {
            for (uint32_t slot = node.first; slot < node.first + node.count; ++slot)
                if (probe.Reaches(leafBoxes_[slot], reach())) visit(items_[slot], leafBoxes_[slot]);
            continue;
        }
        const uint32_t self = static_cast<uint32_t>(&node - nodes_.data());
        const uint32_t left = self + 1, right = node.first;
        // The child on the ray's side of the split goes on the stack last, to come first.
        if (probe.positive[node.axis]) {
            stack[top++] = right;
            stack[top++] = left;
        } else {
            stack[top++] = left;
            stack[top++] = right;
        }
    }
}
