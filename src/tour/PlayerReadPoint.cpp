/*
 * Loads the stored progress when the scene starts and writes the whole record back when a visit is
 * counted. Registries and record hold the same dictionaries through shared pointers, so once they
 * are joined, a count added in a registry is already in the record and saving needs no merge.
 * Load() joins them first and replays the seen state afterwards; SetValue() takes the pointers
 * again before it saves.
 */
#include "tour/PlayerReadPoint.h"

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/settings/Settings.h"
#include "tour/PlayerPointJson.h"
#include "tour/PointManager.h"

void PlayerReadPoint::Start() { Load(); }

void PlayerReadPoint::Load() {
    // A missing record and an unreadable one both come back as nullptr, so both start from a fresh
    // record below.
    pointCount = ReadStored();
    if (pointCount) {
        BindRegistriesToRecord();
    } else {
        pointCount = std::make_shared<PlayerPointCount>();
        CopyRegistriesIntoRecord();
    }
    // The record's shared map is the new empty one when nothing was stored.
    PointManager::BothSawPoints = pointCount->BothPoint;
    // Has to come last: CheckSaw() looks keys up in SawPoints and BothSawPoints, which the steps
    // above have just replaced.
    if (DownPointManager) DownPointManager->CheckSaw();
}

std::shared_ptr<PlayerPointCount> PlayerReadPoint::ReadStored() const {
    Settings& settings = Settings::Current();
    const std::string stored = settings.GetString(kStoreKey, kNoRecord);
    if (stored == kNoRecord) return nullptr;
    PlayerPointJson::Decoded decoded = PlayerPointJson::Decode(stored);
    if (decoded.ok()) return decoded.record;
    // Copied aside now because the next Save() overwrites kStoreKey.
    settings.SetString(kUnreadableKey, stored);
    Log::Warning(std::string("The stored progress \"") + kStoreKey + "\" is unreadable (" + decoded.error +
                 "); starting with no progress, the text is kept under \"" + kUnreadableKey + "\".");
    return nullptr;
}

Points* PlayerReadPoint::CurrentCabin() const {
    if (!pointCount) return nullptr;
    switch (NowScene) {
        case Scene::Business: return &pointCount->BusinessPoint;
        case Scene::Economy: return &pointCount->EconomyPoint;
    }
    // Reached when NowScene holds a number outside the enum; binding and copying then leave the
    // maps alone.
    return nullptr;
}

void PlayerReadPoint::BindRegistriesToRecord() {
    Points* cabin = CurrentCabin();
    if (!cabin) return;
    if (UpPointManager) UpPointManager->SawPoints = cabin->Up;
    if (DownPointManager) DownPointManager->SawPoints = cabin->Down;
}

void PlayerReadPoint::CopyRegistriesIntoRecord() {
    Points* cabin = CurrentCabin();
    if (!cabin) return;
    // Assigns the pointer, not the contents, so later Add() calls on the registry's set show up in
    // the record.
    if (UpPointManager) cabin->Up = UpPointManager->SawPoints;
    if (DownPointManager) cabin->Down = DownPointManager->SawPoints;
}

void PlayerReadPoint::SetValue() {
    if (!pointCount) {
        pointCount = ReadStored();
        if (!pointCount) pointCount = std::make_shared<PlayerPointCount>();
    }
    CopyRegistriesIntoRecord();
    // PointObj creates a new shared set when the static one is null, so the pointer is taken
    // afresh before saving.
    pointCount->BothPoint = PointManager::BothSawPoints;
    Save();
}

void PlayerReadPoint::Save() {
    if (!pointCount) return;
    Settings::Current().SetString(kStoreKey, PlayerPointJson::Encode(*pointCount));
}

int PlayerReadPoint::GetAllCount() const { return pointCount ? pointCount->KeyCount() : 0; }

void PlayerReadPoint::Reflect(TypeBuilder<PlayerReadPoint>& type) {
    type.field("NowScene", &PlayerReadPoint::NowScene)
        .field("DownPointManager", &PlayerReadPoint::DownPointManager)
        .field("UpPointManager", &PlayerReadPoint::UpPointManager)
        .field("pointCount", &PlayerReadPoint::pointCount)
        .method("SetValue", &PlayerReadPoint::SetValue)
        .method("Save", &PlayerReadPoint::Save);
}
