#pragma once
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Vector3.h"
#include "tween/TweenTypes.h"
#include "tween/test.h"

/// A component with a member of every kind a tween can drive. The property `gain`
/// records each value written to it, so tests see every write of a frame.
///
/// Field list:    level, weight, samples, offset, pair      (float filter: level, weight, samples)
/// Property list: gain, spot, volume, reading, enabled      (float filter: gain, volume, reading)
class TweenProbe : public Component {
public:
    float level = 0;
    double weight = 0;
    std::vector<float> samples{1, 2, 3};
    Vector3 offset{};
    Test::test pair;

    std::vector<float> gainWrites;

    float gain() const { return gain_; }
    void SetGain(float value) {
        gain_ = value;
        gainWrites.push_back(value);
    }
    Vector3 spot() const { return spot_; }
    void SetSpot(Vector3 value) { spot_ = value; }
    double volume() const { return volume_; }
    void SetVolume(double value) { volume_ = value; }
    float reading() const { return 7; }

    /// The writes since the last call.
    std::vector<float> TakeGainWrites() { return std::exchange(gainWrites, {}); }

    static void Reflect(TypeBuilder<TweenProbe>& type) {
        type.field("level", &TweenProbe::level)
            .field("weight", &TweenProbe::weight)
            .field("samples", &TweenProbe::samples)
            .field("offset", &TweenProbe::offset)
            .field("pair", &TweenProbe::pair)
            .property("gain", &TweenProbe::gain, &TweenProbe::SetGain)
            .property("spot", &TweenProbe::spot, &TweenProbe::SetSpot)
            .property("volume", &TweenProbe::volume, &TweenProbe::SetVolume)
            .property("reading", &TweenProbe::reading);
    }

private:
    float gain_ = 0;
    Vector3 spot_{};
    double volume_ = 0;
};

inline void RegisterTweenTestTypes() {
    RegisterTweenTypes();
    TypeRegistry::Global().Add<TweenProbe, Component>("TweenProbe");
}
