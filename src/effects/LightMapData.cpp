/*
 * Copies the lightmap placement of this object's renderer into the stored record at each call of
 * GetInfo; later changes to the renderer do not reach the record until the next call.
 */
#include "effects/LightMapData.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

void LightMapData::GetInfo() {
    Renderer* renderer = GetComponent<Renderer>();
    // Assigned before the test, so a missing renderer also clears a reference left by an earlier
    // call.
    m_RendererInfo.renderer = renderer;
    if (!renderer) return;
    m_RendererInfo.lightmapIndex = renderer->lightmapIndex;
    m_RendererInfo.lightmapOffsetScale = renderer->lightmapScaleOffset;
}

void LightMapData::RendererInfo::Reflect(TypeBuilder<RendererInfo>& type) {
    type.field("renderer", &RendererInfo::renderer)
        .field("lightmapIndex", &RendererInfo::lightmapIndex)
        .field("lightmapOffsetScale", &RendererInfo::lightmapOffsetScale);
}

void LightMapData::Reflect(TypeBuilder<LightMapData>& type) {
    type.field("m_RendererInfo", &LightMapData::m_RendererInfo).method("GetInfo", &LightMapData::GetInfo);
}
