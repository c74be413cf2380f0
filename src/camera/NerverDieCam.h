#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

/// Keeps one camera alive across scene loads. The first NerverDieCam to start registers
/// the camera of its object and moves the object out of the scene; a later one, arriving
/// with a newly loaded scene while the kept camera still exists, destroys its own object.
///
/// `immortalCam` belongs to the process. Each runtime destroys its objects when it ends,
/// so a runtime made after that (a test's fresh world) finds the reference dead and its
/// first NerverDieCam registers anew, as after the kept camera was destroyed.
class NerverDieCam : public Component {
public:
    static Ref<Camera> immortalCam;

    static void Reflect(TypeBuilder<NerverDieCam>& type);

protected:
    void Start() override;
};
