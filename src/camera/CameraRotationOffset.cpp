#include "camera/CameraRotationOffset.h"

#include "platform/xr/HeadEmulation.h"

void CameraRotationOffset::Start() { HeadEmulation::SetEnabled(false); }
