/*
 * Converts JSON values into typed fields: records through the type registry, enums by number or
 * name, groups of floats from arrays or objects, and colours from hex text or floats. Problems go
 * to the load context with a JSON pointer that gains one token per level, so a message names the
 * exact value. The readers that return bool leave it to their caller whether to use the output.
 */
#include "platform/core/FieldCodec.h"

#include <cmath>

#include "platform/core/MathCodecs.h"
#include "platform/core/TypeRegistry.h"

namespace codec_detail {

std::string Describe(const Json& value) {
    std::string text = value.dump();
    // Keeps messages short: a dump of 41 or more characters becomes 37 plus three dots, 40 in all.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

void NotOfKind(LoadContext& context, const std::string& pointer, const std::string& path) {
    context.Error(pointer, "\"" + path + "\" is not an asset of the field's kind");
}

void WrongType(LoadContext& context, const std::string& pointer, const char* expected, const Json& value) {
    context.Error(pointer, std::string("expected ") + expected + ", found " + Describe(value));
}

namespace {
// Makes a key usable as one JSON Pointer token: a/b~c becomes a~1b~0c. Going through the text once
// matters, since replacing "/" first and "~" afterwards would turn a slash into ~01.
std::string EscapePointerToken(const std::string& key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped += c;
    }
    return escaped;
}
}  // namespace

std::string Child(const std::string& pointer, const std::string& key) { return pointer + "/" + EscapePointerToken(key); }
std::string Child(const std::string& pointer, size_t index) { return pointer + "/" + std::to_string(index); }

void LoadRecord(const std::type_info& type, void* instance, const Json& value, LoadContext& context,
                const std::string& pointer) {
    const TypeInfo* info = TypeRegistry::Global().Find(std::type_index(type));
    if (!info) return context.Error(pointer, std::string("the value type ") + type.name() + " is not registered");
    if (!value.is_object()) return WrongType(context, pointer, ("a " + info->name() + " object").c_str(), value);
    // A bad key is reported and the loop goes on, so one load can show several mistakes. Fields
    // that the JSON leaves out keep the value they had in the instance.
    for (const auto& [key, member] : value.items()) {
        const FieldInfo* field = info->FindField(key);
        if (!field || !field->load) {
            context.Error(Child(pointer, key), info->name() + " has no field \"" + key + "\"");
            continue;
        }
        field->load(instance, member, context, Child(pointer, key));
    }
}

bool LoadEnum(const std::type_info& type, const Json& value, int& out, LoadContext& context,
              const std::string& pointer) {
    const TypeInfo* info = TypeRegistry::Global().Find(std::type_index(type));
    // An integer needs no type information, so it is accepted even when the enum is not
    // registered; names work only for a registered one.
    if (value.is_number_integer()) {
        out = value.get<int>();
        return true;
    }
    if (value.is_string() && info && info->EnumValue(value.get<std::string>(), out)) return true;
    // For an enum with the names A and B the message reads "expected an integer or one of A B",
    // followed by what was found.
    std::string expected = "an integer";
    if (info) {
        expected += " or one of";
        for (const auto& [name, number] : info->Enumerators()) expected += " " + name;
    }
    WrongType(context, pointer, expected.c_str(), value);
    return false;
}

namespace {
bool ReadFloat(const Json& json, float& out, LoadContext& context, const std::string& pointer) {
    if (!json.is_number()) {
        WrongType(context, pointer, "a number", json);
        return false;
    }
    // Read as a double so that the range can be tested before narrowing: 1e39 is a finite double
    // but lies above the largest float, about 3.4e38. On failure the output stays untouched.
    const double wide = json.get<double>();
    if (!std::isfinite(wide) || std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max())) {
        context.Error(pointer, "the number " + json.dump() + " is too large for a float");
        return false;
    }
    out = static_cast<float>(wide);
    return true;
}
}  // namespace

// The caller fills the output beforehand, as elements that the JSON does not give keep their
// value. A failure midway leaves the earlier elements overwritten, so a caller that wants all or
// nothing reads into a temporary, as the colour codec does.
bool ReadFloats(const Json& json, float* out, size_t count, const char* const* names, LoadContext& context,
                const std::string& pointer, size_t minimum) {
    if (json.is_array()) {
        // With a minimum of 3 and a count of 4, arrays of 3 or 4 numbers pass, while 2 or 5 do
        // not. The minimum binds arrays only; an object may name fewer components, or none.
        if (json.size() < minimum || json.size() > count) {
            WrongType(context, pointer, (std::to_string(minimum) + " numbers").c_str(), json);
            return false;
        }
        for (size_t i = 0; i < json.size(); ++i) {
            if (!ReadFloat(json[i], out[i], context, Child(pointer, i))) return false;
        }
        return true;
    }
    if (json.is_object()) {
        for (const auto& [key, member] : json.items()) {
            // The value of count stands for "not found", since real indices end at count - 1.
            size_t index = count;
            for (size_t i = 0; i < count; ++i)
                if (key == names[i]) index = i;
            if (index == count) {
                context.Error(Child(pointer, key), "unknown component \"" + key + "\"");
                return false;
            }
            if (!ReadFloat(member, out[index], context, Child(pointer, key))) return false;
        }
        return true;
    }
    WrongType(context, pointer, "an array of numbers", json);
    return false;
}

}  // namespace codec_detail

namespace {
// The output is written only once every digit has been accepted, so bad text leaves the old colour
// in place.
bool ParseHexColor(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha starts at 1, so the six-digit form gives an opaque colour.
    float channels[4] = {0, 0, 0, 1};
    // Here i steps over the digit pairs after the "#" and c over the channels. "#FF8000" has pairs
    // at 1, 3 and 5 worth 255, 128 and 0, which give 1, about 0.502 and 0. The length test above
    // keeps c within the four channels.
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        unsigned value = 0;
        for (size_t j = i; j < i + 2; ++j) {
            char ch = text[j];
            unsigned digit;
            if (ch >= '0' && ch <= '9') digit = static_cast<unsigned>(ch - '0');
            else if (ch >= 'a' && ch <= 'f') digit = static_cast<unsigned>(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F') digit = static_cast<unsigned>(ch - 'A' + 10);
            else return false;
            value = value * 16 + digit;
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}
}  // namespace

void FieldCodec<Color>::Read(const nlohmann::ordered_json& json, Color& out, LoadContext& context,
                             const std::string& pointer) {
    if (json.is_string()) {
        if (!ParseHexColor(json.get<std::string>(), out))
            codec_detail::WrongType(context, pointer, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"", json);
        return;
    }
    static const char* const names[] = {"r", "g", "b", "a"};
    // Red, green and blue start from the current colour but alpha from 1: an object with only g
    // set to 0.5 keeps red and blue and makes the colour opaque.
    float v[4] = {out.r, out.g, out.b, 1.0f};
    if (codec_detail::ReadFloats(json, v, 4, names, context, pointer, 3)) out = {v[0], v[1], v[2], v[3]};
}
