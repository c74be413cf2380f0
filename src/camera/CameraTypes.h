#pragma once

/// Registers the camera and view-mode components and their enumerations (and the engine
/// and gaze types they use).
void RegisterCameraTypes();
