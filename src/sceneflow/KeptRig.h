#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

template <class T>
class TypeBuilder;

/// Marks the root of the viewer's camera rig (camera, gaze ray, mode switch, event system,
/// overlay) as one unit that lives for the whole tour. The first rig to wake is kept
/// across scene loads; a copy that arrives with a later scene (a scene reloaded, or any
/// scene that also carries the rig so that it runs on its own) is switched off as it
/// wakes and removed whole, so that none of its parts (a second event system, a second
/// camera) ever runs.
class KeptRig : public Component {
public:
    /// The rig in use; empty before the first one woke or after it was destroyed.
    static Ref<KeptRig> kept;

    static void Reflect(TypeBuilder<KeptRig>& type);

protected:
    void Awake() override;
};
