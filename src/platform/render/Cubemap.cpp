/*
 * Builds cubemaps from a JSON descriptor or from a single colour, and reads and writes their
 * pixels. LoadAsset parses the descriptor through an AssetFileContext, then either fills six faces
 * with one colour or collects six image paths and decodes them in face order. Errors gather in the
 * context, so one load can report several bad faces, and a cubemap is returned only if none were
 * recorded.
 */
#include "platform/render/Cubemap.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/AssetStore.h"
#include "platform/render/AssetFileContext.h"
#include "platform/render/ImageCodec.h"

using Json = nlohmann::ordered_json;

namespace {
// The order must match CubemapFace, since a name's position becomes the face index: "up" is entry
// 2, PositiveY.
const char* const kFaceNames[Cubemap::kFaces] = {"right", "left", "up", "down", "front", "back"};

// Asset paths and absolute paths go through the asset store; anything else is joined to the
// descriptor's folder, so "px.png" is looked for beside the descriptor.
std::filesystem::path FacePath(const std::string& face, const std::filesystem::path& descriptor) {
    if (face.rfind("assets/", 0) == 0 || std::filesystem::path(face).is_absolute())
        return AssetStore::Global().Resolve(face);
    return descriptor.parent_path() / face;
}

/// The six face paths in face order, each with the JSON pointer of its entry.
struct FaceEntry {
    std::string pointer;
    std::string path;
};

// A true result guarantees exactly six entries in face order, which LoadAsset relies on when it
// indexes them. Any error already in the context makes it false.
bool FaceEntries(const Json& faces, AssetFileContext& context, std::vector<FaceEntry>& out) {
    auto take = [&](const Json* value, const std::string& pointer) {
        if (value && value->is_string()) out.push_back({pointer, value->get<std::string>()});
        else if (value) context.Error(pointer, "a face is an image path");
    };
    if (faces.is_array()) {
        if (faces.size() != Cubemap::kFaces) {
            context.Error("/faces", "a cubemap has six faces, not " + std::to_string(faces.size()));
            return false;
        }
        for (size_t i = 0; i < faces.size(); ++i) take(&faces[i], "/faces/" + std::to_string(i));
    } else if (faces.is_object()) {
        for (const auto& [key, value] : faces.items())
            if (std::find(std::begin(kFaceNames), std::end(kFaceNames), key) == std::end(kFaceNames))
                context.Error("/faces/" + key, "unknown face \"" + key + "\" (right, left, up, down, front, back)");
        // Walks the fixed names, not the object's own keys, so the order in which the descriptor
        // lists its faces does not matter.
        for (const char* name : kFaceNames) {
            if (faces.contains(name)) take(&faces[name], std::string("/faces/") + name);
            else context.Error("/faces", "the face \"" + std::string(name) + "\" is missing");
        }
    } else {
        context.Error("/faces", "faces are an array of six image paths or an object of them");
    }
    return !context.failed();
}
}  // namespace

Cubemap::Cubemap(int size, const Color& color) { Resize(size, color); }

void Cubemap::Resize(int size, const Color& color) {
    width_ = height_ = std::max(0, size);
    // A negative size has become 0 by now and leaves every face empty. The cast makes the product
    // a size_t, so it cannot overflow int.
    for (auto& face : faces_) face.assign(static_cast<size_t>(width_) * height_, Color32::FromColor(color));
}

Color Cubemap::GetPixel(CubemapFace which, int x, int y) const {
    if (width_ == 0) return {};
    // Reads outside the face take the nearest edge pixel: with size 4, x = 9 reads column 3.
    // SetPixel ignores such coordinates instead.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return face(which)[static_cast<size_t>(y) * width_ + x].ToColor();
}

// Changes the stored pixels only; updateCount_ moves when Apply() is called. On an empty cubemap
// the bounds test rejects every coordinate.
void Cubemap::SetPixel(CubemapFace which, int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    faces_[static_cast<int>(which)][static_cast<size_t>(y) * width_ + x] = Color32::FromColor(color);
}

namespace {
constexpr int kMaxGeneratedSize = 4096;
}  // namespace

std::unique_ptr<Asset> Cubemap::LoadAsset(const std::filesystem::path& fullPath, const std::string& assetPath,
                                          SceneErrors& errors) {
    AssetFileContext context(assetPath, errors);
    Json document;
    if (!context.Parse(fullPath, document)) return nullptr;
    if (!document.is_object()) {
        context.Error("", "a cubemap descriptor is a JSON object");
        return nullptr;
    }
    auto cubemap = std::make_unique<Cubemap>();
    // Without "faces" the cubemap is generated; when "faces" is present, "size" and "color" are
    // not read.
    if (!document.contains("faces")) {
        int size = 0;
        Color color = Color::black();
        if (document.contains("size")) FieldCodec<int>::Read(document["size"], size, context, "/size");
        if (document.contains("color")) FieldCodec<Color>::Read(document["color"], color, context, "/color");
        // A missing "size" stays 0 and is reported here. If an error was already recorded, this
        // message is held back so that one bad value is not reported twice.
        if (size <= 0 && !context.failed()) context.Error("/size", "a generated cubemap needs a positive \"size\"");
        // Six faces of size² pixels each: the bound keeps a typo from asking for gigabytes.
        if (size > kMaxGeneratedSize)
            context.Error("/size", "a generated cubemap is at most " + std::to_string(kMaxGeneratedSize) + " pixels wide");
        if (context.failed()) return nullptr;
        cubemap->Resize(size, color);
        return cubemap;
    }
    std::vector<FaceEntry> entries;
    if (!FaceEntries(document["faces"], context, entries)) return nullptr;
    for (int i = 0; i < kFaces; ++i) {
        const auto& [pointer, path] = entries[static_cast<size_t>(i)];
        ImageCodec::Image image;
        std::string error;
        if (!ImageCodec::DecodeFile(FacePath(path, fullPath).string(), image, error)) {
            context.Error(pointer, "the face \"" + path + "\" cannot be read: " + error);
            continue;
        }
        if (image.width != image.height) {
            context.Error(pointer, "the face \"" + path + "\" is not square");
            continue;
        }
        // width_ stays 0 until a face is accepted, and that face sets the size for the rest. If
        // face 0 cannot be read, face 1 becomes the measure, and the loop goes on to report
        // further problems.
        if (i > 0 && cubemap->width_ != 0 && image.width != cubemap->width_) {
            context.Error(pointer, "the face \"" + path + "\" differs in size from the first face");
            continue;
        }
        cubemap->width_ = cubemap->height_ = image.width;
        cubemap->faces_[i] = std::move(image.pixels);
    }
    // Faces accepted before a failure are dropped along with the half-filled cubemap.
    if (context.failed()) return nullptr;
    return cubemap;
}
