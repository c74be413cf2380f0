#include "CabinShader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace {

/// A repeatable pseudo-random number in [0, 1) for an integer cell.
float Hash(int x, int y, int salt = 0) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 static_cast<uint32_t>(salt) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

int Cell(float value, float size) { return static_cast<int>(std::floor(value / size)); }

/// 1 on a thin line repeating every `period`, 0 elsewhere.
bool OnSeam(float value, float period, float width) {
    const float phase = value / period - std::floor(value / period);
    return phase * period < width;
}

float Speckle(const glm::vec2& local, float cell, float amount) {
    return 1.0f + amount * (Hash(Cell(local.x, cell), Cell(local.y, cell)) - 0.5f);
}

}  // namespace

glm::vec3 CabinShader::Shade(const glm::vec3& origin, const glm::vec3& direction) const {
    const CabinHit hit = scene_.Trace(origin, direction);
    if (hit.surface == Surface::None) return {0, 0, 0};
    if (hit.surface == Surface::Window && !ShadeCovers(hit)) return glm::clamp(SkyThrough(hit), 0.0f, 1.0f);
    // Far surfaces dim a little, which gives the long cabin its depth.
    const float falloff = 1.0f / (1.0f + (hit.distance / 13.0f) * (hit.distance / 13.0f));
    const glm::vec3 lit = Albedo(hit) * Illumination(hit) * falloff;
    return glm::clamp(lit + Emission(hit) * (0.7f + 0.3f * falloff), 0.0f, 1.0f);
}

glm::vec3 CabinShader::Albedo(const CabinHit& hit) const {
    const CabinLayout::Palette& palette = scene_.layout().palette;
    const glm::vec2 at = hit.local;
    switch (hit.surface) {
        case Surface::Carpet: return palette.carpet * Speckle(at, 0.03f, 0.25f);
        case Surface::Aisle: {
            const bool stripe = OnSeam(at.x + 2.0f, 0.18f, 0.03f);
            return (stripe ? palette.aisle * 1.35f : palette.aisle) * Speckle(at, 0.03f, 0.2f);
        }
        case Surface::Wall: return glm::vec3(0.9f, 0.9f, 0.88f) * (OnSeam(hit.point.z, 1.08f, 0.012f) ? 0.8f : 1.0f);
        case Surface::WindowFrame: return {0.8f, 0.8f, 0.8f};
        case Surface::Window: return {0.93f, 0.92f, 0.88f};  // the shade, where it is pulled down
        case Surface::Ceiling: return glm::vec3(0.95f, 0.95f, 0.93f) * (OnSeam(at.y, 1.2f, 0.015f) ? 0.82f : 1.0f);
        case Surface::LightStrip: return {1, 1, 1};
        case Surface::Bin: {
            if (hit.normal.y < -0.5f) {
                // The underside: the service units with reading lights and air vents.
                const bool vent = OnSeam(hit.point.z, 0.81f, 0.1f);
                return vent ? glm::vec3(0.55f, 0.56f, 0.6f) : glm::vec3(0.8f, 0.8f, 0.8f);
            }
            const bool seam = OnSeam(hit.point.z, 1.55f, 0.012f);
            const bool latch = std::abs(hit.point.y - 2.02f) < 0.03f && OnSeam(hit.point.z + 0.08f, 1.55f, 0.16f);
            return seam ? glm::vec3(0.62f) : latch ? glm::vec3(0.4f, 0.42f, 0.46f) : glm::vec3(0.92f, 0.92f, 0.9f);
        }
        case Surface::Bulkhead: return {0.82f, 0.78f, 0.72f};
        case Surface::Curtain: {
            const float fold = 0.85f + 0.15f * std::sin(at.x * 40.0f);
            return palette.curtain * fold;
        }
        case Surface::ExitSign: return {0.1f, 0.5f, 0.2f};
        case Surface::Fabric: {
            const bool stitch = OnSeam(at.y, 0.12f, 0.008f);
            return palette.fabric * (stitch ? 0.75f : 1.0f) * Speckle(at, 0.01f, 0.12f);
        }
        case Surface::Headrest: return palette.headrest;
        case Surface::Shell: return palette.shell;
        case Surface::Console: return glm::vec3(0.45f, 0.32f, 0.22f) * (0.9f + 0.1f * std::sin(at.x * 90.0f));
        case Surface::Frame: return {0.34f, 0.35f, 0.4f};
        case Surface::Tray: return {0.55f, 0.56f, 0.58f};
        case Surface::Partition: return {0.76f, 0.8f, 0.86f};
        case Surface::Screen: return {0.02f, 0.02f, 0.03f};
        case Surface::None: break;
    }
    return {};
}

glm::vec3 CabinShader::Illumination(const CabinHit& hit) const {
    const glm::vec3& n = hit.normal;
    // The cabin lights come from above: faces turned up get most of them.
    glm::vec3 light = lighting_.ambient * (0.6f + 0.4f * n.y);
    if (hit.surface == Surface::Ceiling || hit.surface == Surface::Bin) light += lighting_.strip * 0.45f;
    // Daylight falls in sideways and fades towards the middle of the cabin.
    const float side = hit.point.x >= 0 ? 1.0f : -1.0f;
    const float facing = std::max(0.0f, n.x * side);
    const float halfWidth = scene_.layout().hullRadius;
    const float nearWindows = std::exp(-(halfWidth - std::abs(hit.point.x)) * 1.2f);
    light += lighting_.windowLight * (0.3f + facing) * nearWindows;
    // Low places see less of the lights; the floor under a seat lies in its shadow.
    float occlusion = 0.55f + 0.45f * std::clamp(hit.point.y / 0.6f, 0.0f, 1.0f);
    if ((hit.surface == Surface::Carpet || hit.surface == Surface::Aisle) && scene_.UnderSeat(hit.point))
        occlusion *= 0.5f;
    return light * occlusion;
}

glm::vec3 CabinShader::Emission(const CabinHit& hit) const {
    switch (hit.surface) {
        case Surface::LightStrip: return lighting_.strip;
        case Surface::ExitSign: return {0.2f, 0.9f, 0.35f};
        case Surface::Screen: return ScreenPicture(hit);
        case Surface::Bin:
            // Reading lights in the service units.
            if (hit.normal.y < -0.5f && OnSeam(hit.point.z + 0.4f, 0.81f, 0.05f) && OnSeam(hit.point.x, 0.46f, 0.05f))
                return lighting_.strip * 0.6f;
            return {};
        default: return {};
    }
}

bool CabinShader::ShadeCovers(const CabinHit& hit) const {
    // Each window's shade is pulled down by its own amount; more of them at night.
    const float own = Hash(hit.index, 7) < 0.6f ? 0.0f : Hash(hit.index, 11) * 0.6f;
    const float shade = std::min(1.0f, own + lighting_.shadeBias * Hash(hit.index, 13) * 2.0f);
    const float fromTop = (1.0f - hit.local.y) * 0.5f;
    return fromTop < shade;
}

glm::vec3 CabinShader::SkyThrough(const CabinHit& hit) const {
    const float height = (hit.local.y + 1.0f) * 0.5f;
    glm::vec3 sky = glm::mix(lighting_.skyLow, lighting_.skyHigh, height);
    if (lighting_.stars > 0 && Hash(Cell(hit.point.z, 0.006f), Cell(hit.point.y, 0.006f), 3) < lighting_.stars)
        sky = glm::vec3(0.9f, 0.9f, 1.0f);
    // A layer of cloud low in the view.
    if (height < 0.3f) sky = glm::mix(sky, lighting_.skyLow * 1.05f + glm::vec3(0.05f), (0.3f - height) * 2.0f);
    return sky;
}

glm::vec3 CabinShader::ScreenPicture(const CabinHit& hit) const {
    // A route map: a blue sea, a lighter land mass and a bright flight path.
    const glm::vec2 at = hit.local * 40.0f;
    const float land = std::sin(at.x * 0.9f) + std::cos(at.y * 1.3f + at.x * 0.4f);
    glm::vec3 picture = land > 0.6f ? glm::vec3(0.25f, 0.45f, 0.35f) : glm::vec3(0.08f, 0.2f, 0.45f);
    if (std::abs(std::sin(at.x * 0.5f) * 0.8f - at.y + std::floor(at.y / 6.0f) * 6.0f - 3.0f) < 0.25f)
        picture = glm::vec3(0.95f, 0.85f, 0.4f);
    return picture;
}
