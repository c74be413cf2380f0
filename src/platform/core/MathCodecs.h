/*
 * Decodes vectors, rotations and colours from scene JSON. The vector and rotation codecs read into
 * a local float array through ReadFloats and assign the result only when it succeeds, so a failed
 * read leaves the field as it was. FieldCodec.h includes this header at its end, after the primary
 * template these specialisations need; the include guard ends the cycle.
 */
#pragma once
#include "platform/core/FieldCodec.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace codec_detail {
/// Reads `count` numbers from an array, or the members named by `names` from an object.
bool ReadFloats(const Json& json, float* out, size_t count, const char* const* names, LoadContext& context,
                const std::string& pointer, size_t minimum);
}  // namespace codec_detail

template <>
struct FieldCodec<Vector2> {
    static void Read(const nlohmann::ordered_json& json, Vector2& out, LoadContext& context, const std::string& pointer) {
        static const char* const names[] = {"x", "y"};
        // Starts from the current value, so a component that ReadFloats leaves untouched keeps it.
        float v[2] = {out.x, out.y};
        if (codec_detail::ReadFloats(json, v, 2, names, context, pointer, 2)) out = {v[0], v[1]};
    }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(const nlohmann::ordered_json& json, Vector3& out, LoadContext& context, const std::string& pointer) {
        static const char* const names[] = {"x", "y", "z"};
        float v[3] = {out.x, out.y, out.z};
        if (codec_detail::ReadFloats(json, v, 3, names, context, pointer, 3)) out = {v[0], v[1], v[2]};
    }
};

template <>
struct FieldCodec<Vector4> {
    static void Read(const nlohmann::ordered_json& json, Vector4& out, LoadContext& context, const std::string& pointer) {
        static const char* const names[] = {"x", "y", "z", "w"};
        float v[4] = {out.x, out.y, out.z, out.w};
        if (codec_detail::ReadFloats(json, v, 4, names, context, pointer, 4)) out = {v[0], v[1], v[2], v[3]};
    }
};

/// A rotation: three numbers are Euler angles in degrees, four are x, y, z, w.
template <>
struct FieldCodec<Quaternion> {
    static void Read(const nlohmann::ordered_json& json, Quaternion& out, LoadContext& context,
                     const std::string& pointer) {
        static const char* const names[] = {"x", "y", "z", "w"};
        // Starts from the identity rather than from `out`, whose components would mean nothing as
        // Euler angles.
        float v[4] = {0, 0, 0, 1};
        // An array is judged by its length, anything else by whether it has a "w" member: [0, 90,
        // 0] is read as angles, [0, 0, 0, 1] as components, and [0, 90] is rejected below.
        size_t count = json.is_array() ? json.size() : (json.contains("w") ? 4 : 3);
        if (count != 3 && count != 4) return codec_detail::WrongType(context, pointer, "3 Euler angles or 4 numbers", json);
        // `count` is also passed as the minimum, unlike a fixed size, because the form was chosen
        // from the value itself.
        if (!codec_detail::ReadFloats(json, v, count, names, context, pointer, count)) return;
        out = count == 3 ? Quaternion::Euler(v[0], v[1], v[2]) : Quaternion{v[0], v[1], v[2], v[3]};
    }
};

/// A colour: [r, g, b] or [r, g, b, a] in 0…1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::ordered_json& json, Color& out, LoadContext& context, const std::string& pointer);
};
