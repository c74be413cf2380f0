#pragma once
#include <glm/vec3.hpp>

#include "CabinHit.h"
#include "CabinLighting.h"
#include "CabinScene.h"

/// The colour of a hit: the surface's own colour and pattern under the lighting scene,
/// plus what it emits (windows, light strips, screens).
class CabinShader {
public:
    CabinShader(const CabinScene& scene, CabinLighting lighting) : scene_(scene), lighting_(std::move(lighting)) {}

    /// The colour seen along the unit direction from `origin`, 0..1 per channel.
    glm::vec3 Shade(const glm::vec3& origin, const glm::vec3& direction) const;

private:
    glm::vec3 Albedo(const CabinHit& hit) const;
    glm::vec3 Emission(const CabinHit& hit) const;
    glm::vec3 Illumination(const CabinHit& hit) const;
    /// True where the window's shade is pulled down over the glass.
    bool ShadeCovers(const CabinHit& hit) const;
    glm::vec3 SkyThrough(const CabinHit& hit) const;
    glm::vec3 ScreenPicture(const CabinHit& hit) const;

    const CabinScene& scene_;
    CabinLighting lighting_;
};
