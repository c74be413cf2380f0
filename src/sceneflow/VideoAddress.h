#pragma once
#include <filesystem>
#include <string>
#include <vector>

/// Which addresses a video panel may hand its player. Local files are allowed under the
/// project's asset folder (<asset root>/assets), under the asset store's generated root
/// (where "assets/generated/…" paths lead) and under the data directory (the folder of
/// the stored settings, when they live in a file): a plain path (relative ones resolved
/// as asset paths are) or a "file:" address of such a path.
/// A path with a ".." part is refused wherever it would lead, and so is a "file:" address
/// with a host (even "localhost") or with %-escapes. Any other scheme ("https:", "rtsp:", …) is refused
/// unless the stored setting "VideoAllowedSchemes" names it: a list of scheme names
/// separated by commas or spaces, case ignored (for example "https, rtsp").
class VideoAddress {
public:
    static constexpr const char* kAllowedSchemesKey = "VideoAllowedSchemes";

    /// True when `url` may be opened; otherwise `reason` says why not.
    static bool IsAllowed(const std::string& url, std::string& reason);
    /// The folders local videos may come from.
    static std::vector<std::filesystem::path> LocalFolders();

private:
    static bool IsAllowedPath(const std::string& path, std::string& reason);
    static bool IsSchemeAllowed(const std::string& scheme);
    static bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder);
};
