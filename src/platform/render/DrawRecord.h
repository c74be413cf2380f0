#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

class Camera;
class Material;
class Renderer;
class RenderTexture;

/// One draw the headless back end saw: which camera drew which renderer with which
/// materials, and the device state at that moment.
struct DrawRecord {
    uint64_t frame = 0;
    int nesting = 0;
    Ref<Camera> camera;
    std::string cameraObject;
    Ref<Renderer> renderer;
    std::string rendererObject;
    std::vector<Ref<Material>> materials;
    Ref<RenderTexture> target;
    bool invertCulling = false;
};
