#pragma once
#include <vector>

#include "overview/SceneFaults.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

/// Hands out copies of a few seat materials in turn, each with the next vertical
/// texture offset of "_MainTex" (0, 0.25, 0.5, 0.75, then 0 again), so that the economy
/// seats vary in look. The source materials and the offsets cycle together; the counters
/// are class-level and live for the whole run, so the sequence continues across scene
/// loads. The instance in use is the component on the object named "ChairRandomManager".
///
/// Scene faults: without that object GetChairMaterial hands out nothing (nullptr; the
/// caller reports it); with an empty `subMaterials` or an empty entry the manager logs
/// the fault once and hands out nothing; the counters stay then. An index left beyond
/// a shorter list by an earlier scene starts the source cycle again from the first
/// material.
class ChairRandomManager : public Component {
public:
    /// The instance in use.
    static inline Ref<ChairRandomManager> mChairRandomManager;
    /// Number of materials handed out so far.
    static inline int ChairAllNumber = 0;
    /// The source materials, used in turn.
    std::vector<Ref<Material>> subMaterials;

    /// The instance in use: found by the object name "ChairRandomManager" when none is
    /// kept (never set, or destroyed with its scene); nullptr when the scene has none.
    static ChairRandomManager* chairRandomManager();
    /// A new material copied from the next source material, with the next offset; it
    /// belongs to the active scene. Logs the source index, " :", an ideographic space and
    /// the number of source materials first.
    static Material* GetChairMaterial();

    static void Reflect(TypeBuilder<ChairRandomManager>& type);

private:
    Material* HandOut();
    /// Advances both cycles and the count.
    static void Advance(size_t sourceCount);

    /// Index in subMaterials of the next source material.
    static inline int MaterialNumber = 0;
    /// Vertical texture offset of the next material.
    static inline float offSet = 0.0f;
    SceneFaults faults_;
};
