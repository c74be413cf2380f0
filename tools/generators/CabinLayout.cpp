/*
 * Builds the two cabins as plain data and picks one by name. Each builder sets the hull, ceiling,
 * window and monitor sizes, then adds bins and rows of seat blocks at a fixed pitch from the back
 * towards the nose. CabinScene later puts one bounding box around each block, so the parts of a
 * block should stand close together. The numbers lean on each other: moving the seats also means
 * moving the aisles and the eye points.
 */
#include "CabinLayout.h"

#include <stdexcept>

namespace {

// Give the low value of each pair first. Enclose and UnderSeat rely on low being below high, so a
// swapped pair would spoil the bounds.
CabinBox Box(float x0, float x1, float y0, float y1, float z0, float z1, Surface surface) {
    return {{x0, y0, z0}, {x1, y1, z1}, surface};
}

/// A business seat facing +z in its shell; `rear` is the z of the shell's back.
CabinLayout::SeatBlock BusinessSeat(float cx, float rear, bool partitionOnLeft) {
    // Parts may touch or overlap, since the nearest hit wins. The shell stands on y = 0, and that
    // is how UnderSeat tells a seat from a hanging bin.
    CabinLayout::SeatBlock seat;
    auto& p = seat.parts;
    p.push_back(Box(cx - 0.42f, cx + 0.42f, 0.0f, 1.12f, rear - 0.06f, rear, Surface::Shell));
    // The screen of the seat behind sits in the back of this shell.
    p.push_back(Box(cx - 0.2f, cx + 0.2f, 0.68f, 0.92f, rear - 0.066f, rear - 0.06f, Surface::Screen));
    // The side walls end at rear + 1.45. At a pitch of 1.55 the next row's screen starts at rear +
    // 1.484, so rows stay apart.
    p.push_back(Box(cx - 0.42f, cx - 0.36f, 0.0f, 1.05f, rear, rear + 1.45f, Surface::Shell));
    p.push_back(Box(cx + 0.36f, cx + 0.42f, 0.0f, 1.05f, rear, rear + 1.45f, Surface::Shell));
    p.push_back(Box(cx + 0.22f, cx + 0.36f, 0.0f, 0.62f, rear + 0.1f, rear + 0.9f, Surface::Console));
    p.push_back(Box(cx - 0.34f, cx + 0.2f, 0.36f, 0.5f, rear + 0.18f, rear + 0.85f, Surface::Fabric));
    p.push_back(Box(cx - 0.34f, cx + 0.2f, 0.45f, 1.02f, rear + 0.04f, rear + 0.2f, Surface::Fabric));
    p.push_back(Box(cx - 0.2f, cx + 0.06f, 0.8f, 1.0f, rear + 0.2f, rear + 0.24f, Surface::Headrest));
    p.push_back(Box(cx - 0.3f, cx + 0.2f, 0.0f, 0.42f, rear + 1.1f, rear + 1.42f, Surface::Shell));
    p.push_back(Box(cx - 0.3f, cx + 0.2f, 0.42f, 0.46f, rear + 1.1f, rear + 1.42f, Surface::Fabric));
    // With cx = 0.45 the partition spans x from -0.015 to 0.015, midway between the inner seats,
    // so only one seat of the pair adds it.
    if (partitionOnLeft)
        p.push_back(Box(cx - 0.465f, cx - 0.435f, 0.45f, 1.32f, rear + 0.25f, rear + 1.35f, Surface::Partition));
    return seat;
}

/// Three economy seats side by side facing +z, centred on `cx`; `rear` is the z of the backrests' backs.
CabinLayout::SeatBlock EconomyTriple(float cx, float rear) {
    constexpr float kSeat = 0.46f;
    CabinLayout::SeatBlock block;
    auto& p = block.parts;
    for (int i = -1; i <= 1; ++i) {
        // For cx = -0.94 the seat centres are -1.4, -0.94 and -0.48.
        const float x = cx + static_cast<float>(i) * kSeat;
        p.push_back(Box(x - 0.21f, x + 0.21f, 0.45f, 1.15f, rear, rear + 0.1f, Surface::Fabric));
        p.push_back(Box(x - 0.15f, x + 0.15f, 0.9f, 1.12f, rear + 0.1f, rear + 0.115f, Surface::Headrest));
        p.push_back(Box(x - 0.21f, x + 0.21f, 0.38f, 0.5f, rear + 0.06f, rear + 0.52f, Surface::Fabric));
        p.push_back(Box(x - 0.2f, x + 0.2f, 0.3f, 0.38f, rear + 0.06f, rear + 0.5f, Surface::Frame));
        // The screen sticks out 8 mm and the tray 12 mm behind the backrest. Flush with it they
        // would tie with the fabric, and the part tested first keeps a tie.
        p.push_back(Box(x - 0.1f, x + 0.1f, 0.86f, 1.0f, rear - 0.008f, rear, Surface::Screen));
        p.push_back(Box(x - 0.17f, x + 0.17f, 0.6f, 0.82f, rear - 0.012f, rear, Surface::Tray));
    }
    // Three seats have four edges, at -0.69, -0.23, 0.23 and 0.69 from cx, so neighbours share an
    // armrest and a leg.
    for (int i = 0; i < 4; ++i) {
        const float edge = cx + (static_cast<float>(i) - 1.5f) * kSeat;
        p.push_back(Box(edge - 0.025f, edge + 0.025f, 0.55f, 0.63f, rear + 0.08f, rear + 0.5f, Surface::Frame));
        p.push_back(Box(edge - 0.02f, edge + 0.02f, 0.0f, 0.3f, rear + 0.2f, rear + 0.26f, Surface::Frame));
    }
    return block;
}

}  // namespace

CabinLayout CabinLayout::Business() {
    CabinLayout cabin;
    cabin.kind = Kind::Business;
    cabin.hullRadius = 2.9f;
    cabin.hullCenterY = 0.9f;
    cabin.ceilingY = 2.42f;
    cabin.ceilingHalfWidth = 1.72f;
    cabin.backZ = -5.3f;
    cabin.frontZ = 4.3f;
    // The left gap between shells runs from x = -1.58 to -0.87; its middle is -1.225.
    cabin.aisles = {{-1.225f, 0.33f}, {1.225f, 0.33f}};
    cabin.windowY = 1.1f;
    cabin.windowHalfZ = 0.16f;
    cabin.windowHalfY = 0.22f;
    cabin.windowCorner = 0.1f;
    // Half the seat pitch, which gives two windows per row.
    cabin.windowPitch = 0.775f;
    cabin.firstWindowZ = -4.85f;
    cabin.bulkheadMonitors = {0.0f};
    cabin.monitorLowY = 1.4f;
    cabin.monitorHighY = 1.85f;
    // The side bins begin at the ceiling's edge, 1.72. Both sides are written out because negating
    // the x values would swap low and high.
    for (float side : {-1.0f, 1.0f})
        cabin.bins.push_back(side > 0 ? Box(1.72f, 2.85f, 1.8f, 2.25f, cabin.backZ, cabin.frontZ, Surface::Bin)
                                      : Box(-2.85f, -1.72f, 1.8f, 2.25f, cabin.backZ, cabin.frontZ, Surface::Bin));
    cabin.bins.push_back(Box(-0.62f, 0.62f, 1.95f, 2.3f, cabin.backZ, cabin.frontZ, Surface::Bin));
    constexpr float kPitch = 1.55f;
    for (int row = 0; row < 5; ++row) {
        // The rows run from -4.2 to 2.0, so the last side walls end at 3.45, before the front wall
        // at 4.3.
        const float rear = -4.2f + kPitch * static_cast<float>(row);
        cabin.seats.push_back(BusinessSeat(-2.0f, rear, false));
        cabin.seats.push_back(BusinessSeat(-0.45f, rear, false));
        cabin.seats.push_back(BusinessSeat(0.45f, rear, true));
        cabin.seats.push_back(BusinessSeat(2.0f, rear, false));
    }
    cabin.palette = {{0.16f, 0.22f, 0.4f}, {0.93f, 0.92f, 0.88f}, {0.84f, 0.8f, 0.72f},
                     {0.3f, 0.3f, 0.38f},  {0.5f, 0.22f, 0.24f},  {0.42f, 0.2f, 0.24f}};
    // The left seat of the middle pair, third row: the partition is to the right.
    cabin.seatedEye = {-0.52f, 1.15f, -4.2f + 2 * kPitch + 0.45f};
    cabin.standingEye = {1.225f, 1.68f, -4.2f + 2 * kPitch + 0.6f};
    return cabin;
}

CabinLayout CabinLayout::Economy() {
    CabinLayout cabin;
    cabin.kind = Kind::Economy;
    cabin.hullRadius = 1.95f;
    cabin.hullCenterY = 0.5f;
    cabin.ceilingY = 2.18f;
    cabin.ceilingHalfWidth = 0.8f;
    cabin.backZ = -7.0f;
    cabin.frontZ = 6.3f;
    // The inner cushions end 0.94 - 0.46 - 0.21 = 0.27 from the centre line, which is this half
    // width.
    cabin.aisles = {{0.0f, 0.27f}};
    cabin.windowY = 1.05f;
    cabin.windowHalfZ = 0.14f;
    cabin.windowHalfY = 0.19f;
    cabin.windowCorner = 0.09f;
    // Two thirds of the seat pitch: three windows for every two rows.
    cabin.windowPitch = 0.54f;
    cabin.firstWindowZ = -6.7f;
    cabin.bulkheadMonitors = {-1.0f, 1.0f};
    cabin.monitorLowY = 1.35f;
    cabin.monitorHighY = 1.7f;
    cabin.bins.push_back(Box(-1.65f, -0.8f, 1.72f, 2.12f, cabin.backZ, cabin.frontZ, Surface::Bin));
    cabin.bins.push_back(Box(0.8f, 1.65f, 1.72f, 2.12f, cabin.backZ, cabin.frontZ, Surface::Bin));
    constexpr float kPitch = 0.81f;
    for (int row = 0; row < 15; ++row) {
        // The last row starts at 5.04 and its cushions end at 5.56, before the front wall at 6.3.
        const float rear = -6.3f + kPitch * static_cast<float>(row);
        cabin.seats.push_back(EconomyTriple(-0.94f, rear));
        cabin.seats.push_back(EconomyTriple(0.94f, rear));
    }
    cabin.palette = {{0.18f, 0.3f, 0.52f}, {0.84f, 0.88f, 0.93f}, {0.62f, 0.64f, 0.68f},
                     {0.28f, 0.32f, 0.4f},  {0.36f, 0.4f, 0.5f},   {0.22f, 0.3f, 0.5f}};
    // The aisle seat of the left block, eighth row.
    cabin.seatedEye = {-0.48f, 1.12f, -6.3f + 7 * kPitch + 0.34f};
    cabin.standingEye = {0.0f, 1.65f, -6.3f + 7 * kPitch + 0.45f};
    return cabin;
}

CabinLayout CabinLayout::Named(const std::string& name) {
    if (name == "business") return Business();
    if (name == "economy") return Economy();
    throw std::invalid_argument("unknown cabin \"" + name + "\" (business, economy)");
}
