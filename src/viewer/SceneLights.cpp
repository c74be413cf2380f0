/*
 * Packs the brightest lights of the scene into vectors and hands a shader program those that reach
 * a given layer, plus the ambient light. Gather replaces the list that Apply reads, so it has to
 * run before Apply, and again before changes to the lights show. One Gather can serve Apply calls
 * for many layers.
 */
#include "viewer/SceneLights.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "viewer/GlProgram.h"

void SceneLights::Gather() {
    lights_.clear();
    Runtime* runtime = Runtime::Current();
    if (!runtime) return;
    std::vector<Light*> found = runtime->FindObjectsOfType<Light>();
    std::erase_if(found, [](const Light* light) { return !light->enabled() || light->intensity <= 0.0f; });
    // Stable, so that among equally bright lights the order they were found in decides which
    // survive the cut below.
    std::stable_sort(found.begin(), found.end(),
                     [](const Light* a, const Light* b) { return a->intensity > b->intensity; });
    // The cut covers the whole scene and comes before the layer test in Apply.
    if (found.size() > kMaxLights) found.resize(kMaxLights);
    for (const Light* light : found) {
        const Transform& pose = light->transform();
        const Vector3 forward = pose.forward();
        Packed packed;
        if (light->type == LightType::Directional) {
            // The w component tells the cases apart: a directional light facing (0, 0, 1) is
            // packed as (0, 0, -1, 0), while a placed light has w = 1.
            packed.position = {-forward.x, -forward.y, -forward.z, 0.0f};
        } else {
            const Vector3 at = pose.position();
            packed.position = {at.x, at.y, at.z, 1.0f};
        }
        const Color& c = light->color;
        packed.colour = {c.r * light->intensity, c.g * light->intensity, c.b * light->intensity,
                         std::max(light->range, 1e-4f)};
        // A spot angle of 60 degrees gives cos 30°, about 0.866; -2 lies below every cosine, so it
        // cannot be mistaken for a real cone.
        const float cone = light->type == LightType::Spot ? std::cos(light->spotAngle * 0.5f * Mathf::Deg2Rad) : -2.0f;
        packed.spot = {forward.x, forward.y, forward.z, cone};
        packed.cullingMask = light->cullingMask;
        lights_.push_back(packed);
    }
}

namespace {
struct UniformNames {
    std::string position, colour, spot;
};
// The names are built once, at the first call, instead of for each light set. The index must stay
// below kMaxLights, which the cut in Gather ensures.
const UniformNames& NamesOf(int index) {
    static const std::vector<UniformNames> names = [] {
        std::vector<UniformNames> all;
        for (int i = 0; i < SceneLights::kMaxLights; ++i) {
            const std::string at = "[" + std::to_string(i) + "]";
            all.push_back({"lightPosition" + at, "lightColour" + at, "lightSpot" + at});
        }
        return all;
    }();
    return names[static_cast<size_t>(index)];
}
}  // namespace

void SceneLights::Apply(GlProgram& program, int layer) const {
    int used = 0;
    for (const Packed& light : lights_) {
        // Slots are filled without gaps: if the second of three lights is masked out, the third
        // takes slot 1 and lightCount becomes 2.
        if ((light.cullingMask & (1 << layer)) == 0) continue;
        const UniformNames& names = NamesOf(used++);
        program.Set(names.position, light.position);
        program.Set(names.colour, light.colour);
        program.Set(names.spot, light.spot);
    }
    program.SetInt("lightCount", used);
    const Color ambient = RenderSettings::ambientLight();
    const float intensity = RenderSettings::ambientIntensity();
    program.Set("ambient", Color{ambient.r * intensity, ambient.g * intensity, ambient.b * intensity, 1.0f});
}
