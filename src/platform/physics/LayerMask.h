#pragma once
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"

template <class T>
class TypeBuilder;

/// A set of the 32 object layers as bits (bit i is layer i). Converts to and from int, so
/// masks combine with | and & and pass wherever a query takes an int mask.
///
/// Layer names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI"
/// are built in; the others are free for the project to name.
struct LayerMask {
    static constexpr int kLayerCount = 32;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }

    /// Whether `layer` (0 … 31) is in the mask; layers outside that range never are.
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && ((static_cast<unsigned>(value) >> layer) & 1u) != 0;
    }

    /// The mask of the named layers; names that no layer has are left out.
    static int GetMask(const std::vector<std::string>& layerNames);
    /// The layer with this name, or -1.
    static int NameToLayer(const std::string& layerName);
    /// The name of a layer; empty for an unnamed layer or one outside 0 … 31.
    static std::string LayerToName(int layer);
    /// Names (or, with an empty name, unnames) a layer that has no built-in name. Refuses,
    /// with an error in the log, a built-in layer, a layer outside 0 … 31 and a name that
    /// another layer has.
    static bool SetLayerName(int layer, const std::string& layerName);

    static void Reflect(TypeBuilder<LayerMask>& type);
};

/// Scene data holds a mask as an integer (the bits, signed or unsigned 32-bit) or as a
/// list of layer names.
template <>
struct FieldCodec<LayerMask> {
    static void Read(const nlohmann::ordered_json& json, LayerMask& out, LoadContext& context,
                     const std::string& pointer);
};
