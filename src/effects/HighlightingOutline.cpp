/*
 * Records the own materials of each renderer and builds from that record the list the renderer
 * shows, with or without the outline materials. OnEnable rebuilds the records, and Update calls
 * SetHighlight when the wanted state isOn differs from the applied state isOnTmp. SetHighlight
 * writes whole lists instead of adding or removing slots, so repeated calls do not pile up outline
 * materials. It visits recorded renderers only, so the records have to be built first.
 */
#include "effects/HighlightingOutline.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

void HighlightingOutline::Awake() {
    audioSource = GetComponent<AudioSource>();
    if (!audioSource) audioSource = &sceneObject().AddComponent<AudioSource>();
}

void HighlightingOutline::OnEnable() {
    if (!Application::isPlaying()) PrepareOutlineMaterials();
    else WarnOfMissingMaterials();
    // Comes after the materials are prepared, because OwnMaterialsOf recognises outline materials
    // by the fields filled there.
    RebuildRenderTargets();
}

void HighlightingOutline::Start() {
    if (Material* fill = outlineFillMat.get()) fill->enableInstancing = true;
}

void HighlightingOutline::Update() {
    if (isOn != isOnTmp) {
        isOnTmp = isOn;
        SetHighlight(isOn);
        if (highlighAudio && isOn && audioSource) audioSource->PlayOneShot(highlighAudio);
    }
    // Runs whether or not the state changed, so a new colour or width shows without toggling the
    // outline.
    ApplyOutlineParameters();
}

void HighlightingOutline::OnDestroy() {
    if (isOnTmp) SetHighlight(false);
    DestroyIfMadeAtRunTime(outlineFillMat);
    DestroyIfMadeAtRunTime(outlineMaskMat);
}

void HighlightingOutline::SetHighlight(bool enabled) {
    for (RenderTarget& record : renderTargets) {
        Renderer* renderer = record.target.get();
        if (!renderer) continue;
        // Works on a copy, so the outline materials never enter the record that switching off
        // relies on. A recorded {wood} becomes {wood, fill, mask} when enabled and {wood}
        // otherwise.
        std::vector<Ref<Material>> materials = record.origMaterials;
        if (enabled) {
            if (outlineFillMat) materials.push_back(outlineFillMat);
            if (outlineMaskMat) materials.push_back(outlineMaskMat);
        }
        renderer->SetSharedMaterials(std::move(materials));
    }
}

// The shaders are looked up at every call, but a material is created only for an empty field, so
// one set by the scene or by an earlier enabling is kept.
void HighlightingOutline::PrepareOutlineMaterials() {
    outlineFillShader = Shader::Find(kFillShaderName);
    outlineMaskShader = Shader::Find(kMaskShaderName);
    if (!outlineFillMat) {
        outlineFillMat = &AssetStore::Global().Create<Material>(outlineFillShader.get());
        outlineFillMat->SetName("Outline Fill");
    }
    if (!outlineMaskMat) {
        outlineMaskMat = &AssetStore::Global().Create<Material>(outlineMaskShader.get());
        outlineMaskMat->SetName("Outline Mask");
    }
}

void HighlightingOutline::WarnOfMissingMaterials() const {
    if (outlineFillMat && outlineMaskMat) return;
    Log::Warning(Describe(this) +
                 ": the outline materials are missing; prepare them while editing or reference them in the scene");
}

void HighlightingOutline::RebuildRenderTargets() {
    for (Renderer* renderer : sceneObject().GetComponentsInChildren<Renderer>(false)) {
        std::vector<Ref<Material>> own = OwnMaterialsOf(*renderer);
        // A known renderer only has its list refreshed, so enabling again makes no second record.
        // If the outline is showing at that moment, {wood, fill, mask} is still recorded as
        // {wood}.
        if (RenderTarget* record = RecordOf(*renderer)) record->origMaterials = std::move(own);
        else renderTargets.push_back({Ref<Renderer>(renderer), std::move(own)});
    }
    // Runs after the additions, so it drops renderers in ignored layers that were just added as
    // well as older records whose renderer is gone or has changed layer. The null test has to
    // stand before the layer is read.
    std::erase_if(renderTargets, [this](const RenderTarget& record) {
        return !record.target || ignoreMask.Contains(record.target->sceneObject().layer);
    });
}

std::vector<Ref<Material>> HighlightingOutline::OwnMaterialsOf(const Renderer& renderer) const {
    std::vector<Ref<Material>> own = renderer.sharedMaterials();
    std::erase_if(own, [this](const Ref<Material>& material) { return !material || IsOutlineMaterial(*material); });
    return own;
}

// Matches by identity first and then by shader, so outline materials that another component made
// from the same shaders are not mistaken for a renderer's own.
bool HighlightingOutline::IsOutlineMaterial(const Material& material) const {
    if (outlineFillMat == &material || outlineMaskMat == &material) return true;
    // An empty shader field must not make every shader-less material an outline one.
    const Shader* shader = material.shader();
    return shader && (outlineFillShader == shader || outlineMaskShader == shader);
}

// The result points into renderTargets and is valid only until that vector changes; the caller
// uses it at once.
HighlightingOutline::RenderTarget* HighlightingOutline::RecordOf(const Renderer& renderer) {
    auto found = std::find_if(renderTargets.begin(), renderTargets.end(),
                              [&](const RenderTarget& record) { return record.target == &renderer; });
    return found == renderTargets.end() ? nullptr : &*found;
}

void HighlightingOutline::ApplyOutlineParameters() {
    Material* fill = outlineFillMat.get();
    if (!fill) return;
    fill->SetColor("_OutlineColor", color);
    fill->SetFloat("_OutlineWidth", width);
}

// An empty path marks a material made at run time. A null reference is ignored, so OnDestroy can
// pass both fields untested.
void HighlightingOutline::DestroyIfMadeAtRunTime(const Ref<Material>& material) {
    Material* made = material.get();
    if (!made || !made->path().empty()) return;
    if (Application::isPlaying()) Object::Destroy(made);
    else Object::DestroyImmediate(made);
}

void HighlightingOutline::RenderTarget::Reflect(TypeBuilder<RenderTarget>& type) {
    type.field("target", &RenderTarget::target).field("origMaterials", &RenderTarget::origMaterials);
}

void HighlightingOutline::Reflect(TypeBuilder<HighlightingOutline>& type) {
    // The IsOn property and set_IsOn both only store the wanted state for the next Update, whereas
    // the bound SetHighlight changes the material lists at once.
    type.privateField("audioSource", &HighlightingOutline::audioSource)
        .field("highlighAudio", &HighlightingOutline::highlighAudio)
        .field("isOn", &HighlightingOutline::isOn)
        .privateField("isOnTmp", &HighlightingOutline::isOnTmp)
        .field("color", &HighlightingOutline::color)
        .field("width", &HighlightingOutline::width)
        .field("ignoreMask", &HighlightingOutline::ignoreMask)
        .field("outlineFillShader", &HighlightingOutline::outlineFillShader)
        .field("outlineMaskShader", &HighlightingOutline::outlineMaskShader)
        .field("outlineFillMat", &HighlightingOutline::outlineFillMat)
        .field("outlineMaskMat", &HighlightingOutline::outlineMaskMat)
        .field("renderTargets", &HighlightingOutline::renderTargets)
        .property("IsOn", &HighlightingOutline::IsOn, &HighlightingOutline::SetIsOn)
        .method("set_IsOn", &HighlightingOutline::SetIsOn)
        .method("SetHighlight", &HighlightingOutline::SetHighlight);
}
