#pragma once

/// Registers the rendering components, their enumerations and value types with the type
/// registry, and the rendering assets with the asset store:
///   images ".png" ".jpg" ".jpeg" ".tga" ".bmp" → Texture2D,
///   ".cubemap" and ".cubemap.json" → Cubemap, ".mat.json" → Material, ".obj" → Mesh.
/// A texture field takes an image or a cubemap descriptor; a sprite field takes an image
/// path and gives the sprite covering the whole image. Safe to call more than once.
void RegisterRenderTypes();
