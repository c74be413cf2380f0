/*
 * Evaluates curves made of cubic segments between timed keys, and reads such curves from JSON. The
 * keys are kept in time order: whole lists are sorted on entry, and single keys are inserted at a
 * place found by binary search. Evaluation depends on that order to pick the two keys around a
 * time. The JSON reader hands its keys to SetKeys, so their order in the data need not be sorted.
 */
#include "platform/render/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace {
// Looks at time alone, so keys at the same time count as equal in every sort and search here.
bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

/// Hermite interpolation over one segment; tangents are per unit of time, so they are
/// scaled by the segment's length.
float Segment(const Keyframe& from, const Keyframe& to, float time) {
    const float span = to.time - from.time;
    // Guards the division by `span` below.
    if (span <= 0.0f) return to.value;
    const float m0 = from.outTangent * span;
    const float m1 = to.inTangent * span;
    // An infinite tangent makes a step: the segment holds its first value until the next key takes
    // over.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return from.value;
    const float s = (time - from.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // The weights blend both values and both scaled tangents. From 0 to 10 with flat tangents, s =
    // 0.25 weights the end value by 0.15625 and gives 1.5625.
    return (2 * s3 - 3 * s2 + 1) * from.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * to.value +
           (s3 - s2) * m1;
}
}  // namespace

// `at` must be a place that keeps the time order. Inserting may reallocate, so the index comes
// from the returned iterator.
int AnimationCurve::InsertAt(std::vector<Keyframe>::iterator at, const Keyframe& key) {
    auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero in the slope, so a single key stands for the curve.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0, 0}});
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // Only the tangents facing each other shape the segment, and both equal the slope. From (0, 0)
    // to (2, 10) the slope is 5, and time 1 gives 5.
    return AnimationCurve({{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0, 0}});
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Outside the keys the curve holds its end values, which also leaves the search below a key on
    // either side.
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Finds the first key later than `time`, so a time exactly on a key starts that key's segment
    // and returns its value.
    auto after = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0, 0, 0}, EarlierKey);
    return Segment(*(after - 1), *after, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    // A time that is already taken is refused and the curve stays as it was.
    if (at != keys_.end() && at->time == key.time) return -1;
    return InsertAt(at, key);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    // The old key goes first so that the search sees only the others, and the index may change:
    // with times 0, 1, 2, moving key 0 to 1.5 returns 1. Unlike AddKey, this accepts a time
    // another key has and inserts before it.
    keys_.erase(keys_.begin() + index);
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    return InsertAt(at, key);
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // Stable, so keys at the same time keep their given order; none are dropped.
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    keys_ = std::move(keys);
}

namespace {
using Json = nlohmann::ordered_json;

// Returns false only when the entry as a whole has the wrong form. An unknown name is reported,
// but the key is still kept.
bool ReadKey(const Json& entry, Keyframe& key, LoadContext& context, const std::string& pointer) {
    if (entry.is_array()) {
        if (entry.size() != 2 && entry.size() != 4) {
            context.Error(pointer, "a key array is [time, value] or [time, value, inTangent, outTangent]");
            return false;
        }
        // The slots follow the array's order; a two-element array leaves the tangents at their
        // defaults.
        float* slots[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
        for (size_t i = 0; i < entry.size(); ++i)
            FieldCodec<float>::Read(entry[i], *slots[i], context, codec_detail::Child(pointer, i));
        return true;
    }
    if (!entry.is_object()) {
        codec_detail::WrongType(context, pointer, "a key", entry);
        return false;
    }
    for (const auto& [name, value] : entry.items()) {
        std::string at = codec_detail::Child(pointer, name);
        if (name == "time") FieldCodec<float>::Read(value, key.time, context, at);
        else if (name == "value") FieldCodec<float>::Read(value, key.value, context, at);
        else if (name == "inTangent") FieldCodec<float>::Read(value, key.inTangent, context, at);
        else if (name == "outTangent") FieldCodec<float>::Read(value, key.outTangent, context, at);
        else context.Error(at, "a key has time, value, inTangent and outTangent, not \"" + name + "\"");
    }
    return true;
}
}  // namespace

void FieldCodec<AnimationCurve>::Read(const nlohmann::ordered_json& json, AnimationCurve& out, LoadContext& context,
                                      const std::string& pointer) {
    const Json* list = &json;
    std::string listPointer = pointer;
    if (json.is_object()) {
        for (const auto& [name, value] : json.items())
            if (name != "keys") context.Error(codec_detail::Child(pointer, name), "a curve has \"keys\", not \"" + name + "\"");
        if (!json.contains("keys")) return context.Error(pointer, "a curve has a \"keys\" array");
        list = &json["keys"];
        // Moves along with `list` so that errors name the place inside "keys".
        listPointer = codec_detail::Child(pointer, "keys");
    }
    if (!list->is_array()) return codec_detail::WrongType(context, listPointer, "an array of keys", *list);
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < list->size(); ++i) {
        Keyframe key;
        // A key that cannot be read is left out and the rest still form the curve. `out` is not
        // touched until the whole list has been read.
        if (ReadKey((*list)[i], key, context, codec_detail::Child(listPointer, i))) keys.push_back(key);
    }
    out.SetKeys(std::move(keys));
}
