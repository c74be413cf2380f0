#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;
class PointManager;
template <class T>
class TypeBuilder;

/// A binding target kept for the scenes that name it: its fields are scene data that
/// nothing reads, and Call does nothing.
class AnimatorWait : public Component {
public:
    // Scene data.
    Ref<PointManager> pm;
    float waitTime = 3.0f;
    Ref<Animator> animator;
    std::string CallMethod = "Call";

    void Call();

    static void Reflect(TypeBuilder<AnimatorWait>& type);
};
