/*
 * Loads a video clip from a JSON descriptor that gives its frame count, rate and size and may name
 * a media file. Load reads and parses the text, then has a DescriptorReader check each member.
 * Problems go into the caller's error list with their place, and a null result means that at least
 * one was added. The clip is built only after all checks have passed.
 */
#include "platform/video/VideoClip.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/core/JsonSyntax.h"

namespace {

using Json = nlohmann::json;

/// Reads the members of a descriptor, reporting each problem at its JSON pointer.
class DescriptorReader {
public:
    // Keeps references to all three arguments, so they must outlive the reader.
    DescriptorReader(const Json& json, const std::string& file, SceneErrors& errors)
        : json_(json), file_(file), errors_(errors) {}

    void Error(const std::string& place, const std::string& message) { errors_.push_back({file_, place, message}); }
    bool failed() const { return failed_; }

    // A missing member, a wrong type and a value out of range all give nullopt after being
    // reported. Both bounds are allowed values. 24.0 is refused as well as -3, because the parser
    // stores it as a floating-point number.
    std::optional<uint64_t> Integer(const char* key, uint64_t lowest, uint64_t highest) {
        const Json* value = Member(key);
        if (!value) return std::nullopt;
        // The parser keeps non-negative whole numbers as unsigned ones.
        if (!value->is_number_unsigned()) return Fail(key, "expected a whole number, found " + value->dump());
        const uint64_t number = value->get<uint64_t>();
        if (number < lowest || number > highest)
            return Fail(key, std::to_string(number) + " is outside " + std::to_string(lowest) + " to " +
                                 std::to_string(highest));
        return number;
    }

    std::optional<double> Rate(const char* key) {
        const Json* value = Member(key);
        if (!value) return std::nullopt;
        if (!value->is_number()) return Fail(key, "expected a number, found " + value->dump());
        const double rate = value->get<double>();
        // Zero is refused and the upper limit itself is accepted.
        if (!(rate > 0) || rate > VideoClip::kMaxFrameRate)
            return Fail(key, value->dump() + " frames per second is outside (0, " +
                                 std::to_string(static_cast<int>(VideoClip::kMaxFrameRate)) + "]");
        return rate;
    }

    std::optional<std::string> OptionalString(const char* key) {
        auto it = json_.find(key);
        // Absence is no failure here: it gives an empty string, whereas nullopt means a value of
        // the wrong type.
        if (it == json_.end()) return std::string();
        if (!it->is_string()) return Fail(key, "expected a string, found " + it->dump());
        return it->get<std::string>();
    }

    // Catches misspelt names: with "frame" in place of "frames", the load reports both the unknown
    // member and the missing one.
    void RejectUnknownMembers(std::initializer_list<const char*> known) {
        for (auto it = json_.begin(); it != json_.end(); ++it) {
            bool isKnown = false;
            for (const char* name : known) isKnown = isKnown || it.key() == name;
            if (!isKnown) Fail(it.key().c_str(), "unknown member (frames, fps, width, height and file are read)");
        }
    }

private:
    const Json* Member(const char* key) {
        auto it = json_.find(key);
        if (it != json_.end()) return &*it;
        // Reported at the root of the document, since an absent member has no place of its own.
        Fail("", std::string("the member \"") + key + "\" is missing");
        return nullptr;
    }

    // Marks the reader as failed, which Error alone does not do. Its nullopt_t result converts to
    // any optional, so the readers can report and return in one statement.
    std::nullopt_t Fail(const std::string& key, const std::string& message) {
        failed_ = true;
        Error(key.empty() ? "" : "/" + key, message);
        return std::nullopt;
    }

    const Json& json_;
    const std::string& file_;
    SceneErrors& errors_;
    bool failed_ = false;
};

std::string NameOf(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    const std::string extension = VideoClip::kExtension;
    // Strips the whole double extension: "intro.video.json" becomes "intro", where stem() alone
    // would leave "intro.video". The strict comparison keeps the name from becoming empty.
    if (name.size() > extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
        return name.substr(0, name.size() - extension.size());
    return file.stem().string();
}

}  // namespace

VideoClip::VideoClip(std::string name, uint64_t frameCount, double frameRate, int width, int height,
                     std::filesystem::path mediaFile)
    : Asset(std::move(name)),
      frameCount_(frameCount),
      frameRate_(frameRate),
      width_(width),
      height_(height),
      mediaFile_(std::move(mediaFile)) {
    // Written as a negation so that NaN, for which every comparison is false, is refused too.
    if (!(frameRate_ > 0)) throw std::invalid_argument("a video clip needs a positive frame rate");
}

std::unique_ptr<Asset> VideoClip::Load(const std::filesystem::path& fullPath, const std::string& assetPath,
                                       SceneErrors& errors) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in.is_open()) {
        errors.push_back({assetPath, "", "the file cannot be read"});
        return nullptr;
    }
    // The whole text is kept in memory because a parse error gives a byte offset, which is turned
    // into a place in that text.
    std::stringstream text;
    text << in.rdbuf();
    Json json;
    try {
        json = JsonSyntax::Parse<Json>(text.str());
    } catch (const Json::parse_error& error) {
        errors.push_back({assetPath, JsonSyntax::Place(text.str(), error.byte), JsonSyntax::Message(error)});
        return nullptr;
    }
    if (!json.is_object()) {
        errors.push_back({assetPath, "", "a video descriptor is a JSON object"});
        return nullptr;
    }

    DescriptorReader reader(json, assetPath, errors);
    // Every member is read before failed() is asked, so one load reports all the problems of a
    // descriptor and not just the first. The upper limit is 2 to the power of 40, or
    // 1,099,511,627,776 frames.
    const std::optional<uint64_t> frames = reader.Integer("frames", 1, uint64_t{1} << 40);
    const std::optional<double> fps = reader.Rate("fps");
    const std::optional<uint64_t> width = reader.Integer("width", 1, kMaxSize);
    const std::optional<uint64_t> height = reader.Integer("height", 1, kMaxSize);
    const std::optional<std::string> file = reader.OptionalString("file");
    reader.RejectUnknownMembers({"frames", "fps", "width", "height", "file"});
    // Past this point every optional holds a value, which the dereferences below depend on.
    if (reader.failed()) return nullptr;

    std::filesystem::path media;
    if (!file->empty()) {
        const std::filesystem::path named(*file);
        // A relative name is taken from the descriptor's own folder: "intro.mp4" in
        // "/clips/intro.video.json" gives "/clips/intro.mp4". Whether the file exists is not
        // checked here.
        media = named.is_absolute() ? named : fullPath.parent_path() / named;
    }
    // The narrowing casts rely on kMaxSize fitting in an int.
    return std::make_unique<VideoClip>(NameOf(fullPath), *frames, *fps, static_cast<int>(*width),
                                       static_cast<int>(*height), media);
}
