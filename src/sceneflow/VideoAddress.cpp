/*
 * Decides whether a video address may be opened and gives the reason when not. IsAllowed splits
 * off the scheme: plain paths and file addresses end in IsAllowedPath, which resolves the path and
 * compares it with each local folder, while other schemes are looked up in a stored list. Settings
 * and folders are read anew on each check, so a change counts from the next call. The reason is
 * written only on refusal.
 */
#include "sceneflow/VideoAddress.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

#include "platform/core/AssetStore.h"
#include "platform/settings/FileSettings.h"
#include "platform/settings/Settings.h"

namespace {
std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

/// The scheme of an absolute address ("https" of "https://…"), lower case; none for a path.
std::optional<std::string> SchemeOf(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return std::nullopt;
    // A character that no scheme may hold turns the text back into a path: in "clips/a:b.mp4" the
    // slash comes before the colon, so there is no scheme.
    for (size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    return Lower(url.substr(0, colon));
}

// Compares whole parts, so "a/../b" is caught and "a..b/c" is not. The final return covers a last
// part with no separator after it.
bool HasParentStep(const std::string& path) {
    std::string part;
    // Both separators count: a back end on another system may read '\' as one.
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (part == "..") return true;
            part.clear();
        } else {
            part += c;
        }
    }
    return part == "..";
}

/// The local path a "file:" address names; none when it names a host (even this one).
std::optional<std::string> FilePathOf(const std::string& url) {
    // After the colon, "///a/b.mp4" gives "/a/b.mp4" and "a/b.mp4" stays as it is, but
    // "//host/a.mp4" gives none because a host follows the two slashes.
    const std::string rest = url.substr(url.find(':') + 1);
    if (rest.rfind("//", 0) != 0) return rest;
    const std::string afterSlashes = rest.substr(2);
    if (afterSlashes.rfind('/', 0) == 0) return afterSlashes;
    return std::nullopt;
}
}  // namespace

std::vector<std::filesystem::path> VideoAddress::LocalFolders() {
    const AssetStore& store = AssetStore::Global();
    std::vector<std::filesystem::path> folders{store.root() / "assets"};
    // Generated assets ("assets/generated/…") resolve into the build tree, outside the
    // asset folder.
    if (!store.generatedRoot().empty()) folders.push_back(store.generatedRoot());
    if (auto* stored = dynamic_cast<FileSettings*>(&Settings::Current()))
        folders.push_back(stored->FilePath().parent_path());
    return folders;
}

bool VideoAddress::IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code ignored;
    // Symbolic links in the existing part of a path are followed, so a link inside the folder is
    // judged by where it leads. On an error the result is empty and the path is refused.
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, ignored);
    const std::filesystem::path base = std::filesystem::weakly_canonical(folder, ignored);
    if (target.empty() || base.empty()) return false;
    // Comparing part by part rather than as text keeps "/data/assets-old/a.mp4" out of
    // "/data/assets".
    auto [folderEnd, targetAt] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    // A trailing separator of the folder leaves an empty last part.
    if (folderEnd != base.end() && folderEnd->empty() && std::next(folderEnd) == base.end()) folderEnd = base.end();
    // The whole folder must match and something must follow it, so the folder itself does not
    // count as inside.
    return folderEnd == base.end() && targetAt != target.end();
}

bool VideoAddress::IsAllowedPath(const std::string& path, std::string& reason) {
    if (path.empty()) {
        reason = "it names no file";
        return false;
    }
    // Tested on the text as given, since a resolved path may no longer show its ".." parts. A zero
    // byte is refused too, because a C string would end there.
    if (path.find('\0') != std::string::npos || HasParentStep(path)) {
        reason = "a video path may not step out of its folder (\"..\")";
        return false;
    }
    const std::filesystem::path resolved = AssetStore::Global().Resolve(path);
    for (const std::filesystem::path& folder : LocalFolders())
        if (IsInside(resolved, folder)) return true;
    reason = "local videos must lie under the asset folder, the generated assets or the data directory";
    return false;
}

bool VideoAddress::IsSchemeAllowed(const std::string& scheme) {
    // With nothing stored the list is empty and no scheme passes. "HTTPS,rtsp" becomes two names,
    // each lowered before the comparison; the scheme must arrive in lower case, as SchemeOf
    // returns it.
    std::string list = Settings::Current().GetString(kAllowedSchemesKey, "");
    std::replace(list.begin(), list.end(), ',', ' ');
    std::istringstream names(list);
    for (std::string name; names >> name;)
        if (Lower(name) == scheme) return true;
    return false;
}

bool VideoAddress::IsAllowed(const std::string& url, std::string& reason) {
    const std::optional<std::string> scheme = SchemeOf(url);
    if (!scheme) return IsAllowedPath(url, reason);
    // Handled before the list is read, so naming "file" in the setting changes nothing.
    if (*scheme == "file") {
        // Escapes are not decoded here, so HasParentStep would not recognise a ".." written as
        // "%2e%2e".
        if (url.find('%') != std::string::npos) {
            reason = "a file: address may not hold %-escapes";
            return false;
        }
        const std::optional<std::string> path = FilePathOf(url);
        if (!path) {
            reason = "a file: address may not name another host";
            return false;
        }
        return IsAllowedPath(*path, reason);
    }
    if (IsSchemeAllowed(*scheme)) return true;
    reason = "the scheme \"" + *scheme + "\" is not allowed (the setting \"" + kAllowedSchemesKey + "\" lists those that are)";
    return false;
}
