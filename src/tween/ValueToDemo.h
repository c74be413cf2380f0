#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/AnimationCurve.h"
#include "tween/EaseType.h"
#include "tween/test.h"

class Transform;

namespace Test {

/// Offers a ValueToAction members of every kind to drive: float and enum properties,
/// a float, an enum, a curve, a float array, vectors, a record and a transform reference.
/// Each frame it moves its own object to `v3`, so a tween of v3.x moves the object along
/// the world x axis.
class ValueToDemo : public Component {
public:
    float t() const { return t_; }
    void SetT(float value) { t_ = value; }
    Quenlar::EaseType easetype2() const { return easetype2_; }
    void SetEasetype2(Quenlar::EaseType value) { easetype2_ = value; }

    float tt = 1;
    Quenlar::EaseType easetype = Quenlar::EaseType::InBack;
    AnimationCurve Curve;
    std::vector<float> FloatArray{5, 4, 3, 2, 1};
    Vector2 v2{1, 2};
    test testt;
    Vector3 v3{};
    Ref<Transform> TTransform;

    static void Reflect(TypeBuilder<ValueToDemo>& type);

protected:
    void Start() override;
    void Update() override;

private:
    float t_ = 0;
    Quenlar::EaseType easetype2_ = Quenlar::EaseType::Linear;
};

}  // namespace Test
