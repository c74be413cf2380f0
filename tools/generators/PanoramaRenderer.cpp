/*
 * Shades rays from the eye through a cube face and averages them into bytes. RenderFace first
 * shades the grid of pixel corners, then visits each pixel for its centre ray. The shader is held
 * by reference, so it must outlive the renderer.
 */
#include "PanoramaRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

glm::vec3 PanoramaRenderer::ColourToward(const glm::vec3& direction) const {
    return shader_.Shade(eye_, glm::normalize(direction));
}

std::vector<uint8_t> PanoramaRenderer::RenderFace(CubeFace face, int size) const {
    const float step = 1.0f / static_cast<float>(size);
    // A row of n pixels has n + 1 corners: size 2 takes 9 corner rays and 4 centre rays, 13
    // instead of 20.
    const int corners = size + 1;
    std::vector<glm::vec3> cornerColours(static_cast<size_t>(corners) * corners);
    for (int y = 0; y < corners; ++y)
        for (int x = 0; x < corners; ++x)
            cornerColours[static_cast<size_t>(y) * corners + x] =
                ColourToward(CubeFaceDirection(face, static_cast<float>(x) * step, static_cast<float>(y) * step));
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec3 centre = ColourToward(
                CubeFaceDirection(face, (static_cast<float>(x) + 0.5f) * step, (static_cast<float>(y) + 0.5f) * step));
            auto corner = [&](int dx, int dy) { return cornerColours[static_cast<size_t>(y + dy) * corners + x + dx]; };
            // The centre weighs as much as the four corners together, and the weights add up to 1.
            // Clamping must precede the byte cast, or 1.2 would become 306 and wrap to 50.
            const glm::vec3 colour = (corner(0, 0) + corner(1, 0) + corner(0, 1) + corner(1, 1) + centre * 4.0f) / 8.0f;
            for (int channel = 0; channel < 3; ++channel)
                pixels[(static_cast<size_t>(y) * size + x) * 3 + channel] =
                    static_cast<uint8_t>(std::lround(std::clamp(colour[channel], 0.0f, 1.0f) * 255.0f));
        }
    }
    return pixels;
}
