#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/FieldCodec.h"
#include "tour/PointDictionary.h"
#include "tour/Points.h"

template <class T>
class TypeBuilder;

/// The progress record: the seen keys of both cabins and the keys shared by both. A new
/// record holds two new Points and a new empty shared dictionary.
struct PlayerPointCount {
    Points BusinessPoint;
    Points EconomyPoint;
    std::shared_ptr<PointDictionary> BothPoint = std::make_shared<PointDictionary>();

    /// The number of seen keys over the whole record: the keys of the four registries'
    /// dictionaries and of the shared one (an absent dictionary counts none).
    int KeyCount() const;

    static void Reflect(TypeBuilder<PlayerPointCount>& type);
};

/// Scene data of a record field: an object with the record's members (null: no record).
template <>
struct FieldCodec<std::shared_ptr<PlayerPointCount>> {
    static void Read(const nlohmann::ordered_json& json, std::shared_ptr<PlayerPointCount>& out,
                     LoadContext& context, const std::string& pointer);
};
