/*
 * Inverts each look's own active flag, so a second call restores the first state; an unset look is
 * skipped while the other still flips.
 */
#include "reactions/PillowSwticher.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace {
void Flip(const Ref<SceneObject>& look) {
    if (look) look->SetActive(!look->activeSelf());
}
}  // namespace

void PillowSwticher::Swtich() {
    Flip(on);
    Flip(off);
}

void PillowSwticher::Reflect(TypeBuilder<PillowSwticher>& type) {
    type.field("on", &PillowSwticher::on).field("off", &PillowSwticher::off).method("Swtich", &PillowSwticher::Swtich);
}
