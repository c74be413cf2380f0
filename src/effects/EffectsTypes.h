#pragma once

/// Registers the rendering effects with the type registry: the components
/// HighlightingOutline, MirrorReflection, LightMapData and Animated_Texure_birds with their
/// fields in declaration order (the run-time state as non-public fields, except the
/// mirror's table of reflection cameras, which scene data cannot hold), and the records
/// HighlightingOutline::RenderTarget and LightMapData::RendererInfo. Call after the
/// engine's types are registered; safe to call more than once.
void RegisterEffectsTypes();
