/*
 * Keeps one table of layer names for the whole process and turns names into mask bits, both for
 * callers and for masks read from scene data. Both routes resolve names through NameToLayer, so a
 * project's layer must be named before a mask that mentions it is built or loaded. The resulting
 * mask holds only bits, so renaming a layer later does not alter it.
 */
#include "platform/physics/LayerMask.h"

#include <array>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace {
using Names = std::array<std::string, LayerMask::kLayerCount>;

// Slots not set here stay empty, and an empty string is what marks a layer as unnamed.
Names BuiltInNames() {
    Names names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

// Built on the first call, so it is ready even for code that runs during static initialization.
Names& LayerNames() {
    static Names names = BuiltInNames();
    return names;
}

bool InRange(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

// Checks a separate copy of the built-in names, not the live table, so a layer the project has
// named can still be renamed.
bool IsBuiltIn(int layer) {
    static const Names builtIn = BuiltInNames();
    return InRange(layer) && !builtIn[static_cast<size_t>(layer)].empty();
}

// The shift is unsigned so that layer 31 can reach the top bit; `layer` must already be 0 to 31.
int Bit(int layer) { return static_cast<int>(1u << layer); }
}  // namespace

int LayerMask::GetMask(const std::vector<std::string>& layerNames) {
    int mask = 0;
    for (const std::string& name : layerNames)
        if (int layer = NameToLayer(name); layer >= 0) mask |= Bit(layer);
    return mask;
}

int LayerMask::NameToLayer(const std::string& layerName) {
    // Without this check an empty name would match the first unnamed slot, layer 3.
    if (layerName.empty()) return -1;
    const Names& names = LayerNames();
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (names[static_cast<size_t>(layer)] == layerName) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return InRange(layer) ? LayerNames()[static_cast<size_t>(layer)] : ""; }

bool LayerMask::SetLayerName(int layer, const std::string& layerName) {
    if (!InRange(layer)) {
        Log::Error("there is no layer " + std::to_string(layer) + " to name (layers are 0 to 31)");
        return false;
    }
    if (IsBuiltIn(layer)) {
        Log::Error("layer " + std::to_string(layer) + " is the built-in layer \"" + LayerToName(layer) +
                   "\" and cannot be renamed");
        return false;
    }
    // An empty name finds no owner and a layer's own name finds itself, so unnaming and repeating
    // a name both pass.
    if (int owner = NameToLayer(layerName); owner >= 0 && owner != layer) {
        Log::Error("the layer name \"" + layerName + "\" is taken by layer " + std::to_string(owner));
        return false;
    }
    LayerNames()[static_cast<size_t>(layer)] = layerName;
    return true;
}

void LayerMask::Reflect(TypeBuilder<LayerMask>& type) { type.field("value", &LayerMask::value); }

void FieldCodec<LayerMask>::Read(const nlohmann::ordered_json& json, LayerMask& out, LoadContext& context,
                                 const std::string& pointer) {
    if (json.is_number_integer()) {
        // Bits are written signed (-1 is every layer) or unsigned (4294967295).
        const bool fits = json.is_number_unsigned() ? json.get<uint64_t>() <= UINT32_MAX
                                                    : json.get<int64_t>() >= INT32_MIN;
        if (!fits) return context.Error(pointer, "the layer mask " + json.dump() + " does not fit in 32 bits");
        // Both spellings end as the same bits: 4294967295 and -1 each give -1.
        out.value = static_cast<int>(static_cast<uint32_t>(json.get<int64_t>()));
        return;
    }
    if (!json.is_array())
        return codec_detail::WrongType(context, pointer, "a layer mask (an integer or a list of layer names)", json);
    // A bad entry is reported and skipped while the others still count: ["UI", 7, "Water"] gives
    // 32 | 16 = 48. An empty list gives 0.
    int mask = 0;
    for (size_t i = 0; i < json.size(); ++i) {
        const auto& entry = json[i];
        const std::string place = codec_detail::Child(pointer, i);
        if (!entry.is_string()) {
            codec_detail::WrongType(context, place, "a layer name", entry);
            continue;
        }
        const int layer = LayerMask::NameToLayer(entry.get<std::string>());
        if (layer < 0) {
            context.Error(place, "there is no layer named \"" + entry.get<std::string>() + "\"");
            continue;
        }
        mask |= Bit(layer);
    }
    out.value = mask;
}
