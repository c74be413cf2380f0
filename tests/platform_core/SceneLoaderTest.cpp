/*
 * Tests the path from JSON text to a live scene: objects, component fields, references, event
 * bindings and prefabs, and the errors reported when any of these is wrong. A Beacon component,
 * registered with its enum before each test, offers one field for each kind of value under test.
 * Good scenes are loaded into the world and inspected. Bad ones give a list of errors, each with a
 * file, a place and a message. The place is line and column for a syntax error and a path through
 * the JSON for anything else.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/EventList.h"
#include "platform/core/TypeRegistry.h"
#include "support/TestWorld.h"

namespace {

enum class BeamKind { Narrow = 0, Wide = 1 };

// The reflected fields can be set from JSON. The counters flashes and boost are left out of
// Reflect and only change through the two methods, so they show whether a binding was really
// called.
class Beacon : public Component {
public:
    float range = 0;
    BeamKind kind = BeamKind::Narrow;
    Ref<Beacon> target;
    Ref<SceneObject> holder;
    EventList OnDone;
    std::vector<int> codes;
    int flashes = 0;
    float boost = 0;

    void Flash() { ++flashes; }
    void Boost(float amount) { boost += amount; }

    static void Reflect(TypeBuilder<Beacon>& type) {
        type.field("range", &Beacon::range)
            .field("kind", &Beacon::kind)
            .field("target", &Beacon::target)
            .field("holder", &Beacon::holder)
            .field("OnDone", &Beacon::OnDone)
            .field("codes", &Beacon::codes)
            .method("Flash", &Beacon::Flash)
            .method("Boost", &Beacon::Boost);
    }
};

std::string Fixture(const std::string& name) { return std::string(CABIN_SOURCE_DIR) + "/tests/platform_core/fixtures/" + name; }

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The names let a scene write "Wide" as text and have it stored as BeamKind::Wide.
        TypeRegistry::Global().AddEnum<BeamKind>("BeamKind", {{"Narrow", 0}, {"Wide", 1}});
        TypeRegistry::Global().Add<Beacon, Component>("Beacon");
    }
    TestWorld world;
};

TEST_F(SceneLoaderTest, BuildsObjectsFieldsReferencesAndBindings) {
    Scene& scene = world.load(R"({"name": "Cabin", "objects": [
        {"name": "Rig", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]}, "children": [
            {"name": "Eye", "id": "eye", "layer": 5, "components": [{"type": "Beacon", "range": 4.5, "kind": "Wide"}]}
        ]},
        {"name": "Spot", "active": false, "components": [{"type": "Beacon", "enabled": false, "target": "Rig/Eye",
            "holder": "#eye", "codes": [3, 1, 2],
            "OnDone": [{"target": "#eye", "method": "Flash"}, {"target": "Rig/Eye", "method": "Boost", "arg": 2}]}]}
    ]})");
    EXPECT_EQ(scene.name(), "Cabin");
    SceneObject* eye = scene.FindByPath("Rig/Eye");
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->layer, 5);
    // Eye has no transform of its own, so it sits at its parent's position and takes y = 2 from
    // Rig. The tolerance allows for rounding on the way through the parent's rotation.
    EXPECT_NEAR(eye->transform().position().y, 2.0f, 1e-5f);
    Beacon* eyeBeacon = eye->GetComponent<Beacon>();
    EXPECT_EQ(eyeBeacon->range, 4.5f);
    EXPECT_EQ(eyeBeacon->kind, BeamKind::Wide);

    SceneObject* spot = scene.FindByPath("Spot");
    EXPECT_FALSE(spot->activeSelf());
    Beacon* spotBeacon = spot->GetComponent<Beacon>();
    EXPECT_FALSE(spotBeacon->enabled());
    // The same object is reached in two ways: by the path "Rig/Eye" and by the id "#eye". A
    // component reference resolves to the component on that object, an object reference to the
    // object itself.
    EXPECT_EQ(spotBeacon->target.get(), eyeBeacon);
    EXPECT_EQ(spotBeacon->holder.get(), eye);
    EXPECT_EQ(spotBeacon->codes, (std::vector<int>{3, 1, 2}));
    // Spot is inactive and its Beacon disabled, yet the bindings are resolved and the list can be
    // invoked. Each entry acts on the Beacon of Eye.
    spotBeacon->OnDone.Invoke();
    EXPECT_EQ(eyeBeacon->flashes, 1);
    EXPECT_EQ(eyeBeacon->boost, 2.0f);  // an integer argument to a float method
}

TEST_F(SceneLoaderTest, ReportsEveryProblemOfAFileWithItsPointer) {
    SceneLoader::Result result = SceneLoader::LoadFile(Fixture("broken_scene.json"));
    // One error is enough to withhold the scene, but loading goes on so that the rest are reported
    // in the same run.
    EXPECT_EQ(result.scene, nullptr);
    std::vector<std::string> found;
    for (const auto& error : result.errors) found.push_back(error.place + ": " + error.message);
    // Structure first, then the fields once every object exists.
    std::vector<std::string> expected = {
        "/objects/1/components/1/type: unknown component type \"NoSuchType\"",
        "/objects/2/id: the id \"rig\" is used twice",
        "/objects/2/layer: a layer is a number from 0 to 31",
        "/objects/0/children/0/components/0/range: expected a number, found \"far\"",
        "/objects/1/components/0/target: no object \"Rig/Missing Camera\" in the scene",
        "/objects/1/components/0/OnDone/0/component: 'Rig' has no Beacon component",
        "/objects/1/components/0/OnDone/1/method: 'Spot' has no method \"PointFinishd\"",
        "/objects/1/components/0/OnDone/2/arg: Beacon.Boost takes a float",
        "/objects/1/components/2/colour: Beacon has no field \"colour\"",
    };
    // Compares the whole list, so the order, the exact wording and the absence of extra errors are
    // all part of the contract.
    EXPECT_EQ(found, expected);
    for (const auto& error : result.errors) EXPECT_EQ(error.file, Fixture("broken_scene.json"));
}

TEST_F(SceneLoaderTest, ASyntaxErrorNamesLineAndColumn) {
    SceneErrors errors = TestWorld::errorsOf("{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}", "bad.json");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "bad.json");
    EXPECT_EQ(errors[0].place, "3:18");
}

TEST_F(SceneLoaderTest, APrefabThatIsNoFileIsAnErrorNotAnEndlessRead) {
    // This device can be opened and read but never reaches an end, so a loader that reads until
    // end of file would hang here.
    SceneErrors errors = TestWorld::errorsOf(R"({"objects": [{"prefab": "/dev/zero"}]})");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].place, "/objects/0/prefab");
    EXPECT_EQ(errors[0].message, "the prefab \"/dev/zero\" cannot be read");
}

TEST_F(SceneLoaderTest, PrefabsResolveTheirOwnReferencesAndTakeOverrides) {
    std::string prefab = Fixture("prefab_lamp.json");
    // The raw string is closed and reopened around the path to insert it. Both objects use the
    // same prefab; the first overrides a component field, the second only its place.
    Scene& scene = world.load(R"({"objects": [
        {"prefab": ")" + prefab + R"(", "name": "Lamp A", "components": [{"type": "Beacon", "range": 7}]},
        {"prefab": ")" + prefab + R"(", "name": "Lamp B", "transform": {"position": [0, 0, 5]}}
    ]})");
    SceneObject* a = scene.FindByPath("Lamp A");
    SceneObject* b = scene.FindByPath("Lamp B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetComponent<Beacon>()->range, 7.0f);
    // Lamp B still has the prefab's own range, so the override of Lamp A did not leak into the
    // shared source.
    EXPECT_EQ(b->GetComponent<Beacon>()->range, 2.0f);
    // Each lamp must point at its own Bulb. Resolving the prefab's reference against the whole
    // scene could tie both lamps to the same one.
    EXPECT_EQ(a->GetComponent<Beacon>()->target.get(), scene.FindByPath("Lamp A/Bulb")->GetComponent<Beacon>());
    EXPECT_EQ(b->GetComponent<Beacon>()->target.get(), scene.FindByPath("Lamp B/Bulb")->GetComponent<Beacon>());
}

TEST_F(SceneLoaderTest, ComponentsOfALoadedSceneAwakeAfterAllFieldsAreSet) {
    Scene& scene = world.load(R"({"objects": [
        {"name": "A", "components": [{"type": "Beacon", "target": "B"}]},
        {"name": "B", "components": [{"type": "Beacon", "range": 3}]}]})");
    world.step();
    EXPECT_EQ(scene.FindByPath("A")->GetComponent<Beacon>()->target->range, 3.0f);
    world.runtime().UnloadScene(scene);
    EXPECT_TRUE(world.runtime().FindObjectsOfType<Beacon>().empty());
}

}  // namespace
