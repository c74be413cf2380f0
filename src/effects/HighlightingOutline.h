#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"

/// Draws a coloured outline around its object and every child object while `isOn` is
/// set, and plays `highlighAudio` once each time the outline comes on. The outline is two
/// extra materials (fill, then mask) appended to the material list of every renderer
/// under the object; switching off gives each renderer its own list back.
///
/// Runs while the scene is edited, too. Where the outline materials come from:
/// - While editing, enabling the component looks up the two outline shaders and creates
///   the two materials when they are missing. The component keeps them in its fields, so
///   a scene that goes on from editing into playing uses exactly those materials; a
///   played scene never creates them.
/// - A scene file reaches the played state with them by referencing them as material
///   assets ("outlineFillMat": "assets/….mat.json", shaders by name).
/// A played scene that has neither gets no outline (logged when enabled): missing
/// materials are never appended as empty slots.
///
/// The component needs an audio source on its object; it adds one when there is none.
///
/// Beyond the plain rules:
/// - a renderer destroyed since the last enable is skipped when the lists are set;
/// - destroying the component while the outline is on first gives every renderer its
///   own materials back, so none keeps slots of the destroyed outline materials;
/// - only materials made at run time are destroyed with the component; a material
///   loaded from a file is shared through the asset cache and stays.
class HighlightingOutline : public Component {
public:
    /// One outlined renderer and its own materials, in order, without empty entries and
    /// without outline materials.
    struct RenderTarget {
        Ref<Renderer> target;
        std::vector<Ref<Material>> origMaterials;

        static void Reflect(TypeBuilder<RenderTarget>& type);
    };

    static constexpr const char* kFillShaderName = "Hidden/Morvel/Outline Fill";
    static constexpr const char* kMaskShaderName = "Hidden/Morvel/Outline Mask";

    // Fields in their declared order; the private ones are run-time state.
private:
    Ref<AudioSource> audioSource;

public:
    /// Played once each time the outline comes on; optional.
    Ref<AudioClip> highlighAudio;
    /// The wanted outline state, applied at the next per-frame step.
    bool isOn = false;

private:
    bool isOnTmp = false;  // the state last applied

public:
    Color color{1, 0, 0, 1};
    /// Passed to the fill shader; designers pick it from 0 to 20.
    float width = 2.0f;
    /// Renderers on objects in these layers are never outlined.
    LayerMask ignoreMask{1 << 7};
    // Stored with the scene, not shown to designers.
    Ref<Shader> outlineFillShader;
    Ref<Shader> outlineMaskShader;
    Ref<Material> outlineFillMat;
    Ref<Material> outlineMaskMat;
    std::vector<RenderTarget> renderTargets;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on) { isOn = on; }

    /// Sets every recorded renderer's list to its own materials, followed by the fill and
    /// the mask material when `enabled`. Leaves isOn and the applied state alone.
    void SetHighlight(bool enabled);

    static void Reflect(TypeBuilder<HighlightingOutline>& type);

protected:
    bool RunInEditMode() const override { return true; }
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PrepareOutlineMaterials();
    void WarnOfMissingMaterials() const;
    void RebuildRenderTargets();
    std::vector<Ref<Material>> OwnMaterialsOf(const Renderer& renderer) const;
    bool IsOutlineMaterial(const Material& material) const;
    RenderTarget* RecordOf(const Renderer& renderer);
    void ApplyOutlineParameters();
    static void DestroyIfMadeAtRunTime(const Ref<Material>& material);
};
