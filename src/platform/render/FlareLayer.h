#pragma once
#include "platform/core/Component.h"

/// On a camera's object: that camera draws lens flares. A marker without settings.
class FlareLayer : public Component {
protected:
    bool RunInEditMode() const override { return true; }
};
