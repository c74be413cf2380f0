#include "AllTypes.h"

#include "platform/PlatformTypes.h"
#include "tween/TweenTypes.h"

void RegisterAllTypes() {
    RegisterPlatformTypes();
    RegisterTweenTypes();
}
