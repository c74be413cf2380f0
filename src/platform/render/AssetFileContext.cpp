/*
 * Turns problems met while decoding an asset file into entries of the caller's error list, all
 * under one asset path. Parse comes first and fills the document; the Resolve and Load calls then
 * serve the field decoders. Each failure also raises a count of its own, so failed() speaks for
 * this context alone even if the shared list already held entries.
 */
#include "platform/render/AssetFileContext.h"

#include <fstream>
#include <sstream>

#include "platform/core/AssetStore.h"
#include "platform/core/JsonSyntax.h"
#include "platform/core/SceneObject.h"

bool AssetFileContext::Parse(const std::filesystem::path& fullPath, nlohmann::ordered_json& document) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        Error("", "the file cannot be read");
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    try {
        document = JsonSyntax::Parse<nlohmann::ordered_json>(text);
    } catch (const nlohmann::ordered_json::parse_error& error) {
        // Pushed directly because the entry carries a place in the text instead of a JSON pointer,
        // so the count has to be raised by hand.
        errors_.push_back({file_, JsonSyntax::Place(text, error.byte), JsonSyntax::Message(error)});
        ++failures_;
        return false;
    }
    return true;
}

void AssetFileContext::Error(const std::string& pointer, const std::string& message) {
    errors_.push_back({file_, pointer, message});
    ++failures_;
}

SceneObject* AssetFileContext::ResolveObject(const nlohmann::ordered_json&, const std::string& pointer) {
    Error(pointer, "an asset file cannot refer to scene objects");
    return nullptr;
}

Object* AssetFileContext::ResolveAny(const nlohmann::ordered_json& value, const std::string& pointer) {
    if (value.is_string()) return LoadAsset(value.get<std::string>(), typeid(Object), pointer);
    return ResolveObject(value, pointer);
}

Object* AssetFileContext::LoadAsset(const std::string& path, const std::type_info& type, const std::string& pointer) {
    SceneErrors nested;
    Asset* asset = AssetStore::Global().Load(path, std::type_index(type), nested);
    // Nested problems are passed on without raising failures_; only a null asset does that. An
    // asset that loads with two reported problems adds two entries and leaves failed() as it was.
    for (auto& error : nested) errors_.push_back(std::move(error));
    if (!asset) Error(pointer, "the asset \"" + path + "\" could not be loaded");
    return asset;
}
