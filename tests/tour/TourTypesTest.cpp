/*
 * Checks the names and bindings through which scene data reaches the tour's code. The first test
 * compares registered fields and enumerators with fixed lists. The second loads a scene from JSON
 * and follows a finished trigger through Saw to the stored record, and the completion event to a
 * registry. The third builds an event list by hand from registered methods and invokes it.
 * RegisterTourTypes() has to run before the registry is used; the fixture does this in its
 * constructor.
 */
#include "TourWorld.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Cubemap.h"
#include "platform/render/Material.h"
#include "tour/PlayerPointJson.h"
#include "tour/SkyboxBlending.h"

namespace {

using Names = std::vector<std::string>;

Names FieldNames(const TypeInfo& type) {
    Names names;
    // Names are kept in the order the registry yields them, so the comparison below fails on a
    // changed order as well as on a changed name.
    for (const FieldInfo& field : type.OwnFields()) names.push_back(field.name);
    return names;
}

TEST(TourTypesTest, FieldsKeepTheirDeclarationOrderAndTheEnumerationItsValues) {
    // This test does not use the TourTest fixture, so it has to register the types itself.
    RegisterTourTypes();
    const TypeRegistry& registry = TypeRegistry::Global();
    // Names are compared letter by letter, including uneven spellings such as current_skyboxvalue,
    // so renaming a field means changing this table too.
    const struct {
        const char* type;
        Names fields;
    } cases[] = {
        {"PointManager", {"PointList", "WalkPoint", "extraPoint", "allPoint", "TriggerPoints", "SawPoints",
                          "BothSawPoints", "BothKey", "LoadingCircle", "LoadingCircleVR"}},
        {"PointObj", {"Key", "pointManager", "readPoint"}},
        {"Points", {"Up", "Down"}},
        {"PlayerPointCount", {"BusinessPoint", "EconomyPoint", "BothPoint"}},
        {"PlayerReadPoint", {"NowScene", "DownPointManager", "UpPointManager", "pointCount"}},
        {"PointCountManager", {"pointManagers", "ProgressText", "ProgressTextVR", "allCount", "alreadyCount", "done",
                               "OnFinished"}},
        {"SkyboxBlending", {"material", "pointManager", "LoadingCircle", "LoadingCircleVR", "TweenTime", "WaitTime"}},
        {"SkyboxSwitch", {"BlendValue", "BlendSpeed", "current_skyboxvalue"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const TypeInfo* type = registry.Find(c.type);
        // Stops the test before the null pointer would be dereferenced below; the trace names the
        // type that was not found.
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(FieldNames(*type), c.fields);
    }
    using Enumerators = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(registry.Find("PlayerReadPoint::Scene")->Enumerators(), (Enumerators{{"Business", 0}, {"Economy", 1}}));
    // Visits to these keys are counted in the set shared by both cabins, so the list decides where
    // a visit is stored.
    EXPECT_EQ(PointManager::BothKey, (Names{"noise", "humidity", "Light", "SmartPhone", "Window"}));
}

class TourSceneTest : public TourTest {};

TEST_F(TourSceneTest, ACabinSceneFileWiresAFinishToSawTheRecordAndTheCounter) {
    TestWorld world;
    // Objects refer to each other by path, and Progress names Down, Up and Text before they are
    // defined, so references cannot be resolved while reading straight through. The Up registry
    // brings two seen keys, Bar and Galley, which already meets allCount. Tray's PointObj names no
    // registry and has to find it through its parent.
    Scene& scene = world.load(R"({"name": "Economy", "objects": [
        {"name": "Progress", "components": [
            {"type": "PlayerReadPoint", "NowScene": "Economy", "DownPointManager": "Down", "UpPointManager": "Up"},
            {"type": "PointCountManager", "pointManagers": ["Up", "Down"], "ProgressText": "Text", "allCount": 2,
             "OnFinished": [{"target": "Down", "method": "SetAllActive", "arg": false}]}]},
        {"name": "Text", "rect": {}, "components": [{"type": "Text"}]},
        {"name": "Up", "components": [{"type": "PointManager", "SawPoints": {"Bar": 2, "Galley": 1}}]},
        {"name": "Down", "components": [{"type": "PointManager", "PointList": ["Down/Tray"]}],
         "children": [{"name": "Tray", "components": [
            {"type": "BoxCollider"}, {"type": "CanvasGroup"},
            {"type": "InputTrigger", "OnFinished": [{"target": "Down/Tray", "method": "Saw"}]},
            {"type": "PointObj", "Key": "Tray", "readPoint": "Progress"}]}]}
    ]})");
    world.step();
    auto* trigger = scene.FindByPath("Down/Tray")->GetComponent<InputTrigger>();
    auto* counter = scene.FindByPath("Progress")->GetComponent<PointCountManager>();
    auto* up = scene.FindByPath("Up")->GetComponent<PointManager>();
    EXPECT_EQ(entries(up->SawPoints), (Entries{{"Bar", 2}, {"Galley", 1}}));
    EXPECT_EQ(counter->pointManagers.size(), 2u);
    // Bar has the value 2 and Galley 1, but keys are counted and not visits, which gives 2 and not
    // 3.
    EXPECT_EQ(scene.FindByPath("Text")->GetComponent<Text>()->text, "2 / 2") << "the Up registry's scene data counts";
    EXPECT_TRUE(counter->done);

    // Invoking the event directly stands in for a completed trigger. The binding in the scene
    // calls Saw on Tray, which stores the record although the counter is already done.
    trigger->OnFinished.Invoke();
    const PlayerPointJson::Decoded saved = PlayerPointJson::Decode(stored());
    ASSERT_TRUE(saved.ok()) << stored();
    EXPECT_EQ(entries(saved.record->EconomyPoint.Up), (Entries{{"Bar", 2}, {"Galley", 1}}));
    EXPECT_EQ(entries(saved.record->EconomyPoint.Down), (Entries{{"Tray", 1}}));
    EXPECT_FALSE(trigger->GetComponent<BoxCollider>()->enabled()) << "the completion hid the Down registry";
}

TEST_F(TourSceneTest, TheBindableOperationsTakeTheirArgumentsFromEventLists) {
    TestWorld world;
    Cabin cabin(world, PlayerReadPoint::Scene::Business, {"Seat"});
    auto& blending = world.create("Sky").AddComponent<SkyboxBlending>();
    auto& sky = AssetStore::Global().Create<Material>();
    auto& cubemap = AssetStore::Global().Create<Cubemap>(4);
    blending.material = &sky;
    world.step();

    const TypeRegistry& registry = TypeRegistry::Global();
    // Looks a method up by name and by the kind of its argument, so the kind must be taken before
    // the argument is moved into the entry. A failed ASSERT leaves this lambda but not the test,
    // which then goes on without that entry.
    auto bind = [&](EventList& list, Object& target, const char* type, const char* method, EventArgument argument) {
        const MethodInfo* info = registry.Find(type)->FindMethod(method, KindOf(argument));
        ASSERT_NE(info, nullptr) << type << "." << method;
        list.AddEntry({Ref<Object>(&target), info, std::move(argument)});
    };
    EventList list;
    bind(list, blending, "SkyboxBlending", "SetPointManager", Ref<Object>(cabin.up));
    bind(list, blending, "SkyboxBlending", "Tween", Ref<Object>(&cubemap));
    bind(list, *cabin.up, "PointManager", "InputMode", 1);
    // The empty alternative marks a method that takes no argument.
    bind(list, Cabin::spot(*cabin.up, "Seat"), "PointObj", "Saw", std::monostate{});
    list.Invoke();

    // No step follows Invoke(), so the effects checked here must take place during the call
    // itself.
    EXPECT_EQ(blending.pointManager.get(), cabin.up);
    EXPECT_EQ(sky.GetTexture("_CurrentSkybox").get(), &cubemap);
    EXPECT_FALSE(Cabin::spot(*cabin.up, "Seat").GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(Cabin::spot(*cabin.up, "Seat").GetComponent<InputTrigger>()->ignoreAmount);
    EXPECT_EQ(cabin.up->SawPoints->Get("Seat"), 1);
}

}  // namespace
