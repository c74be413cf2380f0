#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "CabinBox.h"

/// The shape of one cabin, in metres: x to the right, y up, z towards the nose, the floor
/// at y = 0. The hull is a cylinder along z; seats face +z.
struct CabinLayout {
    enum class Kind { Business, Economy };
    struct Aisle {
        float center = 0;
        float halfWidth = 0;
    };
    /// One seat block of a row (a business seat, or three economy seats side by side).
    struct SeatBlock {
        std::vector<CabinBox> parts;
    };
    struct Palette {
        glm::vec3 fabric, headrest, shell, carpet, aisle, curtain;
    };

    Kind kind = Kind::Economy;
    float hullRadius = 0;
    float hullCenterY = 0;
    float ceilingY = 0;
    float ceilingHalfWidth = 0;
    float frontZ = 0;
    float backZ = 0;
    std::vector<Aisle> aisles;
    // Windows on both sides: centre height, half sizes along z and y, corner radius, spacing.
    float windowY = 0;
    float windowHalfZ = 0;
    float windowHalfY = 0;
    float windowCorner = 0;
    float windowPitch = 0;
    float firstWindowZ = 0;
    /// Monitors on the front bulkhead, by centre x; they share a height band.
    std::vector<float> bulkheadMonitors;
    float monitorLowY = 0;
    float monitorHighY = 0;
    std::vector<CabinBox> bins;
    std::vector<SeatBlock> seats;
    Palette palette{};
    /// Where the eye is for the seated (down) and the standing (up) views.
    glm::vec3 seatedEye{};
    glm::vec3 standingEye{};

    static CabinLayout Business();
    static CabinLayout Economy();
    /// "business" or "economy"; throws std::invalid_argument for anything else.
    static CabinLayout Named(const std::string& name);
};
