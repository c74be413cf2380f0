/*
 * Turns the progress record into JSON text and back. Encoding and decoding mirror each other:
 * cabins are objects with "Up" and "Down", and each dictionary is an object of key and count.
 * Decoding takes missing or null members as new, but one value of the wrong kind rejects the whole
 * document: the helpers throw Unreadable with the place, and Decode turns that into a null record
 * with a reason.
 */
#include "tour/PlayerPointJson.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {
using Json = nlohmann::ordered_json;

/// What makes a stored document unreadable, with the place it was found.
struct Unreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A null dictionary is written as an empty object, so it comes back from DecodeMap as an empty
// dictionary and not as null.
Json EncodeMap(const std::shared_ptr<PointDictionary>& dictionary) {
    Json map = Json::object();
    if (dictionary)
        for (const auto& [key, count] : *dictionary) map[key] = count;
    return map;
}

Json EncodeCabin(const Points& cabin) {
    Json object = Json::object();
    object["Up"] = EncodeMap(cabin.Up);
    object["Down"] = EncodeMap(cabin.Down);
    return object;
}

/// The member `name` of an object, or nullptr when it is missing or null.
const Json* Member(const Json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

void ExpectObject(const Json& value, const std::string& place) {
    if (!value.is_object()) throw Unreadable(place + " is not an object");
}

int DecodeCount(const Json& value, const std::string& place) {
    // The parser stores numbers without a minus sign as unsigned, so 5 takes this branch and -3
    // the next. 3000000000 exceeds the int range and 2.0 is a floating-point number; both reach
    // the throw.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return value.get<int>();
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            return static_cast<int>(number);
    }
    throw Unreadable(place + " is not an integer count");
}

std::shared_ptr<PointDictionary> DecodeMap(const Json* value, const std::string& place) {
    auto dictionary = std::make_shared<PointDictionary>();
    if (!value) return dictionary;
    ExpectObject(*value, place);
    // The key is added to the place, so an error reads like "BothPoint.door is not an integer
    // count".
    for (const auto& [key, count] : value->items()) dictionary->Set(key, DecodeCount(count, place + "." + key));
    return dictionary;
}

Points DecodeCabin(const Json* value, const std::string& place) {
    Points cabin;
    if (!value) return cabin;
    ExpectObject(*value, place);
    cabin.Up = DecodeMap(Member(*value, "Up"), place + ".Up");
    cabin.Down = DecodeMap(Member(*value, "Down"), place + ".Down");
    return cabin;
}
}  // namespace

std::string PlayerPointJson::Encode(const PlayerPointCount& record) {
    Json root = Json::object();
    root["BusinessPoint"] = EncodeCabin(record.BusinessPoint);
    root["EconomyPoint"] = EncodeCabin(record.EconomyPoint);
    root["BothPoint"] = EncodeMap(record.BothPoint);
    // Indents by two spaces. The replace handler puts a substitute character where a key holds
    // invalid UTF-8; the default handler would throw.
    return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

PlayerPointJson::Decoded PlayerPointJson::Decode(const std::string& text) {
    // With exceptions off, a syntax error gives a discarded value, which is tested before anything
    // reads it.
    const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return {nullptr, "not a JSON document"};
    try {
        ExpectObject(root, "the document");
        auto record = std::make_shared<PlayerPointCount>();
        record->BusinessPoint = DecodeCabin(Member(root, "BusinessPoint"), "BusinessPoint");
        record->EconomyPoint = DecodeCabin(Member(root, "EconomyPoint"), "EconomyPoint");
        record->BothPoint = DecodeMap(Member(root, "BothPoint"), "BothPoint");
        // An empty reason goes with a record; a null record has its reason filled in.
        return {std::move(record), ""};
    } catch (const Unreadable& problem) {
        return {nullptr, problem.what()};
    }
}
