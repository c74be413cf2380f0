#include "camera/BasicSetting.h"

#include "platform/core/Application.h"
#include "platform/core/TypeBuilder.h"

bool BasicSetting::isFirst = true;

void BasicSetting::Start() { Application::SetTargetFrameRate(kTargetFrameRate); }

bool BasicSetting::getIsFirst() { return isFirst; }

void BasicSetting::SetIsFirst(bool b) { isFirst = b; }

void BasicSetting::Reflect(TypeBuilder<BasicSetting>& type) {
    type.staticField("isFirst", &BasicSetting::isFirst)
        .method("getIsFirst", &BasicSetting::getIsFirst)
        .method("SetIsFirst", &BasicSetting::SetIsFirst);
}
