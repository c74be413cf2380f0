#include "camera/NerverDieCam.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

Ref<Camera> NerverDieCam::immortalCam;

void NerverDieCam::Start() {
    if (immortalCam) {
        Object::Destroy(&gameObject());
        return;
    }
    immortalCam = GetComponent<Camera>();
    Runtime::Current()->DontDestroyOnLoad(gameObject());
}

void NerverDieCam::Reflect(TypeBuilder<NerverDieCam>& type) {
    type.staticField("immortalCam", &NerverDieCam::immortalCam);
}
