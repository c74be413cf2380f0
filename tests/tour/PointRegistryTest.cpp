/*
 * Checks how hot spots report being seen and how their registry, PointManager, switches them
 * together. A call of Saw counts the spot's key either in the static BothSawPoints or in the
 * SawPoints of its own registry, then stores the record, which the tests read back through
 * PlayerPointJson. The other two tests call SetAllActive and InputMode on a registry whose lists
 * also hold null entries and objects that lack the usual components. The world is stepped once
 * after the wiring and before the calls under test.
 */
#include "TourWorld.h"
#include "tour/PlayerPointJson.h"

namespace {

using Scene = PlayerReadPoint::Scene;

class PointRegistryTest : public TourTest {};

TEST_F(PointRegistryTest, SawCountsSharedKeysInTheSharedSetAndOthersInTheRegistryExactlyByCase) {
    const struct {
        const char* key;
        bool shared;
    } cases[] = {
        {"noise", true}, {"humidity", true}, {"Light", true}, {"SmartPhone", true}, {"Window", true},
        {"light", false}, {"Smartphone", false}, {"Window ", false}, {"Seat", false},
    };
    // Only an exact match counts as shared: "Window " with its trailing space goes to the
    // registry, which then holds 2 for it while the shared set holds 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Settings::SetCurrent(nullptr);
        TestWorld world;
        Cabin cabin(world, Scene::Business, {c.key});
        world.step();
        PointObj& point = Cabin::spot(*cabin.up, c.key);
        EXPECT_EQ(point.pointManager.get(), cabin.up) << "taken from the parent";
        point.Saw();
        // The second call raises the key's count to 2, but TriggerPoints stays at 1 for a registry
        // key, as it counts distinct keys. Shared keys leave it at 0.
        point.Saw();
        world.step();
        EXPECT_EQ(PointManager::BothSawPoints->Get(c.key), c.shared ? 2 : 0);
        EXPECT_EQ(cabin.up->SawPoints->Get(c.key), c.shared ? 0 : 2);
        EXPECT_EQ(cabin.up->TriggerPoints, c.shared ? 0 : 1);
        EXPECT_EQ(cabin.reader->GetAllCount(), 1) << "seeing a key again changes no progress";
        const PlayerPointJson::Decoded saved = PlayerPointJson::Decode(stored());
        ASSERT_TRUE(saved.ok());
        EXPECT_EQ(saved.record->BothPoint->Get(c.key), c.shared ? 2 : 0);
        EXPECT_EQ(saved.record->BusinessPoint.Up->Get(c.key), c.shared ? 0 : 2);
    }
}

TEST_F(PointRegistryTest, WhatSawDoesWithoutAKeyARegistryOrARecordHolder) {
    TestWorld world;
    Cabin cabin(world, Scene::Business);
    PointObj& unnamed = cabin.hotSpot(*cabin.up, "");
    PointObj& loose = cabin.hotSpot(*cabin.up, "Seat");
    PointObj& looseShared = cabin.hotSpot(*cabin.up, "noise");
    PointObj& unstored = cabin.hotSpot(*cabin.up, "Bed");
    // Detached before the first step, because a hot spot takes its registry from its parent and
    // would otherwise find one.
    for (PointObj* orphan : {&loose, &looseShared}) orphan->transform().SetParent(nullptr, false);
    unstored.readPoint = nullptr;
    world.step();

    unnamed.Saw();
    // The whole list is compared, so exactly one warning may have been logged by now.
    EXPECT_EQ(Log::Texts(Log::Level::Warning),
              std::vector<std::string>{"<color=red>Point Worring: Key value is null.</color>"});
    loose.Saw();
    EXPECT_EQ(loose.pointManager.get(), nullptr);
    // This spot has a registry but no record holder, so its key is counted in memory and not
    // stored.
    unstored.Saw();
    EXPECT_EQ(stored(), "<missing>") << "nothing counted so far was stored";
    EXPECT_EQ(entries(cabin.up->SawPoints), (Entries{{"Bed", 1}}));

    // A shared key needs no registry, and this spot still has its record holder. Its store also
    // carries the earlier count of Bed, which had stayed in memory.
    looseShared.Saw();
    EXPECT_EQ(entries(PointManager::BothSawPoints), (Entries{{"noise", 1}}));
    const PlayerPointJson::Decoded saved = PlayerPointJson::Decode(stored());
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(entries(saved.record->BusinessPoint.Up), (Entries{{"Bed", 1}})) << "the whole record is written";
    EXPECT_EQ(entries(saved.record->BothPoint), (Entries{{"noise", 1}}));
}

TEST_F(PointRegistryTest, SetAllActiveHidesAndRestoresTheListedAndWalkingHotSpotsAgainstTheLoadingCircles) {
    TestWorld world;
    Cabin cabin(world, Scene::Business, {"Seat", "Bed"});
    PointManager& registry = *cabin.up;
    SceneObject& bare = world.create("Bare");  // neither canvas group nor collider
    registry.PointList.push_back(&bare.AddComponent<PointObj>());
    registry.PointList.push_back(nullptr);
    SceneObject& walk = world.create("Walk");
    InputTrigger& extra = world.create("Extra").AddComponent<InputTrigger>();
    CanvasGroup& extraGroup = extra.sceneObject().AddComponent<CanvasGroup>();
    registry.WalkPoint = &walk;
    registry.extraPoint.push_back(&extra);
    registry.LoadingCircle = &world.create("Circle");
    registry.LoadingCircleVR = &world.create("Circle VR");
    world.step();
    // Seat, Bed, the bare object and the null entry: the count is the length of the list, usable
    // or not.
    EXPECT_EQ(registry.allPoint, 4);

    // Listed spots are hidden through their canvas group and collider while their objects stay
    // active, whereas the walk point's object itself is switched off. The extra trigger's group
    // keeps its alpha of 1 both times, as SetAllActive leaves the extra list alone.
    auto expectShown = [&](bool shown) {
        for (const char* key : {"Seat", "Bed"}) {
            SceneObject& spot = Cabin::spot(registry, key).sceneObject();
            EXPECT_EQ(spot.GetComponent<CanvasGroup>()->alpha, shown ? 1.0f : 0.0f);
            EXPECT_EQ(spot.GetComponent<CanvasGroup>()->blocksRaycasts, shown);
            EXPECT_EQ(spot.GetComponent<BoxCollider>()->enabled(), shown);
            EXPECT_TRUE(spot.activeSelf());
        }
        EXPECT_EQ(walk.activeSelf(), shown);
        EXPECT_EQ(registry.LoadingCircle->activeSelf(), !shown);
        EXPECT_EQ(registry.LoadingCircleVR->activeSelf(), !shown);
        EXPECT_EQ(extraGroup.alpha, 1.0f);
    };
    registry.SetAllActive(false);
    expectShown(false);
    world.step();
    registry.SetAllActive(true);
    expectShown(true);
}

TEST_F(PointRegistryTest, InputModeSetsTheFillModeOfTheListedWalkingAndExtraHotSpots) {
    TestWorld world;
    Cabin cabin(world, Scene::Business, {"Seat"});
    PointManager& registry = *cabin.up;
    InputTrigger& walk = world.create("Walk").AddComponent<InputTrigger>();
    InputTrigger& extra = world.create("Extra").AddComponent<InputTrigger>();
    registry.WalkPoint = &walk.sceneObject();
    // The null here and the listed point without a trigger below must be passed over without harm.
    registry.extraPoint = {&extra, nullptr};
    registry.PointList.push_back(&world.create("No trigger").AddComponent<PointObj>());
    InputTrigger& listed = *Cabin::spot(registry, "Seat").GetComponent<InputTrigger>();
    world.step();

    // Without VR the triggers ignore the fill amount, in VR they do not. The mode none comes
    // twice, so that the change back from VR is checked as well as the first setting.
    for (auto [mode, ignore] : {std::pair{VRModeSwitcher::CameraMode::none, true},
                                std::pair{VRModeSwitcher::CameraMode::VR, false},
                                std::pair{VRModeSwitcher::CameraMode::none, true}}) {
        registry.InputMode(mode);
        for (InputTrigger* trigger : {&listed, &walk, &extra}) EXPECT_EQ(trigger->ignoreAmount, ignore);
    }
}

}  // namespace
