#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

/// A bindable target for scene data: counts its calls and keeps the values it was given.
class CallProbe : public Component {
public:
    int hits = 0;
    std::vector<float> values;
    void Hit() { ++hits; }
    void Take(float value) { values.push_back(value); }
    static void Reflect(TypeBuilder<CallProbe>& type) {
        type.method("Hit", &CallProbe::Hit).method("Take", &CallProbe::Take);
    }
};
