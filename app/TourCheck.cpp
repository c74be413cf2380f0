/*
 * Collects rule breaks that span several objects or scenes, from loaded scene graphs and from the
 * JSON text on disk. Each added scene is flattened into lists of hot spots and cabin records,
 * which are then checked spot by spot, for repeated keys and for the keys that can be counted.
 * Those keys and the progress counters pile up across scenes, so the count comparison has to come
 * after the last scene was added. The asset path check shares only the error list with this: it
 * reads files itself and follows references from one JSON file to the next.
 */
#include "TourCheck.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/AssetStore.h"
#include "platform/core/JsonSyntax.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "tour/PlayerReadPoint.h"
#include "tour/PointCountManager.h"
#include "tour/PointManager.h"
#include "tour/PointObj.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kAssetPrefix = "assets/";
constexpr const char* kSharedName = "shared by both cabins";

// Visits an object before its children and goes down depth first, so errors raised during the walk
// follow the order of the scene tree.
void ForEachObject(const SceneObject& object, const std::function<void(const SceneObject&)>& visit) {
    visit(object);
    for (int i = 0; i < object.ChildCount(); ++i) ForEachObject(*object.Child(i), visit);
}

void ForEachObject(const Scene& scene, const std::function<void(const SceneObject&)>& visit) {
    for (const SceneObject* root : scene.RootObjects()) ForEachObject(*root, visit);
}

/// The registry in which a hot spot's key is counted: its own, else its parent's.
const PointManager* RegistryOf(const PointObj& point) {
    // An explicitly assigned registry wins over the parent's. The search ends at the direct
    // parent, so a PointManager further up does not count, and a root object without its own
    // assignment gets nullptr.
    if (point.pointManager) return point.pointManager.get();
    const Transform* parent = point.sceneObject().transform().parent();
    return parent ? parent->sceneObject().GetComponent<PointManager>() : nullptr;
}

std::string CabinName(PlayerReadPoint::Scene cabin) {
    switch (cabin) {
        case PlayerReadPoint::Scene::Business: return "Business";
        case PlayerReadPoint::Scene::Economy: return "Economy";
    }
    // Reached for a value outside the two enumerators. A value of 7 becomes "cabin 7", which keeps
    // its keys apart from those of the named cabins.
    return "cabin " + std::to_string(static_cast<int>(cabin));
}

// Escapes a member name as JSON Pointer requires: the key "a/b~c" under "/x" gives "/x/a~1b~0c".
// One pass over the characters keeps the "~" of a written escape from being escaped again.
std::string PointerChild(const std::string& pointer, const std::string& key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped += c;
    }
    return pointer + "/" + escaped;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test must come first, because the unsigned subtraction would wrap for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/// Every string of a document with its JSON pointer; "$comment" members are prose.
void ForEachString(const Json& value, const std::string& pointer,
                   const std::function<void(const std::string&, const std::string&)>& visit) {
    if (value.is_string()) {
        visit(value.get<std::string>(), pointer);
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) ForEachString(value[i], pointer + "/" + std::to_string(i), visit);
    } else if (value.is_object()) {
        for (const auto& [key, member] : value.items())
            if (key != "$comment") ForEachString(member, PointerChild(pointer, key), visit);
    }
}

}  // namespace

// Gathers the whole scene before checking, since duplicates and registry matches need the complete
// lists. What outlives the call is copied strings and numbers, so the caller may drop the scene
// afterwards.
void TourCheck::AddScene(const Scene& scene, const std::string& file) {
    std::vector<const PointObj*> points;
    std::vector<const PlayerReadPoint*> records;
    ForEachObject(scene, [&](const SceneObject& object) {
        for (const PointObj* point : object.GetComponents<PointObj>()) points.push_back(point);
        for (const PlayerReadPoint* record : object.GetComponents<PlayerReadPoint>()) records.push_back(record);
        for (const PointCountManager* counter : object.GetComponents<PointCountManager>()) {
            if (!object.GetComponent<PlayerReadPoint>())
                Error(file, object.Path(), "the progress counter has no PlayerReadPoint on its object: it counts nothing");
            // Noted even after the error above, so that CheckCounts still compares this counter's
            // total.
            counters_.push_back({file, object.Path() + " (PointCountManager.allCount)", counter->allCount});
        }
    });
    for (const PointObj* point : points) CheckHotSpot(*point, file);
    CheckUniqueKeys(points, file);
    NoteCountedKeys(points, records, file);
}

void TourCheck::CheckHotSpot(const PointObj& point, const std::string& file) {
    const std::string place = point.sceneObject().Path();
    // Stops here because the messages below quote the key. A hot spot with a key can still get
    // both of them.
    if (point.Key.empty()) return Error(file, place, "the hot spot (PointObj) has no Key");
    if (!RegistryOf(point) && !PointManager::IsSharedKey(point.Key))
        Error(file, place,
              "the hot spot \"" + point.Key +
                  "\" has no registry (its pointManager, or a PointManager on its parent): its key never counts");
    if (!point.readPoint)
        Error(file, place, "the hot spot \"" + point.Key + "\" has no readPoint: its sighting is never stored");
}

void TourCheck::CheckUniqueKeys(const std::vector<const PointObj*>& points, const std::string& file) {
    // Keyed by registry and key together, so two registries may use the same key. A failed
    // insertion keeps the first hot spot: three with one key give two errors, each naming that
    // first one.
    std::map<std::pair<const PointManager*, std::string>, const PointObj*> firstWithKey;
    for (const PointObj* point : points) {
        const PointManager* registry = RegistryOf(*point);
        if (!registry || point->Key.empty()) continue;
        const auto [first, added] = firstWithKey.emplace(std::make_pair(registry, point->Key), point);
        if (!added)
            Error(file, registry->sceneObject().Path(),
                  "the key \"" + point->Key + "\" is on two hot spots of this registry: " +
                      first->second->sceneObject().Path() + " and " + point->sceneObject().Path());
    }
}

void TourCheck::NoteCountedKeys(const std::vector<const PointObj*>& points,
                                const std::vector<const PlayerReadPoint*>& records, const std::string& file) {
    for (const PointObj* point : points) {
        // Such hot spots were reported by CheckHotSpot and add nothing to the total.
        if (point->Key.empty() || !point->readPoint) continue;
        if (PointManager::IsSharedKey(point->Key)) {
            // Needs no registry, and being a set over all added scenes it holds a key found in
            // both cabins once.
            sharedKeys_.insert(point->Key);
            continue;
        }
        const PointManager* registry = RegistryOf(*point);
        if (!registry) continue;  // reported with the hot spot
        bool counted = false;
        for (const PlayerReadPoint* record : records) {
            const std::string cabin = CabinName(record->NowScene);
            for (const auto& [name, cabinRegistry] : {std::pair{"Down", &record->DownPointManager},
                                                      std::pair{"Up", &record->UpPointManager}}) {
                // Compares registry identity, not names. The search goes on after a match, so a
                // registry used by several records or in both roles is entered under each cabin
                // and role.
                if (cabinRegistry->get() != registry) continue;
                cabinKeys_.insert({cabin, name, point->Key});
                counted = true;
            }
        }
        if (!counted)
            Error(file, point->sceneObject().Path(),
                  "the registry " + registry->sceneObject().Path() +
                      " of the hot spot \"" + point->Key +
                      "\" is neither the Up nor the Down registry of a PlayerReadPoint: its key never counts");
    }
}

void TourCheck::AddAssetPaths(const std::string& file) { CheckAssetPathsIn(file); }

void TourCheck::CheckAssetPathsIn(const std::string& file) {
    // Marking the file before reading it ends reference cycles and spares files named more than
    // once a second check.
    if (!assetFilesChecked_.insert(file).second) return;
    std::ifstream in(AssetStore::Global().Resolve(file), std::ios::binary);
    if (!in) return;  // loading the file reports that
    std::stringstream text;
    text << in.rdbuf();
    Json document;
    try {
        document = JsonSyntax::Parse<Json>(text.str());
    } catch (const nlohmann::json::parse_error&) {
        return;  // and this
    }
    ForEachString(document, "", [&](const std::string& value, const std::string& pointer) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (value.rfind(kAssetPrefix, 0) != 0) return;
        std::error_code error;
        // The overload with an error code does not throw, so a path that cannot be examined is
        // reported like a missing one.
        if (!std::filesystem::is_regular_file(AssetStore::Global().Resolve(value), error)) {
            Error(file, pointer, "the asset \"" + value + "\" does not exist");
            return;
        }
        // Errors found in there carry the name of that JSON file and pointers into it, not those
        // of the file that led to it.
        if (EndsWith(value, ".json")) CheckAssetPathsIn(value);
    });
}

void TourCheck::CheckCounts() {
    // With 5 Business keys, 4 Economy keys and 2 shared ones this is 11. A counter set to 12 is
    // then reported as unable to complete, one set to 10 as completing early.
    const int countable = static_cast<int>(cabinKeys_.size() + sharedKeys_.size());
    std::map<std::string, int> perCabin;
    for (const auto& [cabin, registry, key] : cabinKeys_) ++perCabin[cabin];
    std::string parts;
    for (const auto& [cabin, count] : perCabin) parts += cabin + ": " + std::to_string(count) + ", ";
    parts += std::string(kSharedName) + ": " + std::to_string(sharedKeys_.size());
    for (const Counter& counter : counters_) {
        if (counter.allCount == countable) continue;
        Error(counter.file, counter.place,
              "allCount is " + std::to_string(counter.allCount) + ", but the hot spots of the checked scenes count " +
                  std::to_string(countable) + " keys (" + parts + "): " +
                  (counter.allCount > countable ? "the tour cannot complete"
                                                : "the tour completes before every hot spot is seen"));
    }
}


void TourCheck::Error(const std::string& file, const std::string& place, const std::string& message) {
    errors_.push_back({file, place, message});
}
