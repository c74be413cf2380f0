#pragma once
#include <vector>

#include "overview/ChairRandomData.h"
#include "overview/SceneFaults.h"
#include "platform/core/Component.h"

/// Before the first frame, takes one material from ChairRandomManager and puts it into
/// the chosen slot of every listed renderer (all of them share that one material).
///
/// Without a manager in the scene nothing changes; an empty renderer entry or a slot
/// index outside a renderer's list skips that entry. Each fault is logged once.
class EconomyChairRandom : public Component {
public:
    std::vector<ChairRandomData> RandomRenderer;

    static void Reflect(TypeBuilder<EconomyChairRandom>& type);

protected:
    void Start() override;

private:
    void Dress(const ChairRandomData& entry, size_t index, Material& material);

    SceneFaults faults_;
};
