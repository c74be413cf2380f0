#pragma once
#include <array>
#include <string>

#include <glm/vec3.hpp>

/// The six faces of a panorama, in the order the engine's cubemaps keep them.
enum class CubeFace { Right, Left, Up, Down, Front, Back };

constexpr std::array<CubeFace, 6> kCubeFaces{CubeFace::Right, CubeFace::Left, CubeFace::Up,
                                             CubeFace::Down,  CubeFace::Front, CubeFace::Back};

/// "right", "left", "up", "down", "front", "back": the descriptor's face names.
std::string CubeFaceName(CubeFace face);

/// The world direction (not normalised) seen at image point (s, t) of a face, s from the
/// left edge and t from the top row, both 0..1. This is how a cube texture is sampled:
/// the +z face shows what is ahead with +y at its top and +x on its right, each side
/// face seen from inside with its neighbours at the matching edges.
glm::vec3 CubeFaceDirection(CubeFace face, float s, float t);
