#pragma once
#include "platform/core/Component.h"

/// Sets the screen brightness of the application's window through the operating
/// system's application framework. Scene data binds `set`.
class SetApplicationBrightnessTo : public Component {
public:
    /// Posts the change to the activity's user-interface thread and returns at once; the
    /// window's attributes change when that thread runs the task. The value is passed on
    /// as given: 0 … 1 is the brightness fraction, a negative value the user's own setting.
    void set(float Brightness);

    static void Reflect(TypeBuilder<SetApplicationBrightnessTo>& type);
};
