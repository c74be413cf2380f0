/*
 * Reads the scene list from JSON and looks entries up in it. Problems go to the errors parameter:
 * an unreadable file, a syntax error or a wrong outer shape gives an empty list, while a malformed
 * entry is skipped and the others keep their file order.
 */
#include "SceneList.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/AssetStore.h"
#include "platform/core/JsonSyntax.h"

SceneList SceneList::Load(const std::string& path, SceneErrors& errors) {
    SceneList list;
    std::ifstream in(AssetStore::Global().Resolve(path));
    if (!in) {
        errors.push_back({path, "", "the scene list cannot be read"});
        return list;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::ordered_json document;
    try {
        document = JsonSyntax::Parse<nlohmann::ordered_json>(text.str());
    } catch (const nlohmann::json::parse_error& error) {
        errors.push_back({path, JsonSyntax::Place(text.str(), error.byte), JsonSyntax::Message(error)});
        return list;
    }
    if (!document.is_object() || !document.contains("scenes") || !document["scenes"].is_array()) {
        errors.push_back({path, "", "a scene list is {\"scenes\": [{\"name\": …, \"path\": …}, …]}"});
        return list;
    }
    const auto& scenes = document["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        const auto& entry = scenes[i];
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !entry.contains("path") ||
            !entry["path"].is_string()) {
            errors.push_back({path, "/scenes/" + std::to_string(i), "an entry has a \"name\" and a \"path\""});
            continue;
        }
        list.scenes.push_back({entry["name"].get<std::string>(), entry["path"].get<std::string>()});
    }
    // Adds its message when nothing else was reported, so a list emptied by malformed entries does
    // not get a second error.
    if (list.scenes.empty() && errors.empty()) errors.push_back({path, "/scenes", "the scene list is empty"});
    return list;
}

// The first match in list order wins. The pointer refers into the list and holds until the list
// changes or is destroyed.
const SceneList::Entry* SceneList::Find(const std::string& nameOrPath) const {
    for (const Entry& entry : scenes)
        if (entry.name == nameOrPath || entry.path == nameOrPath) return &entry;
    return nullptr;
}
