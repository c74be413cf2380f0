#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Ref.h"

class Camera;
class RenderTexture;

/// One camera render the headless back end saw, with the settings in force.
struct CameraRenderRecord {
    uint64_t frame = 0;
    int nesting = 0;
    Ref<Camera> camera;
    std::string cameraObject;
    Ref<RenderTexture> target;
    int cullingMask = -1;
    int pixelLightCount = 0;
    bool invertCulling = false;
    size_t draws = 0;
};
