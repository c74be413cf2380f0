/*
 * Puts one shared material into a chosen slot of each listed renderer, once, at Start. The
 * material is fetched a single time and passed to Dress, which checks an entry before changing it,
 * so a bad entry does not stop the ones after it.
 */
#include "overview/EconomyChairRandom.h"

#include <string>

#include "overview/ChairRandomManager.h"
#include "platform/core/TypeBuilder.h"

void EconomyChairRandom::Start() {
    if (!ChairRandomManager::chairRandomManager())
        return faults_.Report(
            *this, "no object named \"ChairRandomManager\" with a ChairRandomManager; the seats keep their materials");
    Material* material = ChairRandomManager::GetChairMaterial();
    if (!material) return;  // the manager has reported why
    for (size_t i = 0; i < RandomRenderer.size(); ++i) Dress(RandomRenderer[i], i, *material);
}

void EconomyChairRandom::Dress(const ChairRandomData& entry, size_t index, Material& material) {
    // The index makes the fault text differ per entry, so two entries without a renderer are both
    // logged.
    const std::string place = "RandomRenderer[" + std::to_string(index) + "]";
    if (!entry.ChairRenderer) return faults_.Report(*this, place + " has no renderer");
    Renderer& renderer = *entry.ChairRenderer;
    const int slot = entry.RandomMaterialNumber;
    const size_t slotCount = renderer.sharedMaterials().size();
    // With 3 slots, 0 to 2 pass, while -1 and 3 are reported.
    if (slot < 0 || static_cast<size_t>(slot) >= slotCount)
        return faults_.Report(*this, place + ": material slot " + std::to_string(slot) + " is outside the renderer's " +
                                         std::to_string(slotCount) + " slots");
    // Edits a local copy of the list; the renderer changes when SetMaterials hands the whole list
    // back.
    std::vector<Ref<Material>> materials = renderer.materials();
    materials[static_cast<size_t>(slot)] = Ref<Material>(material);
    renderer.SetMaterials(std::move(materials));
}

void EconomyChairRandom::Reflect(TypeBuilder<EconomyChairRandom>& type) {
    type.field("RandomRenderer", &EconomyChairRandom::RandomRenderer);
}
