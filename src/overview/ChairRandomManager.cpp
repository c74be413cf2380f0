/*
 * GetChairMaterial finds the manager in use, and HandOut copies the source material at the current
 * index and gives the copy the current offset. Advance then moves both cycles on, and only after a
 * successful copy, so a failed call leaves the sequence where it was.
 */
#include "overview/ChairRandomManager.h"

#include <string>

#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace {
constexpr const char* kManagerName = "ChairRandomManager";
constexpr const char* kTexture = "_MainTex";
constexpr float kOffsetStep = 0.25f;
constexpr float kLastOffset = 0.75f;
/// Separates the two numbers of the hand-out log line.
constexpr const char* kIdeographicSpace = "\u3000";
}  // namespace

ChairRandomManager* ChairRandomManager::chairRandomManager() {
    if (!mChairRandomManager) {
        SceneObject* object = SceneObject::Find(kManagerName);
        // A failed search stores null, so the next call searches again.
        mChairRandomManager = object ? object->GetComponent<ChairRandomManager>() : nullptr;
    }
    return mChairRandomManager.get();
}

Material* ChairRandomManager::GetChairMaterial() {
    ChairRandomManager* manager = chairRandomManager();
    return manager ? manager->HandOut() : nullptr;
}

Material* ChairRandomManager::HandOut() {
    Log::Info(std::to_string(MaterialNumber) + " :" + kIdeographicSpace + std::to_string(subMaterials.size()));
    if (subMaterials.empty()) {
        faults_.Report(*this, "subMaterials is empty; no seat material is handed out");
        return nullptr;
    }
    // The index is shared by the whole class but the list belongs to one instance: 3 left over
    // from a longer list becomes 0 for a list of two. The offset is not reset with it.
    if (MaterialNumber < 0 || static_cast<size_t>(MaterialNumber) >= subMaterials.size()) MaterialNumber = 0;
    const Ref<Material>& source = subMaterials[static_cast<size_t>(MaterialNumber)];
    if (!source) {
        faults_.Report(*this,
                       "subMaterials[" + std::to_string(MaterialNumber) + "] is empty; no seat material is handed out");
        return nullptr;
    }
    // The offset goes on a copy, so the source material and the seats served earlier keep theirs.
    Material& material = AssetStore::Global().Create<Material>(*source);
    material.SetTextureOffset(kTexture, {0.0f, offSet});
    Advance(subMaterials.size());
    return &material;
}

void ChairRandomManager::Advance(size_t sourceCount) {
    // Quarter steps are exact in floating point, so the wrap comes precisely after 0.75. Three
    // sources give 12 different pairs before repeating; with four, each source keeps meeting the
    // same offset.
    offSet += kOffsetStep;
    if (offSet > kLastOffset) offSet = 0.0f;
    MaterialNumber += 1;
    if (static_cast<size_t>(MaterialNumber) >= sourceCount) MaterialNumber = 0;
    ChairAllNumber += 1;
}

void ChairRandomManager::Reflect(TypeBuilder<ChairRandomManager>& type) {
    type.staticField("mChairRandomManager", &ChairRandomManager::mChairRandomManager)
        .staticField("ChairAllNumber", &ChairRandomManager::ChairAllNumber)
        .field("subMaterials", &ChairRandomManager::subMaterials)
        .staticField("MaterialNumber", &ChairRandomManager::MaterialNumber, false)
        .staticField("offSet", &ChairRandomManager::offSet, false);
}
