/*
 * Gives a cube face its descriptor name and turns an image point on it into a ray direction, with
 * a fixed fallback for values outside the enum.
 */
#include "CubeFace.h"

std::string CubeFaceName(CubeFace face) {
    switch (face) {
        case CubeFace::Right: return "right";
        case CubeFace::Left: return "left";
        case CubeFace::Up: return "up";
        case CubeFace::Down: return "down";
        case CubeFace::Front: return "front";
        case CubeFace::Back: return "back";
    }
    return "";
}

glm::vec3 CubeFaceDirection(CubeFace face, float s, float t) {
    // a runs left to right, b top to bottom, each -1..1.
    const float a = 2 * s - 1;
    const float b = 2 * t - 1;
    switch (face) {
        // The fixed 1 or -1 is the face's own axis. Neighbours agree on shared edges: Right at s =
        // 1, t = 0.5 gives {1, 0, -1}, and so does Back at s = 0.
        case CubeFace::Right: return {1, -b, -a};
        case CubeFace::Left: return {-1, -b, a};
        case CubeFace::Up: return {a, 1, b};
        case CubeFace::Down: return {a, -1, -b};
        case CubeFace::Front: return {a, -b, 1};
        case CubeFace::Back: return {-a, -b, -1};
    }
    return {0, 0, 1};
}
