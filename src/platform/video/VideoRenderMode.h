#pragma once

/// Where a video player's pictures go: behind or in front of a camera's picture, into a
/// render texture, into a renderer's material, or only into the player's own texture
/// for code to read.
enum class VideoRenderMode { CameraFarPlane = 0, CameraNearPlane = 1, RenderTexture = 2, MaterialOverride = 3, APIOnly = 4 };
