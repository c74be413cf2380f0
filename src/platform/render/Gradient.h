#pragma once
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/math/Color.h"
#include "platform/render/GradientAlphaKey.h"
#include "platform/render/GradientColorKey.h"

/// Blend: colours and alphas interpolate linearly between keys. Fixed: each stretch
/// takes the value of the key that ends it.
enum class GradientMode { Blend = 0, Fixed = 1 };

/// Colour over a 0 … 1 range, from colour keys and separate alpha keys. A value type:
/// copies are independent. The key lists come back as copies; change a gradient only
/// through SetKeys. A new gradient is opaque white (keys at 0 and 1).
///
/// Scene data: {"colorKeys": [{"color": [1, 1, 1], "time": 0}, …],
///              "alphaKeys": [{"alpha": 1, "time": 0}, …], "mode": "Blend"}
class Gradient {
public:
    Gradient();

    std::vector<GradientColorKey> colorKeys() const { return colorKeys_; }
    std::vector<GradientAlphaKey> alphaKeys() const { return alphaKeys_; }
    /// Sets both lists; keys are sorted by time and their times clamped to 0 … 1.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    GradientMode mode = GradientMode::Blend;

    /// The colour at `time` (clamped to 0 … 1). Without colour keys the colour is white,
    /// without alpha keys the alpha is 1.
    Color Evaluate(float time) const;

    friend bool operator==(const Gradient& a, const Gradient& b);

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

template <>
struct FieldCodec<Gradient> {
    static void Read(const nlohmann::ordered_json& json, Gradient& out, LoadContext& context, const std::string& pointer);
};
