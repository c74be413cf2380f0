#pragma once
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/SceneError.h"

class PlayerReadPoint;
class PointObj;
class Scene;

/// The tour's own rules over a set of scene files, beyond what loading them checks (the
/// loader already reports every event binding that does not resolve):
/// - every hot spot (PointObj) has a Key, is counted in a registry (its pointManager or
///   its parent's) unless its key is shared by both cabins, and has the readPoint that
///   stores it;
/// - a registry's keys are unique among its hot spots;
/// - a registry that counts keys is the Up or the Down registry of its scene's
///   PlayerReadPoint, else the progress counter never sees them;
/// - every progress counter's allCount equals the keys the checked scenes can count, as
///   the counter counts them (each registry's keys per cabin, the shared keys once over
///   both cabins), so the tour can complete and completes only at the end;
/// - every asset path ("assets/…") in the files and in the JSON assets they name exists.
/// Problems name the file and the place: an object path for the scene graph, a JSON
/// pointer for asset paths.
class TourCheck {
public:
    /// Checks one loaded scene's hot spots and registries and notes the keys it counts.
    void AddScene(const Scene& scene, const std::string& file);
    /// Checks the asset paths of a scene file and, once each, of the JSON assets it names.
    void AddAssetPaths(const std::string& file);
    /// Checks each counter's allCount against the keys of every scene added.
    void CheckCounts();

    const SceneErrors& errors() const { return errors_; }

private:
    struct Counter {
        std::string file;
        std::string place;
        int allCount;
    };

    void CheckHotSpot(const PointObj& point, const std::string& file);
    void CheckUniqueKeys(const std::vector<const PointObj*>& points, const std::string& file);
    void NoteCountedKeys(const std::vector<const PointObj*>& points,
                         const std::vector<const PlayerReadPoint*>& records, const std::string& file);
    void CheckAssetPathsIn(const std::string& file);
    void Error(const std::string& file, const std::string& place, const std::string& message);

    SceneErrors errors_;
    std::vector<Counter> counters_;
    /// (cabin, registry, key) of the keys counted per cabin.
    std::set<std::tuple<std::string, std::string, std::string>> cabinKeys_;
    std::set<std::string> sharedKeys_;
    std::set<std::string> assetFilesChecked_;
};
