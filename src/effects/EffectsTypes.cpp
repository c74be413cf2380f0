/*
 * Enters the effects into the global type registry by name. Each record type goes in ahead of the
 * component whose fields hold it; the components name Component as their base, the records name
 * none.
 */
#include "effects/EffectsTypes.h"

#include "effects/Animated_Texure_birds.h"
#include "effects/HighlightingOutline.h"
#include "effects/LightMapData.h"
#include "effects/MirrorReflection.h"
#include "platform/core/TypeRegistry.h"

void RegisterEffectsTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Add<HighlightingOutline::RenderTarget>("HighlightingOutline::RenderTarget");
    registry.Add<HighlightingOutline, Component>("HighlightingOutline");
    registry.Add<MirrorReflection, Component>("MirrorReflection");
    registry.Add<LightMapData::RendererInfo>("LightMapData::RendererInfo");
    registry.Add<LightMapData, Component>("LightMapData");
    registry.Add<Animated_Texure_birds, Component>("Animated_Texure_birds");
}
