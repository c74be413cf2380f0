#pragma once
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/render/Keyframe.h"

/// A value over time from keys joined by cubic Hermite segments with the keys' tangents.
/// Before the first key and after the last the curve holds the end values. A value
/// type: copies are independent.
///
/// Scene data: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, …]},
/// or the key list alone; a key may also be [time, value] or [time, value, in, out].
/// Missing tangents are 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// An S-curve between the two points: flat tangents at both ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    /// 0 without keys, the single value with one.
    float Evaluate(float time) const;

    /// Inserts a key in time order and returns its index; -1 when a key already sits at
    /// that time. The (time, value) form gives flat tangents.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    /// Replaces key `index` (re-sorted by time) and returns its new index; -1 when out of range.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);

    std::vector<Keyframe> keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_.at(static_cast<size_t>(index)); }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    int InsertAt(std::vector<Keyframe>::iterator at, const Keyframe& key);

    std::vector<Keyframe> keys_;
};

template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const nlohmann::ordered_json& json, AnimationCurve& out, LoadContext& context,
                     const std::string& pointer);
};
