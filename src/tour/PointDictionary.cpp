/*
 * Keeps key counts in a vector in first-added order and reads them from scene JSON. Lookups and
 * changes go through Find(), and Add() and Set() append only when it finds nothing, which keeps
 * keys unique.
 */
#include "tour/PointDictionary.h"

PointDictionary::PointDictionary(std::initializer_list<Entry> entries) {
    // Goes through Set() so that a repeated key keeps its first place and takes its last count:
    // {a,1}, {b,2}, {a,5} gives a 5, b 2.
    for (const auto& [key, count] : entries) Set(key, count);
}

int PointDictionary::Get(const std::string& key) const {
    const Entry* entry = Find(key);
    return entry ? entry->second : 0;
}

void PointDictionary::Add(const std::string& key) {
    if (Entry* entry = Find(key)) ++entry->second;
    else entries_.emplace_back(key, 1);
}

void PointDictionary::Set(const std::string& key, int count) {
    if (Entry* entry = Find(key)) entry->second = count;
    else entries_.emplace_back(key, count);
}

const PointDictionary::Entry* PointDictionary::Find(const std::string& key) const {
    for (const Entry& entry : entries_)
        if (entry.first == key) return &entry;
    return nullptr;
}

PointDictionary::Entry* PointDictionary::Find(const std::string& key) {
    // Reuses the const search; dropping const is valid because this overload runs on a non-const
    // dictionary.
    return const_cast<Entry*>(static_cast<const PointDictionary*>(this)->Find(key));
}

void FieldCodec<std::shared_ptr<PointDictionary>>::Read(const nlohmann::ordered_json& json,
                                                        std::shared_ptr<PointDictionary>& out,
                                                        LoadContext& context, const std::string& pointer) {
    if (json.is_null()) {
        out = std::make_shared<PointDictionary>();
        return;
    }
    if (!json.is_object()) return codec_detail::WrongType(context, pointer, "an object of key counts", json);
    // Filled separately and handed over at the end, so a value that is not an object leaves out
    // unchanged.
    auto dictionary = std::make_shared<PointDictionary>();
    for (const auto& [key, value] : json.items()) {
        int count = 0;
        FieldCodec<int>::Read(value, count, context, codec_detail::Child(pointer, key));
        dictionary->Set(key, count);
    }
    out = std::move(dictionary);
}
