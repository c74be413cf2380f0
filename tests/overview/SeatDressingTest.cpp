/*
 * Tests how seats get their labels, lights and materials. The business seat tests build objects in
 * code, set the fields, step the world and read back which children are active and what was
 * logged. The material tests follow the hand-out of material copies, whose counters are static and
 * so carry over from one scene to the next. For that reason their fixture resets the counters
 * before each test, and expected values depend on the order of the hand-outs.
 */
#include <unistd.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "OverviewTest.h"
#include "overview/BusinessChairManager.h"
#include "overview/ChairRandomManager.h"
#include "overview/EconomyChairRandom.h"
#include "platform/core/AssetStore.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/ui/Text.h"

namespace {

// Builds seats whose label starts with nothing shown, so a child found active later must have been
// switched on by the seat.
class BusinessSeatTest : public OverviewTest {
protected:
    /// A seat whose label object has the four letters and rows 7 and 12, all off.
    BusinessChairManager& seat() {
        SceneObject& label = make("Label");
        for (const char* name : {"A", "D", "G", "K", "n_7", "n_12"}) make(name, &label).SetActive(false);
        // The caller still has to set Number1 and Number2 before the next step. Repeated calls
        // create objects with the same names, so tests keep the returned reference and do not look
        // seats up by path.
        BusinessChairManager& made = make("Seat").AddComponent<BusinessChairManager>();
        made.ChairNumber = &label;
        made.ControllerNumber = &make("Screen").AddComponent<Text>();
        return made;
    }
    // Reads each child's own flag in child order. The letters are created before the rows, so a
    // letter comes first in the result, as in {"K", "n_7"}.
    static std::vector<std::string> activeChildren(const SceneObject& parent) {
        std::vector<std::string> names;
        for (int i = 0; i < parent.ChildCount(); ++i)
            if (parent.Child(i)->activeSelf()) names.push_back(parent.Child(i)->name());
        return names;
    }
};

// Row 7 with letter K must switch on "K" and "n_7", while the screen text puts the row first:
// "7K".
TEST_F(BusinessSeatTest, TheLabelShowsTheLetterAndRowAndTheScreenTheSeatNumber) {
    struct Case {
        BusinessChairManager::ChairEnglish letter;
        int row;
        std::vector<std::string> shown;
        std::string number;
    };
    using Letter = BusinessChairManager::ChairEnglish;
    const Case cases[] = {
        {Letter::K, 7, {"K", "n_7"}, "7K"},
        {Letter::A, 12, {"A", "n_12"}, "12A"},
        {Letter::G, 7, {"G", "n_7"}, "7G"},
    };
    // All seats exist before the single step, so the test also shows that they do not disturb each
    // other's labels.
    std::vector<BusinessChairManager*> seats;
    for (const Case& c : cases) {
        BusinessChairManager& made = seat();
        made.Number1 = c.letter;
        made.Number2 = c.row;
        seats.push_back(&made);
    }
    world.step();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].number);
        EXPECT_EQ(activeChildren(*seats[i]->ChairNumber), cases[i].shown);
        EXPECT_EQ(seats[i]->ControllerNumber->text, cases[i].number);
    }
    EXPECT_TRUE(Log::Texts(Log::Level::Warning).empty());
}

// The lit object stays on in both rounds, so a seat that is not the user's leaves its lights as
// they were and does not switch them off. Only the dark one tells the two cases apart.
TEST_F(BusinessSeatTest, OnlyTheUsersSeatSwitchesItsLockerLightsOn) {
    for (const bool player : {false, true}) {
        SCOPED_TRACE(player);
        BusinessChairManager& made = seat();
        SceneObject& lit = make("Lit");
        SceneObject& dark = make("Dark");
        dark.SetActive(false);
        made.PlayerChair = player;
        made.LockerLight = {&lit, &dark};
        world.step();
        EXPECT_TRUE(lit.activeSelf());
        EXPECT_EQ(dark.activeSelf(), player);
    }
}

// The label has rows 7 and 12 only, so row 30 has no "n_30". The letter must still appear, and the
// screen still reads "30D" because its text does not depend on the label's children.
TEST_F(BusinessSeatTest, AMissingLabelChildIsLoggedOnceAndTheRestIsDone) {
    BusinessChairManager& made = seat();
    made.Number1 = BusinessChairManager::ChairEnglish::D;
    made.Number2 = 30;
    BusinessChairManager& unlabelled = make("Bare seat").AddComponent<BusinessChairManager>();
    // Several steps, so that a warning repeated on each step would push the counts above one.
    world.step(3);
    EXPECT_EQ(activeChildren(*made.ChairNumber), (std::vector<std::string>{"D"}));
    EXPECT_EQ(made.ControllerNumber->text, "30D");
    EXPECT_EQ(warningsContaining("the seat label has no child named \"n_30\""), 1u);
    EXPECT_EQ(warningsContaining("no ChairNumber"), 1u) << "reported once for both label steps";
    EXPECT_EQ(warningsContaining("no ControllerNumber"), 1u);
    EXPECT_TRUE(unlabelled.isActiveAndEnabled());
}

/// Material files with told-apart colours, and the hand-out counters set back to their
/// start through reflection (they are class-level and live for the whole test run).
class SeatMaterialTest : public OverviewTest {
protected:
    // The base constructor has already registered the types, so the lookup here can succeed.
    SeatMaterialTest() {
        std::filesystem::create_directories(folder);
        const std::map<std::string, std::string> colours = {
            {"a", "[1, 0, 0, 1]"}, {"b", "[0, 1, 0, 1]"}, {"c", "[0, 0, 1, 1]"}, {"base", "[1, 1, 1, 1]"}};
        for (const auto& [name, colour] : colours)
            std::ofstream(folder / (name + ".mat.json"))
                << R"({"shader": "Standard", "properties": {"_Color": )" << colour << "}}";
        const TypeInfo& type = *TypeRegistry::Global().Find("ChairRandomManager");
        // The fields are static, so no object is passed. The wrapped values carry exact types, an
        // int here and a float for the offset.
        type.FindField("MaterialNumber")->set(nullptr, std::any(0));
        type.FindField("offSet")->set(nullptr, std::any(0.0f));
    }
    // Runs before the base class destroys the world, so the files disappear while the world still
    // exists.
    ~SeatMaterialTest() override { std::filesystem::remove_all(folder); }

    // Returns the path with its quotes, ready to be placed in the scene text as a JSON string.
    std::string material(const std::string& name) const {
        return "\"" + (folder / (name + ".mat.json")).string() + "\"";
    }

    /// A scene with the manager (sources a, b, c) and `rows` seat groups; each group
    /// dresses slot 1 of its own renderer and of its back's.
    std::string seatScene(const std::string& name, int rows) const {
        // Rows are numbered from 1. Each group's list refers to the group itself and to "Row
        // N/Back", and both renderers start with the base material in slots 0 and 1, which leaves
        // slot 0 as the untouched control.
        std::string objects = R"({"name": "ChairRandomManager", "components": [{"type": "ChairRandomManager",
            "subMaterials": [)" +
                              material("a") + "," + material("b") + "," + material("c") + "]}]}";
        for (int row = 1; row <= rows; ++row) {
            const std::string group = "Row " + std::to_string(row);
            const std::string slots = R"([)" + material("base") + "," + material("base") + "]";
            objects += R"(, {"name": ")" + group + R"(", "components": [
                {"type": "MeshRenderer", "materials": )" +
                       slots + R"(},
                {"type": "EconomyChairRandom", "RandomRenderer": [
                  {"ChairRenderer": ")" +
                       group + R"(", "RandomMaterialNumber": 1},
                  {"ChairRenderer": ")" +
                       group + R"(/Back", "RandomMaterialNumber": 1}]}],
              "children": [{"name": "Back", "components": [{"type": "MeshRenderer", "materials": )" +
                       slots + "}]}]}";
        }
        return R"({"name": ")" + name + R"(", "objects": [)" + objects + "]}";
    }

    // Returns the shared material itself, not a copy, so tests can compare addresses to see
    // whether two renderers share it. An index past the last slot throws.
    static Material& slot(Scene& scene, const std::string& path, size_t index) {
        return *scene.FindByPath(path)->GetComponent<MeshRenderer>()->sharedMaterials().at(index);
    }
    static float offsetOf(const Material& material) { return material.GetTextureOffset("_MainTex").y; }
    // The wide space U+3000 serves as the marker that separates hand-out lines from other info
    // messages.
    static std::vector<std::string> handOutLines() {
        std::vector<std::string> lines;
        for (const std::string& line : Log::Texts(Log::Level::Info))
            if (line.find("\u3000") != std::string::npos) lines.push_back(line);
        return lines;
    }

    // The process id keeps test programs running at the same time out of each other's folder. The
    // initialiser runs before the constructor body, which already needs the path.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("overview-seats-" + std::to_string(::getpid()));
};

// Two cycles of different length run side by side: offsets repeat after four hand-outs, sources
// after three. The five groups get 0 red, 0.25 green, 0.5 blue, 0.75 red and 0 green.
TEST_F(SeatMaterialTest, TheHandOutCyclesOffsetsAndSourcesAcrossSceneLoads) {
    SceneManager& scenes = world.runtime().Service<SceneManager>();
    const std::map<std::string, std::string> texts = {{"a.json", seatScene("Seats A", 3)},
                                                      {"b.json", seatScene("Seats B", 2)}};
    scenes.SetBuildList({{"Seats A", "a.json"}, {"Seats B", "b.json"}});
    // The reader serves scene text from the map instead of from disk. It captures the map by
    // reference, so the map must outlive the loads.
    scenes.SetReader([&texts](const std::string& path, const SceneLoader::Progress&) {
        return SceneLoader::LoadText(texts.at(path), path);
    });
    // This counter is not among those the fixture resets, so only its growth during the test can
    // be checked.
    const int handedBefore = ChairRandomManager::ChairAllNumber;

    ASSERT_TRUE(scenes.LoadScene("Seats A"));
    world.step();
    Scene& first = *world.runtime().activeScene();
    ASSERT_EQ(first.name(), "Seats A");
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    // Exact comparison works because quarters have exact float values.
    EXPECT_EQ(offsetOf(slot(first, "Row 1", 1)), 0.0f);
    EXPECT_EQ(slot(first, "Row 1", 1).color(), red);
    EXPECT_EQ(offsetOf(slot(first, "Row 2", 1)), 0.25f);
    EXPECT_EQ(slot(first, "Row 2", 1).color(), green);
    EXPECT_EQ(offsetOf(slot(first, "Row 3", 1)), 0.5f);
    EXPECT_EQ(slot(first, "Row 3", 1).color(), blue);
    // Equal addresses mean the group took one copy for both renderers, and not two copies that
    // look alike.
    EXPECT_EQ(&slot(first, "Row 2", 1), &slot(first, "Row 2/Back", 1)) << "one material per seat group";
    EXPECT_NE(&slot(first, "Row 1", 1), &slot(first, "Row 2", 1));
    EXPECT_EQ(offsetOf(slot(first, "Row 1", 0)), 0.0f);
    EXPECT_EQ(slot(first, "Row 1", 0).color(), Color::white()) << "the other slot keeps its material";

    ASSERT_TRUE(scenes.LoadScene("Seats B"));
    world.step();
    Scene& second = *world.runtime().activeScene();
    ASSERT_EQ(second.name(), "Seats B");
    // The fourth hand-out: the offset moves on to 0.75 while the source index wraps from 2 to 0,
    // which gives red again.
    EXPECT_EQ(offsetOf(slot(second, "Row 1", 1)), 0.75f) << "the cycle goes on in the next scene";
    EXPECT_EQ(slot(second, "Row 1", 1).color(), red);
    EXPECT_EQ(offsetOf(slot(second, "Row 2", 1)), 0.0f);
    EXPECT_EQ(slot(second, "Row 2", 1).color(), green);

    // Three groups and two groups make five hand-outs, although ten renderers were dressed.
    EXPECT_EQ(ChairRandomManager::ChairAllNumber - handedBefore, 5);
    // The first number follows the source index, 0, 1, 2, 0, 1, and the second matches the three
    // sources.
    EXPECT_EQ(handOutLines(),
              (std::vector<std::string>{"0 :\u30003", "1 :\u30003", "2 :\u30003", "0 :\u30003", "1 :\u30003"}));
}

// Calls the static hand-out directly. A single source leaves the colour constant, so the offset
// cycle shows by itself.
TEST_F(SeatMaterialTest, WithOneSourceEveryCopyHasItsColourAndOnlyTheOffsetTurns) {
    Material& source = AssetStore::Global().Create<Material>(Shader::Find("Standard"));
    source.SetColor({0.1f, 0.2f, 0.3f, 1});
    make("ChairRandomManager").AddComponent<ChairRandomManager>().subMaterials = {&source};
    world.step();
    std::vector<float> offsets;
    // Five calls cover one full turn of four offsets and the return to 0.
    for (int call = 0; call < 5; ++call) {
        Material* copy = ChairRandomManager::GetChairMaterial();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, &source);
        EXPECT_EQ(copy->color(), source.color());
        offsets.push_back(offsetOf(*copy));
    }
    EXPECT_EQ(offsets, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 0}));
    EXPECT_EQ(offsetOf(source), 0.0f) << "the source is never changed";
    EXPECT_EQ(ChairRandomManager::chairRandomManager()->sceneObject().name(), "ChairRandomManager");
}

// Three situations follow each other in one world, so log counts and hand-out lines accumulate
// from one to the next.
TEST_F(SeatMaterialTest, WithoutAManagerOrMaterialsOrASlotNothingIsHandedOutAndItIsLoggedOnce) {
    Material& base = AssetStore::Global().Create<Material>(Shader::Find("Standard"));
    auto group = [&](const std::string& name, int slotIndex) -> MeshRenderer& {
        SceneObject& object = make(name);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterials({&base, &base});
        object.AddComponent<EconomyChairRandom>().RandomRenderer = {{&renderer, slotIndex}};
        return renderer;
    };
    // Created while no manager exists. The second step would reveal a repeated warning.
    MeshRenderer& lonely = group("Lonely", 1);
    world.step(2);
    EXPECT_EQ(warningsContaining("no object named \"ChairRandomManager\""), 1u);
    EXPECT_EQ(lonely.sharedMaterials()[1].get(), &base);

    ChairRandomManager& empty = make("ChairRandomManager").AddComponent<ChairRandomManager>();
    MeshRenderer& first = group("First", 1);
    MeshRenderer& second = group("Second", 1);
    world.step(2);
    EXPECT_EQ(warningsContaining("subMaterials is empty"), 1u);
    // Both groups asked, which gives two lines but a single warning. The exact match also shows
    // that the earlier attempt without a manager wrote no such line.
    EXPECT_EQ(handOutLines(), (std::vector<std::string>{"0 :\u30000", "0 :\u30000"}));
    EXPECT_EQ(first.sharedMaterials()[1].get(), &base);
    EXPECT_EQ(second.sharedMaterials()[1].get(), &base);

    empty.subMaterials = {&base};
    // The renderer has slots 0 and 1, so index 2 is the first one outside. The list must keep its
    // size and contents and not grow to fit.
    MeshRenderer& outside = group("Outside", 2);
    world.step(2);
    EXPECT_EQ(warningsContaining("material slot 2 is outside the renderer's 2 slots"), 1u);
    EXPECT_EQ(outside.sharedMaterials().size(), 2u);
    EXPECT_EQ(outside.sharedMaterials()[0].get(), &base);
    EXPECT_EQ(outside.sharedMaterials()[1].get(), &base);
}

}  // namespace
