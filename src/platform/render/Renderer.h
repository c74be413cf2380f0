#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector4.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"

class RenderService;

/// Base of everything cameras draw. Holds the material list (shared with other
/// renderers that use the same materials), the baked-lighting placement, and takes part
/// in culling through its world bounds.
///
/// material()/materials() give this renderer its own copies: the first access copies
/// each shared material into a run-time asset owned by this renderer (freed with it)
/// and puts the copy in the list; later accesses return the same copies.
class Renderer : public Component {
public:
    ~Renderer() override;

    const std::vector<Ref<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials);
    /// The first material, or nullptr when the list is empty or it was destroyed.
    Material* sharedMaterial() const;
    /// Sets the first slot (adding one to an empty list).
    void SetSharedMaterial(Material* material);

    /// This renderer's own copy of its first material (nullptr without one).
    Material* material();
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    /// Own copies of every material, in slot order (empty slots stay empty).
    std::vector<Ref<Material>> materials();
    void SetMaterials(std::vector<Ref<Material>> materials) { SetSharedMaterials(std::move(materials)); }

    /// Index into the scene's baked lightmaps (-1: none) and the scale (x, y) and
    /// offset (z, w) of this renderer's lightmap coordinates.
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};
    int sortingOrder = 0;

    /// The world box of what is drawn. A renderer with nothing to draw yet counts as a
    /// point at its object's position, so it is still culled and told of its cameras.
    virtual Bounds bounds() const;
    /// True when a camera drew it in the last rendered frame.
    bool isVisible() const;

    /// Tells every WillRenderObjectHandler of this object that a camera is about to draw it.
    virtual void OnWillRenderObject();

    static void Reflect(TypeBuilder<Renderer>& type);

protected:
    Renderer() = default;  // only the concrete renderers are added to objects
    bool RunInEditMode() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;
    Bounds PointBounds() const;

private:
    friend class RenderService;
    bool IsOwnCopy(const Material* material) const;
    Material& OwnCopyOf(Material& shared);

    std::vector<Ref<Material>> materials_;
    std::vector<Ref<Material>> ownCopies_;
    RenderService* service_ = nullptr;
    size_t serviceIndex_ = 0;
    uint64_t drawnInFrame_ = 0;
};
