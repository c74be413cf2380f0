#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tour/PlayerPointCount.h"

class PointManager;
template <class T>
class TypeBuilder;

/// The holder of a cabin scene's progress record, stored under "PlayerPointTemp" in the
/// stored settings (format: PlayerPointJson.h; "none" or a missing key: no record).
///
/// Before the first frame it reads the record and makes this cabin's two maps and the
/// shared map the live seen sets: the registries' SawPoints and PointManager's static
/// BothSawPoints become the record's own dictionaries (with no record, the record takes
/// the registries' dictionaries, and its new shared map becomes BothSawPoints). Then the
/// Down registry replays "Saw" on its seen hot spots. Every counted visit writes the
/// whole record back; the other cabin's maps travel through unchanged.
///
/// Stored text that cannot be decoded is not lost: it is copied under
/// "PlayerPointTemp.unreadable" (the latest unreadable text wins), a warning is logged,
/// and the scene starts from an empty record as for "none".
///
/// Writing only sets the value in the store, which is read back at once; the store's
/// writer persists it, so saving never waits for the disk. A SetValue() before the
/// record was read (this component not started yet) first reads the stored record,
/// without rebinding the registries, so the other cabin's maps are still kept.
class PlayerReadPoint : public Component {
public:
    enum class Scene : int32_t { Business = 0, Economy = 1 };

    static constexpr const char* kStoreKey = "PlayerPointTemp";
    static constexpr const char* kUnreadableKey = "PlayerPointTemp.unreadable";
    static constexpr const char* kNoRecord = "none";

    // Scene data.
    Scene NowScene = Scene::Business;
    Ref<PointManager> DownPointManager;
    Ref<PointManager> UpPointManager;
    /// The record in memory; replaced when the scene starts.
    std::shared_ptr<PlayerPointCount> pointCount;

    /// Copies the live seen sets into the record and stores it.
    void SetValue();
    /// Stores the record.
    void Save();
    /// The number of seen keys over the whole record (keys, not sightings); 0 before the
    /// record exists.
    int GetAllCount() const;

    static void Reflect(TypeBuilder<PlayerReadPoint>& type);

protected:
    void Start() override;

private:
    void Load();
    /// The stored record, or nullptr for none or an unreadable text (kept aside).
    std::shared_ptr<PlayerPointCount> ReadStored() const;
    /// This cabin's maps in the record; nullptr for a NowScene that names no cabin.
    Points* CurrentCabin() const;
    /// The registries take the record's dictionaries as their seen sets.
    void BindRegistriesToRecord();
    /// This cabin's maps in the record become the registries' dictionaries.
    void CopyRegistriesIntoRecord();
};
