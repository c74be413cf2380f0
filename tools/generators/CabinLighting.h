#pragma once
#include <string>

#include <glm/vec3.hpp>

/// One lighting scene of the cabin: the cabin lights, the light through the windows and
/// the sky outside them.
struct CabinLighting {
    std::string name;
    glm::vec3 ambient{};       // the cabin lights on the surfaces
    glm::vec3 strip{};         // what the ceiling light strips emit
    glm::vec3 windowLight{};   // daylight falling in through the windows
    glm::vec3 skyLow{};        // the sky at the bottom of a window
    glm::vec3 skyHigh{};       // and at its top
    float stars = 0;           // share of sky points that are stars
    float shadeBias = 0;       // how far the window shades are pulled down, added to each one's own

    static CabinLighting Day();
    static CabinLighting Dusk();
    static CabinLighting Night();
    /// "day", "dusk" or "night"; throws std::invalid_argument for anything else.
    static CabinLighting Named(const std::string& name);
};
