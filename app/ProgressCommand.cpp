/*
 * Prints the stored progress record as text and clears it on request. Show and Reset read the same
 * settings key and tell apart no record, one that does not decode, and a decoded one, whose maps
 * MapsOf puts in a fixed order for Listing and Summary. Show takes the number of keys as a
 * parameter; TotalOf can supply it from the scene files.
 */
#include "ProgressCommand.h"

#include <algorithm>
#include <iomanip>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/Settings.h"
#include "tour/PlayerPointJson.h"
#include "tour/PlayerReadPoint.h"
#include "tour/PointCountManager.h"

namespace {

using NamedMap = std::pair<std::string, std::shared_ptr<PointDictionary>>;

/// The record's maps in its stored order, each with the name a reader knows it by.
std::vector<NamedMap> MapsOf(const PlayerPointCount& record) {
    // Copies the shared pointers, not the maps, so a pointer may be null here; Listing turns a
    // null map into "none".
    return {{"Business Up", record.BusinessPoint.Up},
            {"Business Down", record.BusinessPoint.Down},
            {"Economy Up", record.EconomyPoint.Up},
            {"Economy Down", record.EconomyPoint.Down},
            {"shared", record.BothPoint}};
}

/// "Food (1), TV (2)"; "none" for an empty map.
std::string Listing(const std::shared_ptr<PointDictionary>& map, bool withCounts) {
    std::string listed;
    if (map)
        for (const auto& [key, count] : *map)
            listed += (listed.empty() ? "" : ", ") + key + (withCounts ? " (" + std::to_string(count) + ")" : "");
    return listed.empty() ? "none" : listed;
}

/// "Business Down: Food, TV; shared: Light": the maps that hold keys.
std::string Summary(const PlayerPointCount& record) {
    std::string summary;
    for (const auto& [name, map] : MapsOf(record))
        if (KeyCount(map) > 0) summary += (summary.empty() ? "" : "; ") + name + ": " + Listing(map, false);
    return summary;
}

std::string Keys(int count) { return std::to_string(count) + (count == 1 ? " key" : " keys"); }

}  // namespace

int ProgressCommand::Show(Settings& settings, int total, std::ostream& out) {
    // The default makes a missing key look like a stored empty record, which is all Show needs;
    // Reset asks HasKey to tell the two apart.
    const std::string stored = settings.GetString(PlayerReadPoint::kStoreKey, PlayerReadPoint::kNoRecord);
    int code = 0;
    if (stored == PlayerReadPoint::kNoRecord) {
        out << "no progress stored: 0 / " << total << " keys seen\n";
    } else if (const PlayerPointJson::Decoded decoded = PlayerPointJson::Decode(stored); !decoded.ok()) {
        out << "the stored progress record cannot be read: " << decoded.error << "\n";
        code = 1;
    } else {
        out << "progress: " << decoded.record->KeyCount() << " / " << total << " keys seen\n";
        // The longest label, "Business Down:", has 14 characters, so a width of 15 leaves at least
        // one space before the keys.
        for (const auto& [name, map] : MapsOf(*decoded.record))
            out << "  " << std::left << std::setw(15) << (name + ":") << Listing(map, true) << "\n";
    }
    if (settings.HasKey(PlayerReadPoint::kUnreadableKey))
        out << "an unreadable earlier record is kept under " << PlayerReadPoint::kUnreadableKey << "\n";
    return code;
}

int ProgressCommand::Reset(Settings& settings, std::ostream& out) {
    const std::string stored = settings.GetString(PlayerReadPoint::kStoreKey, PlayerReadPoint::kNoRecord);
    if (!settings.HasKey(PlayerReadPoint::kStoreKey)) {
        out << "no progress stored: nothing to clear\n";
    } else if (const PlayerPointJson::Decoded decoded = PlayerPointJson::Decode(stored); stored == PlayerReadPoint::kNoRecord) {
        out << "cleared the empty progress record\n";
    } else if (!decoded.ok()) {
        out << "cleared an unreadable progress record (" << decoded.error << ")\n";
    } else {
        const int count = decoded.record->KeyCount();
        out << "cleared the progress record: " << Keys(count) << " seen"
            << (count ? " (" + Summary(*decoded.record) + ")" : "") << "\n";
    }
    // Reached from all the branches above, so an unreadable record is deleted just like a good
    // one. The text comes first because it is built from the old content.
    settings.DeleteKey(PlayerReadPoint::kStoreKey);
    if (settings.HasKey(PlayerReadPoint::kUnreadableKey)) {
        settings.DeleteKey(PlayerReadPoint::kUnreadableKey);
        out << "cleared the unreadable record kept under " << PlayerReadPoint::kUnreadableKey << "\n";
    }
    // Without this wait the process could end before the deletions are written.
    settings.flush();
    return 0;
}

int ProgressCommand::TotalOf(const SceneList& scenes, SceneErrors& errors) {
    // The largest count wins, not the sum, because each counter gives the total for the whole
    // tour: counters of 12, 12 and 10 give 12. A scene that fails to load adds its errors and is
    // skipped.
    int total = 0;
    for (const SceneList::Entry& entry : scenes.scenes) {
        SceneLoader::Result loaded = SceneLoader::LoadFile(entry.path);
        errors.insert(errors.end(), loaded.errors.begin(), loaded.errors.end());
        if (!loaded.scene) continue;
        for (const SceneObject* root : loaded.scene->RootObjects())
            for (const PointCountManager* counter : root->GetComponentsInChildren<PointCountManager>(true))
                total = std::max(total, counter->allCount);
    }
    return total;
}
