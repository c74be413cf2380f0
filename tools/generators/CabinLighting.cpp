/*
 * Supplies three fixed lighting scenes and picks one by its exact name, case included. The
 * initializers are positional, so reordering the fields of CabinLighting would silently mix up the
 * colours.
 */
#include "CabinLighting.h"

#include <stdexcept>

CabinLighting CabinLighting::Day() {
    return {"day", {0.98f, 0.96f, 0.92f}, {1.0f, 0.98f, 0.92f}, {0.5f, 0.52f, 0.55f},
            {0.92f, 0.95f, 1.0f}, {0.45f, 0.65f, 0.95f}, 0.0f, 0.0f};
}

CabinLighting CabinLighting::Dusk() {
    return {"dusk", {0.78f, 0.6f, 0.46f}, {1.0f, 0.68f, 0.38f}, {0.45f, 0.26f, 0.12f},
            {1.0f, 0.55f, 0.22f}, {0.38f, 0.22f, 0.45f}, 0.0f, 0.15f};
}

CabinLighting CabinLighting::Night() {
    // Black window light removes the daylight term; 0.02 turns about one sky cell in fifty into a
    // star.
    return {"night", {0.2f, 0.22f, 0.38f}, {0.38f, 0.34f, 0.85f}, {0.0f, 0.0f, 0.0f},
            {0.03f, 0.04f, 0.1f}, {0.01f, 0.01f, 0.04f}, 0.02f, 0.45f};
}

CabinLighting CabinLighting::Named(const std::string& name) {
    if (name == "day") return Day();
    if (name == "dusk") return Dusk();
    if (name == "night") return Night();
    throw std::invalid_argument("unknown lighting \"" + name + "\" (day, dusk, night)");
}
