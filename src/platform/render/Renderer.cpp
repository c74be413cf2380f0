/*
 * Manages a drawn component's materials and its membership in the render service. materials_ is
 * what the slots show, while ownCopies_ records the copies this renderer made, so that shared
 * materials are copied once and only its own are destroyed. Enabling joins the service of the
 * current runtime; disabling or destruction leaves it.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/AssetStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/RenderService.h"
#include "platform/render/WillRenderObjectHandler.h"

// Leaves the service before the members go. Only the copies made here are destroyed; materials set
// by callers are left alone.
Renderer::~Renderer() {
    if (service_) service_->Remove(*this);
    for (Ref<Material>& copy : ownCopies_)
        if (copy) Object::DestroyImmediate(copy.get());
}

// Replaces the slots only. Copies made earlier stay in ownCopies_, so one that is put back later
// is still recognised.
void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) { materials_ = std::move(materials); }

Material* Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front().get(); }

void Renderer::SetSharedMaterial(Material* material) {
    if (materials_.empty()) materials_.emplace_back();
    materials_.front() = Ref<Material>(material);
}

bool Renderer::IsOwnCopy(const Material* material) const {
    return std::any_of(ownCopies_.begin(), ownCopies_.end(), [&](const Ref<Material>& copy) { return copy == material; });
}

// Returning an own copy as it is stops repeated calls from copying a copy. Otherwise "Wood"
// becomes "Wood (Instance)", after entries for destroyed copies are dropped from the list.
Material& Renderer::OwnCopyOf(Material& shared) {
    if (IsOwnCopy(&shared)) return shared;
    std::erase_if(ownCopies_, [](const Ref<Material>& copy) { return !copy; });
    Material& copy = AssetStore::Global().Create<Material>(shared);
    copy.SetName(shared.name() + " (Instance)");
    ownCopies_.emplace_back(copy);
    return copy;
}

// Writing the copy into the slot is what makes the next call find it and return the same one.
Material* Renderer::material() {
    Material* shared = sharedMaterial();
    if (!shared) return nullptr;
    Material& own = OwnCopyOf(*shared);
    materials_.front() = Ref<Material>(own);
    return &own;
}

// Two slots that show the same shared material get two separate copies, as the lookup goes by copy
// and not by source.
std::vector<Ref<Material>> Renderer::materials() {
    for (Ref<Material>& slot : materials_)
        if (Material* shared = slot.get()) slot = Ref<Material>(OwnCopyOf(*shared));
    return materials_;
}

Bounds Renderer::PointBounds() const { return {transform().position(), {}}; }

Bounds Renderer::bounds() const { return PointBounds(); }

// Zero means never drawn, so it does not count as a match even if the service's last frame is 0
// too.
bool Renderer::isVisible() const { return service_ && drawnInFrame_ != 0 && drawnInFrame_ == service_->lastRenderedFrame(); }

void Renderer::OnWillRenderObject() {
    // A handler may add or remove components: collect first, and skip the ones gone since.
    std::vector<Ref<Component>> handlers;
    for (const auto& component : sceneObject().components())
        if (dynamic_cast<WillRenderObjectHandler*>(component.get())) handlers.emplace_back(component.get());
    for (const Ref<Component>& component : handlers) {
        auto* handler = dynamic_cast<WillRenderObjectHandler*>(component.get());
        if (handler) Runtime::Guard(component.get(), "OnWillRenderObject", [handler] { handler->OnWillRenderObject(); });
    }
}

// Without a current runtime the renderer joins no service, which is why the other methods test
// service_.
void Renderer::OnEnable() {
    if (Runtime* runtime = Runtime::Current()) runtime->Service<RenderService>().Add(*this);
}

void Renderer::OnDisable() {
    if (service_) service_->Remove(*this);
}

void Renderer::Reflect(TypeBuilder<Renderer>& type) {
    type.privateField("materials", &Renderer::materials_)
        .field("lightmapIndex", &Renderer::lightmapIndex)
        .field("lightmapScaleOffset", &Renderer::lightmapScaleOffset)
        .field("sortingOrder", &Renderer::sortingOrder);
}
