/*
 * Registers the renderer and its material slot under their field names for reflection.
 */
#include "overview/ChairRandomData.h"

#include "platform/core/TypeBuilder.h"

void ChairRandomData::Reflect(TypeBuilder<ChairRandomData>& type) {
    type.field("ChairRenderer", &ChairRandomData::ChairRenderer)
        .field("RandomMaterialNumber", &ChairRandomData::RandomMaterialNumber);
}
