/*
 * Checks how physics data gets in from scene JSON: box collider fields, layer masks given as
 * numbers or names, and the errors for bad masks. A small probe component carries a LayerMask
 * field, and its scene text is assembled around the value under test. The fixture registers that
 * component and names layer 9 before a test body runs, since loading needs the type and the mask
 * lists need the name. The last test covers the table of layer names itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "PhysicsTestWorld.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/LayerMask.h"

namespace {

/// A component with a mask field, as the gaze ray keeps its target layers.
class MaskedProbe : public Component {
public:
    LayerMask targets;
    // The string is the JSON key the loader looks up, so it must match the key written by
    // probeScene.
    static void Reflect(TypeBuilder<MaskedProbe>& type) { type.field("targets", &MaskedProbe::targets); }
};

class PhysicsSceneDataTest : public PhysicsTest {
protected:
    // The base class registers the physics types first; without the call, loading a BoxCollider
    // would lack its type.
    void SetUp() override {
        PhysicsTest::SetUp();
        TypeRegistry::Global().Add<MaskedProbe, Component>("MaskedProbe");
        LayerMask::SetLayerName(9, "Seats");
    }

    // The argument is pasted in as raw JSON, so a string value has to bring its own quotes, as the
    // "Water" case does.
    static std::string probeScene(const std::string& targets) {
        return R"({"objects": [{"name": "Probe", "components": [{"type": "MaskedProbe", "targets": )" + targets +
               "}]}]}";
    }
};

TEST_F(PhysicsSceneDataTest, BoxColliderLoadsItsFieldsAndIsHitAsLoaded) {
    Scene& scene = world.load(R"({"objects": [
        {"name": "Seat", "layer": 9, "transform": {"position": [0, 0, 10]},
         "components": [{"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 3, 4], "isTrigger": true}]},
        {"name": "Off", "components": [{"type": "BoxCollider", "enabled": false}]}
    ]})");
    world.step();
    BoxCollider* seat = scene.FindByPath("Seat")->GetComponent<BoxCollider>();
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->center, (Vector3{0, 1, 0}));
    EXPECT_EQ(seat->size, (Vector3{2, 3, 4}));
    EXPECT_TRUE(seat->isTrigger);
    EXPECT_FALSE(scene.FindByPath("Off")->GetComponent<BoxCollider>()->enabled());

    RaycastHit hit;
    // The box is 4 deep around z = 10, so the ray meets it at 8. With its center raised by 1 it
    // spans y -0.5 … 2.5: y = 2 is inside and y = -1 below. Were the offset ignored, the span
    // would be -1.5 … 1.5 and both results would be reversed.
    ASSERT_TRUE(Physics::Raycast(forwardFrom({0, 2, 0}), hit, Mathf::Infinity, LayerMask::GetMask({"Seats"})));
    EXPECT_EQ(hit.collider, seat);
    EXPECT_NEAR(hit.distance, 8.0f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast(forwardFrom({0, -1, 0}))) << "the box sits on its offset center";
}

TEST_F(PhysicsSceneDataTest, LayerMaskReadsBitsOrLayerNames) {
    struct Case {
        const char* json;
        int expected;
    };
    // Numbers are taken as bit patterns: 20 is 16 + 4, layers 4 and 2. The largest unsigned 32-bit
    // value, 4294967295, has all bits set and so becomes -1, and -5 is all bits except bit 2, the
    // "Ignore Raycast" layer.
    const Case cases[] = {
        {R"(["Default", "Water", "Seats"])", 1 | 1 << 4 | 1 << 9},
        {"[]", 0},
        {"20", 20},
        {"-1", -1},
        {"4294967295", -1},
        {"-5", Physics::DefaultRaycastLayers},
    };
    for (const Case& c : cases) {
        TestWorld local;
        Scene& scene = local.load(probeScene(c.json));
        EXPECT_EQ(scene.FindByPath("Probe")->GetComponent<MaskedProbe>()->targets.value, c.expected) << c.json;
    }
}

TEST_F(PhysicsSceneDataTest, BadMasksAreReportedAtTheirPlace) {
    struct Case {
        const char* json;
        const char* place;
        const char* fragment;
    };
    // A bad list entry is reported with its zero-based index, a bad value as a whole with the
    // field alone. A number is fine as the whole mask but not inside a list, and 8589934592 is
    // 2^33, too large for 32 bits.
    const Case cases[] = {
        {R"(["Default", "Galley"])", "/objects/0/components/0/targets/1", "no layer named \"Galley\""},
        {R"(["UI", 5])", "/objects/0/components/0/targets/1", "a layer name"},
        {R"("Water")", "/objects/0/components/0/targets", "an integer or a list of layer names"},
        {"8589934592", "/objects/0/components/0/targets", "does not fit in 32 bits"},
    };
    for (const Case& c : cases) {
        SceneErrors errors = TestWorld::errorsOf(probeScene(c.json), "probe.json");
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_EQ(errors[0].file, "probe.json");
        EXPECT_EQ(errors[0].place, c.place) << c.json;
        // Matching a fragment leaves the rest of the message free to change.
        EXPECT_NE(errors[0].message.find(c.fragment), std::string::npos) << errors[0].message;
    }
}

TEST_F(PhysicsSceneDataTest, LayerNamesAreBuiltInOrSetByTheProject) {
    const std::pair<int, const char*> builtIn[] = {
        {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
    for (const auto& [layer, name] : builtIn) {
        EXPECT_EQ(LayerMask::LayerToName(layer), name);
        EXPECT_EQ(LayerMask::NameToLayer(name), layer);
    }
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    // An unknown name adds no bit and does not spoil the others: 32 + 4 = 36.
    EXPECT_EQ(LayerMask::GetMask({"UI", "Nowhere", "Ignore Raycast"}), 1 << 5 | 1 << 2);

    EXPECT_TRUE(LayerMask::SetLayerName(31, "Top"));
    // The shift is done unsigned because bit 31 is the sign bit of an int.
    EXPECT_EQ(LayerMask::GetMask({"Top"}), static_cast<int>(1u << 31));
    // An empty name frees the layer, and the old name stops resolving.
    EXPECT_TRUE(LayerMask::SetLayerName(31, ""));
    EXPECT_EQ(LayerMask::NameToLayer("Top"), -1);

    // Three refusals: a built-in layer, a name already in use, and a layer past 31. They leave the
    // table unchanged and log one error apiece, so the count of 3 also means that the failed
    // lookups above log none.
    EXPECT_FALSE(LayerMask::SetLayerName(4, "Sea"));
    EXPECT_FALSE(LayerMask::SetLayerName(12, "Seats")) << "taken by layer 9";
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Beyond"));
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::LayerToName(12), "");
    EXPECT_EQ(Log::Texts(Log::Level::Error).size(), 3u);
}

}  // namespace
