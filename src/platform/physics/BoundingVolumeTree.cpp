/*
 * Builds the tree by halving the items at a median centre, and later updates its boxes without
 * changing its shape. BuildNode reorders building_ in place and appends nodes parent first, left
 * subtree next; Build then copies items and boxes into that slot order. Refit works from the slot
 * boxes alone, so SetBox has no effect on inner boxes until it runs. Items that move far keep
 * their old place in the tree, which stays correct but prunes less until the next Build.
 */
#include "platform/physics/BoundingVolumeTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
using Box = BoundingVolumeTree::Box;

void Enclose(Box& into, const Box& box) {
    for (int axis = 0; axis < 3; ++axis) {
        into.min[axis] = std::min(into.min[axis], box.min[axis]);
        into.max[axis] = std::max(into.max[axis], box.max[axis]);
    }
}

/// The centre along one axis; 0 for an empty or unbounded box, so that sorting by centres
/// stays well ordered.
float Centre(const Box& box, int axis) {
    const float centre = 0.5f * (box.min[axis] + box.max[axis]);
    return std::isfinite(centre) ? centre : 0.0f;
}
}  // namespace

BoundingVolumeTree::Box BoundingVolumeTree::Box::Empty() {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Min above max makes this the neutral start for Enclose: the first real box replaces both
    // corners.
    return {{kInfinity, kInfinity, kInfinity}, {-kInfinity, -kInfinity, -kInfinity}};
}

BoundingVolumeTree::Probe::Probe(const Ray& ray) {
    for (int axis = 0; axis < 3; ++axis) {
        origin[axis] = ray.origin[axis];
        inverse[axis] = 1.0f / ray.direction[axis];  // ±infinity along a zero component
        // Taken from the inverse, not the direction, so that a component of -0, whose inverse is
        // -infinity, counts as negative and Reaches picks the matching faces.
        positive[axis] = inverse[axis] >= 0.0f;
    }
}

void BoundingVolumeTree::Build(const std::vector<Box>& boxes) {
    const auto count = static_cast<uint32_t>(boxes.size());
    building_.resize(count);
    for (uint32_t item = 0; item < count; ++item)
        building_[item] = {{Centre(boxes[item], 0), Centre(boxes[item], 1), Centre(boxes[item], 2)}, item};
    nodes_.clear();
    // Splitting never makes an empty leaf, so a tree over count items has fewer than 2 * count
    // nodes.
    nodes_.reserve(count > 0 ? 2 * count : 0);
    if (count > 0) BuildNode(0, count, boxes, 0);
    items_.resize(count);
    for (uint32_t slot = 0; slot < count; ++slot) items_[slot] = building_[slot].item;
    leafBoxes_.resize(count);
    slotOf_.resize(count);
    for (uint32_t slot = 0; slot < count; ++slot) {
        leafBoxes_[slot] = boxes[items_[slot]];
        // The inverse of items_, through which SetBox finds an item's slot.
        slotOf_[items_[slot]] = slot;
    }
}

uint32_t BoundingVolumeTree::BuildNode(uint32_t begin, uint32_t end, const std::vector<Box>& boxes, int depth) {
    const auto index = static_cast<uint32_t>(nodes_.size());
    // Starts as a leaf. The cast may cut a large range short, but such a node is split and its
    // count reset to 0 below; repeated halving brings any range down to kLeafSize well before
    // kMaxDepth.
    nodes_.push_back({Box::Empty(), begin, static_cast<uint16_t>(end - begin), 0});
    Box centres = Box::Empty();
    for (uint32_t slot = begin; slot < end; ++slot) {
        const Centred& each = building_[slot];
        Enclose(nodes_[index].box, boxes[each.item]);
        const float* c = each.centre;
        Enclose(centres, {{c[0], c[1], c[2]}, {c[0], c[1], c[2]}});
    }
    if (end - begin <= kLeafSize || depth >= kMaxDepth) return index;

    // Halve the items at the median centre along the axis where the centres spread most.
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (centres.max[a] - centres.min[a] > centres.max[axis] - centres.min[axis]) axis = a;
    // Halving by count, not position, splits even items with identical centres: 10 become 5 and 5,
    // then 2 and 3.
    const uint32_t middle = begin + (end - begin) / 2;
    std::nth_element(building_.begin() + begin, building_.begin() + middle, building_.begin() + end,
                     [axis](const Centred& a, const Centred& b) { return a.centre[axis] < b.centre[axis]; });
    // The left child must be built first, so that it lands at index + 1, where Refit and Traverse
    // look for it.
    BuildNode(begin, middle, boxes, depth + 1);
    const uint32_t right = BuildNode(middle, end, boxes, depth + 1);
    // Taken only now, since the recursion appends to nodes_ and could invalidate an earlier
    // reference.
    Node& node = nodes_[index];
    node.first = right;
    node.count = 0;
    node.axis = static_cast<uint16_t>(axis);
    return index;
}

void BoundingVolumeTree::Refit() {
    // Children follow their parent, so going backwards meets them first.
    for (size_t index = nodes_.size(); index-- > 0;) {
        Node& node = nodes_[index];
        // Starting from empty lets a box shrink as well as grow.
        node.box = Box::Empty();
        if (node.count > 0) {
            for (uint32_t slot = node.first; slot < node.first + node.count; ++slot) Enclose(node.box, leafBoxes_[slot]);
        } else {
            Enclose(node.box, nodes_[index + 1].box);
            Enclose(node.box, nodes_[node.first].box);
        }
    }
}
