/*
 * Stores a gradient as two separate key lists, evaluates it and reads it from JSON. SetKeys clamps
 * and sorts both lists before storing them, and Evaluate relies on that order when Sample walks
 * each list for the stretch around the time. Reading collects keys into local lists and passes
 * them through SetKeys too, so loaded data ends up in the same sorted form. Bad entries are
 * reported to the load context and reading goes on.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

#include "platform/math/Mathf.h"

namespace {
/// The value of keyed stretches at `time`, for keys sorted by time; `fallback` without keys.
template <class Key, class Value, class Get, class Mix>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Value fallback, Get get, Mix mix) {
    // Outside the keyed range the nearest end key holds: with keys at 0.2 and 0.6, time 0.1 reads
    // the first key and 0.9 the last.
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& before = keys[i - 1];
        const Key& after = keys[i];
        // Stops at the first key not earlier than `time`. Two keys at 0.5 after one at 0 therefore
        // make a hard step: 0.5 itself reads the first of the pair, and later times start from the
        // second.
        if (time > after.time) continue;
        if (mode == GradientMode::Fixed) return get(after);
        float span = after.time - before.time;
        // With keys at 0.2 and 0.6, time 0.3 gives 0.1 / 0.4 = 0.25, a quarter of the way to the
        // later key.
        float fraction = span > 0.0f ? (time - before.time) / span : 1.0f;
        return mix(get(before), get(after), fraction);
    }
    return get(keys.back());
}

template <class Key>
void SortAndClamp(std::vector<Key>& keys) {
    for (Key& key : keys) key.time = Mathf::Clamp01(key.time);
    // The stable sort keeps keys of equal time in the order given, which decides the side of a
    // step each one colours. Clamping comes first, so keys at 1.5 and 1.2 both become 1 and also
    // keep their given order.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}
}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color::white(), 0.0f}, {Color::white(), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SortAndClamp(colorKeys);
    SortAndClamp(alphaKeys);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    time = Mathf::Clamp01(time);
    Color rgb = Sample(colorKeys_, time, mode, Color::white(), [](const GradientColorKey& key) { return key.color; },
                       [](const Color& a, const Color& b, float f) { return Color::Lerp(a, b, f); });
    // Alpha comes from its own list, whose keys may lie at other times, and replaces whatever
    // alpha the colour keys carried.
    float alpha = Sample(alphaKeys_, time, mode, 1.0f, [](const GradientAlphaKey& key) { return key.alpha; },
                         [](float a, float b, float f) { return Mathf::Lerp(a, b, f); });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

bool operator==(const Gradient& a, const Gradient& b) {
    auto sameColor = [](const GradientColorKey& x, const GradientColorKey& y) {
        return x.color == y.color && x.time == y.time;
    };
    auto sameAlpha = [](const GradientAlphaKey& x, const GradientAlphaKey& y) {
        return x.alpha == y.alpha && x.time == y.time;
    };
    // The four-iterator form of std::equal also compares lengths, so lists of different size are
    // unequal instead of being read past the end. Times and values must match exactly.
    return a.mode == b.mode && std::equal(a.colorKeys_.begin(), a.colorKeys_.end(), b.colorKeys_.begin(),
                                          b.colorKeys_.end(), sameColor) &&
           std::equal(a.alphaKeys_.begin(), a.alphaKeys_.end(), b.alphaKeys_.begin(), b.alphaKeys_.end(), sameAlpha);
}

namespace {
using Json = nlohmann::ordered_json;

template <class Key, class ReadValue>
std::vector<Key> ReadKeys(const Json& list, const char* valueName, LoadContext& context, const std::string& pointer,
                          ReadValue readValue) {
    std::vector<Key> keys;
    if (!list.is_array()) {
        codec_detail::WrongType(context, pointer, "an array of keys", list);
        return keys;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        std::string at = codec_detail::Child(pointer, i);
        if (!entry.is_object()) {
            codec_detail::WrongType(context, at, "a key object", entry);
            // A bad entry is left out and the remaining ones are still read. By contrast, a key
            // with an unknown member is reported but kept, with defaults for what it lacks.
            continue;
        }
        Key key;
        for (const auto& [name, value] : entry.items()) {
            std::string member = codec_detail::Child(at, name);
            if (name == "time") FieldCodec<float>::Read(value, key.time, context, member);
            else if (name == valueName) readValue(value, key, member);
            else context.Error(member, std::string("a key has \"") + valueName + "\" and \"time\", not \"" + name + "\"");
        }
        keys.push_back(key);
    }
    return keys;
}
}  // namespace

void FieldCodec<Gradient>::Read(const nlohmann::ordered_json& json, Gradient& out, LoadContext& context,
                                const std::string& pointer) {
    if (!json.is_object()) return codec_detail::WrongType(context, pointer, "a gradient object", json);
    // Starts from the present keys, so a list missing from the JSON stays as it was. A list of the
    // wrong type becomes empty instead.
    std::vector<GradientColorKey> colors = out.colorKeys();
    std::vector<GradientAlphaKey> alphas = out.alphaKeys();
    for (const auto& [name, value] : json.items()) {
        std::string at = codec_detail::Child(pointer, name);
        if (name == "colorKeys") {
            colors = ReadKeys<GradientColorKey>(value, "color", context, at, [&](const Json& v, GradientColorKey& key,
                                                                                 const std::string& p) {
                FieldCodec<Color>::Read(v, key.color, context, p);
            });
        } else if (name == "alphaKeys") {
            alphas = ReadKeys<GradientAlphaKey>(value, "alpha", context, at, [&](const Json& v, GradientAlphaKey& key,
                                                                                 const std::string& p) {
                FieldCodec<float>::Read(v, key.alpha, context, p);
            });
        } else if (name == "mode") {
            FieldCodec<GradientMode>::Read(value, out.mode, context, at);
        } else {
            context.Error(at, "a gradient has \"colorKeys\", \"alphaKeys\" and \"mode\", not \"" + name + "\"");
        }
    }
    out.SetKeys(std::move(colors), std::move(alphas));
}
