#include "camera/SetApplicationBrightnessTo.h"

#include "platform/core/TypeBuilder.h"
#include "platform/device/Activity.h"
#include "platform/device/DeviceBridge.h"

void SetApplicationBrightnessTo::set(float Brightness) {
    Activity& activity = DeviceBridge::currentActivity();
    // The task touches only the captured activity's window, which is safe on any thread.
    activity.RunOnUiThread([&activity, Brightness] {
        Window& window = activity.window();
        LayoutParams attributes = window.attributes();
        attributes.screenBrightness = Brightness;
        window.setAttributes(attributes);
    });
}

void SetApplicationBrightnessTo::Reflect(TypeBuilder<SetApplicationBrightnessTo>& type) {
    type.method("set", &SetApplicationBrightnessTo::set);
}
