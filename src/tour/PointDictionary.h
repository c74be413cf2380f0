#pragma once
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/FieldCodec.h"

/// Seen hot-spot keys, each with the number of times it was seen, in the order in which
/// the keys were first added. The registries and the progress record hold these through
/// std::shared_ptr: "the same dictionary" is one object reached from several places.
class PointDictionary {
public:
    using Entry = std::pair<std::string, int>;

    PointDictionary() = default;
    PointDictionary(std::initializer_list<Entry> entries);

    bool ContainsKey(const std::string& key) const { return Find(key) != nullptr; }
    /// The count of `key`; 0 when the key is absent.
    int Get(const std::string& key) const;
    /// Counts one more sighting of `key`; a new key enters at the end with 1.
    void Add(const std::string& key);
    /// Sets the count of `key`; a new key enters at the end.
    void Set(const std::string& key, int count);
    /// The number of keys (not the sum of the counts).
    int Count() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }

    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    bool operator==(const PointDictionary&) const = default;

private:
    // A registry holds a handful of keys: a linear search beats any index.
    const Entry* Find(const std::string& key) const;
    Entry* Find(const std::string& key);

    std::vector<Entry> entries_;
};

/// The number of keys of a possibly absent dictionary.
inline int KeyCount(const std::shared_ptr<PointDictionary>& dictionary) {
    return dictionary ? dictionary->Count() : 0;
}

/// Scene data: a JSON object of key → integer count, in member order; null gives a new
/// empty dictionary. Every read makes a new dictionary.
template <>
struct FieldCodec<std::shared_ptr<PointDictionary>> {
    static void Read(const nlohmann::ordered_json& json, std::shared_ptr<PointDictionary>& out,
                     LoadContext& context, const std::string& pointer);
};
