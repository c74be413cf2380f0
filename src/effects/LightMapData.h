#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector4.h"
#include "platform/render/Renderer.h"

/// Records which baked lightmap the renderer on this object uses and where in it the
/// renderer's lighting lies, into a record stored with the scene. Scene data binds
/// GetInfo; nothing applies the record back to a renderer.
class LightMapData : public Component {
public:
    struct RendererInfo {
        Ref<Renderer> renderer;
        /// Index into the scene's baked lightmaps, as the renderer reports it.
        int lightmapIndex = 0;
        /// (scale u, scale v, offset u, offset v) of the lightmap coordinates.
        Vector4 lightmapOffsetScale{};

        static void Reflect(TypeBuilder<RendererInfo>& type);
    };

    RendererInfo m_RendererInfo;

    /// Records the renderer of this object; without one, only the renderer becomes none
    /// and the index and the scale-and-offset keep their values.
    void GetInfo();

    static void Reflect(TypeBuilder<LightMapData>& type);
};
